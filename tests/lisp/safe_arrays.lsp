; Safe arrays and nested lists.

(setq a (vlax-make-safearray vlax-vbLong '(0 . 1) '(-1 . 1)))          ; => #<safearray ...>
(list (vlax-safearray-get-dim a) (vlax-safearray-type 'a) (vlax-safearray-get-l-bound a 2)
  (vlax-safearray-get-u-bound a 2))                                    ; => (2 3 -1 1)
(vlax-safearray-get-l-bound a 3)                   ; fails: Error: Invalid parameter.
(vlax-safearray->list (vlax-safearray-fill a '((1 2 3) (4 5 6))))      ; => ((1 2 3) (4 5 6))
(vlax-safearray-get-element a 1 -1)                ; => 4
(mapcar '+ a)                                      ; => (5 7 9)
(vlax-safearray->list '(1 2))                      ; => (1 2)

; A list may be short, but not long, and must be nested as deep as the array has dimensions.
(safearray-value (vlax-safearray-fill a '(("7" 7.5))))                 ; => ((7 8 3) (4 5 6))
(vlax-safearray-fill a '((1 2 3 4)))               ; fails: Error: Too many nodes.
(vlax-safearray-fill a '((1) (2) (3)))             ; fails: Error: Too many nodes.
(vlax-safearray-fill a '(((1))))                   ; fails: Error: Too many nodes.
(vlax-safearray-fill a '((1) 2))                   ; fails: Error: Invalid parameter.
(vlax-safearray-fill a nil)                        ; fails: Error: Invalid parameter.
(vlax-safearray-get-element a 0)                   ; fails: SafeArray:Invalid index.
(vlax-safearray-get-element a 0 2)                 ; fails: SafeArray:Invalid index.
(vlax-safearray-put-element a 2 0 1)               ; fails: SafeArray:Invalid index.
(vlax-safearray-put-element a 0 1)                 ; fails: Error: Missing parameter for function.
(vlax-safearray-put-element a 0 1 2 3)             ; fails: Error: Too many parameters.
(vlax-safearray-put-element a 0 1 "x")             ; fails: Error: Invalid parameter.

; Every cell and variant made from an array shares it, and the last one keeps it alive.
(setq v (vlax-make-variant a) b (variant-value v))
(list (vlax-variant-type v) (eq a b) (vlax-safearray-put-element v 1 1 9))  ; => (8195 T 9)
(setq a nil v nil) (safearray-value b)             ; => ((7 8 3) (4 5 9))

(defun filled (type values)
  (safearray-value (vlax-safearray-fill (vlax-make-safearray type '(1 . 2)) values)))
(list (filled 2 '(-1 65536)) (filled 4 '(2.5)) (filled 8 '("a")))      ; => ((-1 0) (2.5 0.0) ("a" ""))
(filled vlax-vbBoolean '(:vlax-true nil))          ; => ( :vlax-true  :vlax-false)
(filled vlax-vbVariant '("a"))                     ; => (#<variant 8 a > #<variant 0 >)
(filled vlax-vbObject '(1))                        ; fails: Error: Invalid parameter.
(type (vlax-safearray-get-element (vlax-make-safearray 9 '(0 . 0)) 0)) ; => VLA-OBJECT
(setq dates (vlax-make-safearray vlax-vbDate '(0 . 1))) (safearray-value dates)  ; => nil
(vlax-safearray-put-element dates 0 1.5)           ; fails: Error: Invalid parameter.

(vlax-make-safearray 5 '(3 . 1))                   ; fails: Error: SafeArray UPPERBOUND should be greater than LOWERBOUND.
(vlax-make-safearray 5 '(0 2))                     ; fails: Error: No dotted pair.
(vlax-make-safearray 5)                            ; fails: Error: No more HEAP.
(vlax-make-safearray 5 '(-2147483648 . 2147483647))                    ; fails: Error: No more HEAP.
(vlax-make-safearray 5 '(1 . 65536) '(1 . 65536) '(1 . 65536) '(1 . 65536))  ; fails: Error: No more HEAP.
(vlax-make-safearray 5 '(1 . 65536) '(1 . 65537))  ; fails: Error: No more HEAP.

; The arrays of an engine hold at most 4194304 elements together, and nothing is made beyond that.
(vlax-make-safearray 5 '(0 . 33554431))            ; fails: Error: No more HEAP.
(setq big (vlax-make-safearray 2 '(0 . 2097152)))  ; => #<safearray ...>
(vlax-make-safearray 2 '(1 . 2097152))             ; fails: Error: No more HEAP.
(vlax-make-safearray 2 '(1 . 2) '(1 . 1048576))    ; fails: Error: No more HEAP.
(vlax-safearray-get-u-bound (vlax-make-safearray 2 '(1 . 2000000)) 1)  ; => 2000000
(setq big nil) (vlax-safearray-get-u-bound (vlax-make-safearray 2 '(1 . 2097152)) 1)  ; => 2097152
(vlax-safearray-get-dim (vlax-make-safearray 0 '(0 . 1)))              ; fails: Error: Missing parameter for function.
(safearray-value (vlax-safearray-fill (vlax-make-safearray 3 '(2147483646 . 2147483647)) '(1 2)))  ; => (1 2)

; An array that is put into itself goes in as a copy, and such nesting has an end.
(setq nest (vlax-make-safearray vlax-vbVariant '(0 . 0)))
(vlax-safearray-put-element nest 0 nest) (safearray-value nest)        ; => (#<variant 8204 ...>)
(repeat 1000 (vlax-safearray-put-element nest 0 nest))                 ; fails: Error: No more HEAP.
