; Definitions, conditionals, loops and failures.

(setq a 1 b (1+ a))                             ; => 2
(setq a 5 b)                                    ; fails: Error: Missing parameter for function.
!a                                              ; => 5
(setq 1 2)                                      ; fails: Error: Invalid parameter.
(set 'a '(x)) (list a (function car))           ; => ((X) CAR)
(defun-q plain (x 1 / y) x) (list plain (type plain))   ; => (((X / Y) X) LIST)
(defun sealed () 1) (list (type sealed) (listp sealed) (eq sealed (eval sealed)))   ; => (SUBR nil T)
(defun empty ())                                ; fails: Error: Missing parameter for function.

(list (if nil 1) (if 0 1 2) (if '() 1 2) (progn) (progn 1 2))   ; => (nil 1 2 nil 2)
(list (cond) (cond (nil 1) (7)) (cond (t 1 2)) (cond (nil) nil (t 1)))   ; => (nil 7 2 nil)
(cond nil)                                      ; fails: Error: Missing parameter for function.
(list (and) (or) (and 1 2) (or nil 2) (and nil (car 1)) (or 1 (car 1)))   ; => (T nil T T nil T)
(setq i 0) (while (< i 3) (setq i (1+ i)) (* i 10))    ; => 30
(list (while nil 1) (repeat 0 (car 1)) (repeat -1 1) (repeat 2) (repeat 2 'x))   ; => (nil nil nil nil X)
(setq x 'kept) (foreach x '(1 2 3) (princ x))   ; => 1233
(foreach x '(1 0) (/ 1 x))                      ; fails: Error: Division by zero.
(list x (foreach x nil 1) (foreach x '(1)))     ; => (KEPT nil nil)
; Each element is the variable's own, also where the value of the round before lives on.
(setq y nil) (foreach x '("ab" "cd" 1) (if (not y) (setq y x))) (list y)   ; => ("ab")
(setq seen nil) (foreach x '(1 2.5 "ab" (4)) (setq seen (cons x seen)) (setq x 0)) (reverse seen)   ; => (1 2.5 "ab" (4))
(list (eval '(+ 1 2)) (eval ''a) (apply 'list '(a (b))) (apply '+ nil))   ; => (3 A (A (B)) 0)

(exit)                                          ; fails: Warning: Program terminated by EXIT.
(quit)                                          ; fails: Warning: Program terminated by QUIT.
(error)                                         ; fails: Error: Function not yet implemented.
(vl-exit-with-value 1)                          ; fails:

(setq caught (vl-catch-all-apply '/ '(1 0)))    ; => #<%catch-all-apply-error%>
(list (vl-catch-all-error-p caught) (vl-catch-all-error-message caught) (type caught))
  ; => (T "Error: Division by zero." unknown)
(vl-catch-all-error-p (vl-catch-all-apply '(lambda () 1)))   ; => nil

; A command lasts as long as its symbol holds a function.
(defun c:hello () (princ "hi") (princ))
hello                                           ; => hi
(setq c:hello 1)
hello                                           ; fails: Unknown command "HELLO".
(setq c:other (lambda () 5))
OTHER                                           ; => 5

; The handler gets the message in place of the user, after the bindings are undone.
(defun *error* (message) (princ (list message x)) (princ))
((lambda (x) (car 1)) 'bound)                   ; fails: (Error: Invalid parameter. KEPT)
(load "no 'such' file")                         ; fails: (Error: File does not exist. "no 'such' file" KEPT)
(vl-catch-all-apply 'car '(1))                  ; => #<%catch-all-apply-error%>
(defun *error* (message) (car 1))
(/ 1 0)                                         ; fails: *Cancel*
(defun *error* (message) (vl-exit-with-error message))
(/ 1 0)                                         ; fails:
(setq *error* nil)
(defun careful (/ *error*) (defun *error* (message) (princ "local")) 1)
(careful)
(/ 1 0)                                         ; fails: Error: Division by zero.
