; Variants, points and matrices.

(list :vlax-true :vlax-false :vlax-null)     ; => ( :vlax-true  :vlax-false  :vlax-null)
(mapcar 'vlax-make-variant '(7 2.5 "a b"))   ; => (#<variant 3 7 > #<variant 5 2.5 > #<variant 8 a b >)
(list (vlax-make-variant) (vlax-make-variant nil) (vlax-make-variant 1 1) (vlax-make-variant T))
  ; => (#<variant 0 > #<variant 0 > #<variant 1 ...> #<variant 11 -1 >)
(vlax-make-variant '(1 2))                   ; fails: Lisp value has no force conversion to VARIANT with this type.
(vlax-make-variant 1 "long")                 ; fails: Error: Invalid parameter.

; A value is converted to the type that is asked for. Reals are rounded up.
(defun as (type value / made)
  (setq made (vl-catch-all-apply 'vlax-make-variant (list value type)))
  (if (vl-catch-all-error-p made) 'no (variant-value made)))
(defun each-as (type values) (mapcar '(lambda (value) (as type value)) values))
(each-as vlax-vbLong '(2.1 -2.9 "42" "12abc" "4.5" "3000000000" 1e10))  ; => (3 -2 42 NO NO NO NO)
(each-as vlax-vbLong (list T :vlax-true nil))                           ; => (1 -1 NO)
(each-as vlax-vbInteger '(40000.0 65535 "40000" "-7"))                  ; => (-25536 -1 NO -7)
(each-as vlax-vbDouble '(1 "1.5" "0x10" "nan" ""))                      ; => (1.0 1.5 NO NO NO)
(- (as vlax-vbSingle 16777217) 16777216)                                ; => 0.0
(each-as vlax-vbString (list 42 1234567.8 0.5 T :vlax-false nil))       ; => ("42" "1.23457e+06" "0.5" "-1" "0" "")
(each-as vlax-vbBoolean '(0.0 "0" 2 "abc"))          ; => ( :vlax-false  :vlax-false  :vlax-true NO)
(list (as vlax-vbObject 1) (as vlax-vbArray 1) (as vlax-vbNull 1))      ; => (NO NO nil)
(vlax-variant-type (vlax-make-variant 1.5 vlax-vbDate))                 ; => 5
(setq v (vlax-make-variant 1.5)) (vlax-variant-change-type 'v 3)        ; => #<variant 3 2 >
(vlax-variant-value v)                       ; => 1.5
(vlax-variant-value 'pi)                     ; fails: Error: Invalid parameter.

; A variant is itself and no other; booleans compare by value.
(setq w v other (vlax-make-variant 1.5))
(list (eq v w) (equal v w) (/= v w) (= v other) (equal v other) (/= v other))  ; => (T T nil nil nil T)
(list (= :vlax-true (as 11 1)) (/= :vlax-true :vlax-false) (equal :vlax-null :vlax-null))  ; => (T T T)

(vlax-3d-point 1 2)                          ; => #<variant 8197 ...>
(mapcar 'safearray-value (list (vlax-3d-point '(1 2)) (vlax-3d-point 1 2.5 3)))  ; => ((1.0 2.0 0.0) (1.0 2.5 3.0))
(vlax-3d-point '(1 2 3 4))                   ; fails: Error: Too many nodes.
(vlax-3d-point '(1 2 "3"))                   ; fails: Error: Invalid parameter.
(vlax-3d-point '(1))                         ; fails: Error: Invalid parameter.
(vlax-3d-point 1)                            ; fails: Error: Missing parameter for function.
(vlax-3d-point 1 2 3 4)                      ; fails: Error: Too many parameters.

(setq rows '((1 0 0 5) (0 1 0 6) (0 0 1 7) (0 0 0 1)))
(vlax-safearray-get-element (vlax-tmatrix rows) 1 3)   ; => 6.0
(vlax-tmatrix (cdr rows))                              ; fails: Error: Wrong matrix list data.
(vlax-tmatrix (cons '(1 0 0) (cdr rows)))              ; fails: Error: Wrong matrix list data.
(vlax-tmatrix (cons '(1 0 0 "5") (cdr rows)))          ; fails: Error: Wrong matrix list data.
