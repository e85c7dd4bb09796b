; Values kept in the dictionaries of the drawing.

; They come back as they were, and reading one leaves the rest of the line alone.
(defun kept (value) (vlax-ldata-put "Test" "k" value) (vlax-ldata-get "test" "K"))
(defun changed (values) (vl-remove-if '(lambda (value) (equal value (kept value) 0)) values))
(changed (list 42 -7 T nil 1.23456789012345 1e-9 -1e300 5e-324 (/ 1.0 3) "" "T" "12"))  ; => nil
(changed '("a\"b\\" "two\r\nlines\e\0031" "&VLO-R . 0" "größe \U+4E00" "\\\U+4E00"))    ; => nil
(changed (list (list T nil 'T) '(1 2.5 "x" (3 4.0) sym) '("\\" 1.5 "\" &VLO-R . 0" nil)
  '((1 . 2.5) (a . "b") (0.5 . b)) (cons 1 T) '(1.5 (&vlo-r . 0)) '(1. 2. 3. 4. 5. 6. 7. 8. 9. 10. 11. 12.)))  ; => nil
(list (kept 2.0) (kept '(1.0 1)))               ; => (2.0 (1.0 1))
(vlax-ldata-get "Test" "k") (setq rest 'read)  ; => READ
(setq long "0123456789") (repeat 14 (setq long (strcat long long))) (princ)
(repeat 30000 (setq many (cons 0.1 many))) (changed (list long many))  ; => nil

; What the notation cannot hold is refused, and what was there stays.
(entmake '((0 . "POINT") (10 0 0 0))) (setq point (entlast)) (kept 1)
(defun accepted (values)
  (vl-remove-if '(lambda (value) (vl-catch-all-error-p (vl-catch-all-apply 'kept (list value)))) values))
(accepted (list point (list 1 point) 'sym (list (list :vlax-true)) (list (type :vlax-true)) kept
  (list (read "nan"))))                               ; => nil
(vlax-ldata-get "Test" "k")                     ; => 1
(vlax-ldata-put "a*b" "k" 1)                    ; fails: Error: Invalid parameter.
(vlax-ldata-put "Test" 'k 1)                    ; fails: Error: Invalid parameter.
(vlax-ldata-put "Test" "k")                     ; fails: Error: Missing parameter for function.
(vlax-ldata-put "Test" "k" 1 T)                 ; fails: Error: Too many parameters.
(vlax-ldata-get 5 "k")                          ; fails: Error: Invalid parameter.

(list (vlax-ldata-get "Test" "none" 9) (vlax-ldata-get "None" "none" 9) (vlax-ldata-list point))  ; => (9 nil nil)
(vlax-ldata-put point "A" 1) (vlax-ldata-put point "B" '(2 3)) (vlax-ldata-put point "C" '(4 . 5))
(vlax-ldata-list (vlax-ename->vla-object point))             ; => (("C" 4 . 5) ("B" 2 3) ("A" . 1))
(list (vlax-ldata-delete point "b") (vlax-ldata-delete point "b") (vlax-ldata-get point "B"))  ; => (T nil nil)
(entdel point) (vlax-ldata-put point "A" 1)     ; fails: Error: Invalid parameter.

; The drawing's refusals are failures with its own words.
(dictadd (namedobjdict) "Plain" (entmakex '((0 . "XRECORD") (1 . "text"))))
(vlax-ldata-put "Plain" "k" 1)                  ; fails: Error: Plain is no dictionary.
(vlax-ldata-get "Plain" "k")                    ; fails: Error: Plain is no dictionary.
(vlax-ldata-put "Test" "" 1)                    ; fails: Error: the dictionary cannot take this object.

(mapcar 'vlax-ldata-test (list 1 "a" point '(a (1 . 2)) :vlax-true nil :vlax-null (list car) kept))
  ; => (T T T T T nil nil nil nil)
