; Calls: arguments, bindings and what may stand in function position.

(defun pair (a b) (list a b))       ; => PAIR
(pair 1)                            ; => (1 nil)
(pair 1 2 (setq third 3))           ; => (1 2)
!third                              ; => 3
(setq a 10) (pair (1+ a) a)         ; => (11 10)
; Past six arguments a call takes another way, with the same order and the same copies.
(defun eight (a b c d e f g h) (list a b c d e f g h))
(setq v '(1)) (eight v 2 (car v) 4 v 'x "y" (setq a (1+ a)))   ; => ((1) 2 1 4 (1) X "y" 11)
(eight 1 2 3 4 5 6 7)               ; => (1 2 3 4 5 6 7 nil)
(setq a 10)                         ; => 10
!^c                                 ; => "^C"

; Bindings are dynamic, and are undone however the function ends.
(defun peek () (list a local))
(defun outer (a / local) (peek))
(setq local 'global) (outer 5)      ; => (5 nil)
(defun broken (a / fresh) (setq fresh 1) (/ a 0))
(broken 1)                          ; fails: Error: Division by zero.
(list a local (boundp 'fresh))      ; => (10 GLOBAL nil)
(defun again (a a / a) a) (list (again 1 2) a)    ; => (2 10)
(defun locals (/ b b) (setq b 1) b) (list (locals) (boundp 'b))   ; => (1 nil)
; A parameter list is looked at once: the second call of each binds as the first did.
(list (outer 5) (outer 6) (again 1 2) (again 3 4) (locals) (locals) a local)   ; => ((5 nil) (6 nil) 2 4 1 1 10 GLOBAL)
(setq marks '((a / b / a) (list a b))) (list (marks 1) (marks 2))   ; => ((1 nil) (2 nil))
(setq odd '((a / 5) a)) (vl-catch-all-error-message (vl-catch-all-apply 'odd '(1)))   ; => "Error: Invalid parameter."
(odd 1)                             ; fails: Error: Invalid parameter.
; A parameter may hold the very value of the caller's variable, but changes only its own.
(defun swap (a b / c) (setq c a a b b c) (setq b (cons 0 b)) (list a b))
(setq p '(1) q "x") (list (swap p q) p q)   ; => (("x" (0 1)) (1) "x")
(list (mapcar '(lambda (a) (setq a (cons 0 a))) (list p '(2))) p)   ; => (((0 1) (0 2)) (1))
; Bindings of one name nest, and end newest first, also when a failure is caught on its way out.
(defun inner (a / b) (setq b 1) (foreach a '(1 0) (setq b (/ b a))) b)
(defun middle (a / b) (setq b (vl-catch-all-apply 'inner '(in))) (list a (vl-catch-all-error-p b)))
(list (middle 'mid) a (boundp 'b))  ; => ((MID T) 10 nil)

; A function that redefines itself runs on to its end.
(defun once () (defun once () 'second) 'first)
(list (once) (once))                ; => (FIRST SECOND)

; The argument test stops at the first argument that is wrong.
(atan)                              ; fails: Error: Missing parameter for function.
(atan 1 2 (setq reached t))         ; fails: Error: Too many parameters.
(+ "a" (setq reached t))            ; fails: Error: Invalid parameter.
!reached                            ; => nil
(substr "abc" 1 "x")                ; fails: Error: Invalid parameter.
(terpri 1)                          ; fails: Error: Too many parameters.
(if 1 2 3 4)                        ; fails: Error: Too many parameters.

((lambda (x) (* x x)) 3)            ; => 9
(((lambda (n) (if n + -)) t) 1 2)   ; => 3
(setq twice '(lambda (x) (+ x x))) (twice 4)   ; => 8
(apply + '(1 2))                    ; => 3
(apply '+ '(1 2))                   ; => 3
(apply pair '(x (y)))               ; => (X (Y))
(mapcar (lambda (x) x) '(1 2))      ; => (1 2)
(mapcar '((x) (1+ x)) '(1 2))       ; => (2 3)
(vl-sort '(3 1 2) '((a b) (< a b)))  ; => (1 2 3)
; A parameter may share the last element of the list applied; a change of the one leaves the other.
(setq lst (list 1 1.5 "a")) (defun change (a b c) (setq b 9 c 2.5) (list b c)) (list (apply 'change lst) lst)   ; => ((9 2.5) (1 1.5 "a"))
(setq lst (list 1 2)) (mapcar '(lambda (x) (setq x 7.5)) lst) (list lst)   ; => ((1 2))
; A list written in function position is a call, however much it looks like a function: the
; function is its value. A function that a program hands over is called as it is.
(defun which () (lambda (f) f))
(((which) 1+) 4)                    ; => 5
(((which) '((x) (* x 2))) 4)        ; => 8
(eval (list (lambda (x) (1+ x)) 1)) ; fails: Error: No function.
(eval (list (list 'quote (lambda (x) (1+ x))) 1))   ; => 2
(apply '((which) which) '(4))       ; => 4
(setq made '((which) (* which 2))) (made 4)   ; => 8
(no-such-function 1)                ; fails: Error: No function.
(a)                                 ; fails: Error: Invalid parameter.
(1 2)                               ; fails: Error: Invalid parameter.
(apply '((1) 2) nil)                ; fails: Error: Invalid parameter.

; Runaway recursion ends in a failure, with every binding restored.
(defun forever (a) (1+ (forever a)))
(forever 1)                         ; fails: Error: Too many nodes.
!a                                  ; => 10
(setq loop '(loop)) (loop)          ; fails: Error: Too many nodes.
(defun nest (n / l) (repeat n (setq l (list l))))
(progn (setq deep (nest 1000000)) 'built)       ; => BUILT
!deep                               ; fails: Error: Too many nodes.
(equal deep (nest 1000000))         ; fails: Error: Too many nodes.
(setq deep nil)
(setq open "(") (repeat 18 (setq open (strcat open open))) (read open)   ; fails: Error: Too many nodes.

(list pi acline pause vlax-vbstring :vlr-commandEnded)   ; => (3.14159265 19 "\\" 8 ":vlr-commandEnded")
