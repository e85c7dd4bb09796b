(list (car nil) (cdr nil) (cdr '(1)) (cdr '(1 . 2)) (cdr '(1 . (2 . 3))))   ; => (nil nil nil 2 (2 . 3))
(car 1)                                 ; fails: Error: Invalid parameter.
(cadr '(1 . 2))                         ; fails: Error: Invalid parameter.

; Each combined accessor does what its letters say, in a tree that has a branch for all of them.
(defun tree (depth path) (if (zerop depth) (list path)
  (cons (tree (1- depth) (strcat "a" path)) (tree (1- depth) (strcat "d" path)))))
(defun spell (path value)
  (foreach letter (reverse (vl-string->list path)) (setq value (if (= letter 97) (car value) (cdr value)))))
(defun wrong (path)
  (append (if (and (/= path "") (not (equal (spell path full) (apply (read (strcat "c" path "r")) (list full)))))
            (list path))
          (if (< (strlen path) 4) (append (wrong (strcat "a" path)) (wrong (strcat "d" path))))))
(setq full (tree 4 "")) (wrong "")      ; => nil

(list (nth 1 '(a b)) (nth 5 '(a b)) (last '(1 2)) (last '(1 . 2)) (last nil))   ; => (B nil 2 2 nil)
(nth -1 '(a b))                         ; fails: Error: Missing parameter for function.
(list (length '(1 2 3)) (length '(1 . 2)) (vl-list-length '(1 . 2)) (vl-list-length nil))   ; => (3 2 nil 0)
(list (cons 1 nil) (cons 1 2) (cons '(1) '(2)) (cons 1 '(2 . 3)))   ; => ((1) (1 . 2) ((1) 2) (1 2 . 3))
(cons 1 tree)                           ; fails: Error: Invalid parameter.
(list (list) (append) (append nil nil) (append '(1) nil '(2 3)) (reverse '(1 (2 3))))   ; => (nil nil nil (1 2 3) ((2 3) 1))
(list (vl-list*) (vl-list* 1) (vl-list* 1 2 3) (vl-list* 1 2 '(3 4)))   ; => (nil 1 (1 2 . 3) (1 2 3 4))
(list (vl-list* 1 nil) (vl-list* 1 '(2 . 3)))   ; => ((1) (1 2 . 3))
(list (atom nil) (atom '(1)) (listp nil) (listp 1) (vl-consp '(1 . 2)) (vl-consp nil))   ; => (T nil T nil T nil)

(list (assoc "b" '(("a" . 1) nil ("b" 2 3))) (assoc 1 nil) (assoc 9 '((1 . 2))))   ; => (("b" 2 3) nil nil)
(assoc 9 '((1 . 2) 3))                  ; fails: Error: Invalid parameter.
(list (assoc 1 '((1.0 . a))) (assoc 2.0 '((1 . b) (2 . c))) (equal '(1 2) '(3 2) 2.5) (equal '(1 2) '(1 . 2)))   ; => ((1.0 . A) (2 . C) T nil)
(list (member 2 '(1 2 3)) (member 4 '(1)) (vl-position 'c '(a b c)) (vl-position 1 nil))   ; => ((2 3) nil 2 nil)
; What a search finds is shared with the list, and copied wherever it must stand on its own.
(setq l (list (cons 1 "a") (list 2 3) (cons 4 5))
      found (list (assoc 2 l) (nth 1 l) (last l) (member (cons 4 5) l) (apply 'assoc (list 4 l))
                  (mapcar 'assoc '(1 4) (list l l)) (cdr (assoc 1 l)) (cadr (nth 1 l)))
      l nil)
(progn found)   ; => ((2 3) (2 3) (4 . 5) ((4 . 5)) (4 . 5) ((1 . "a") (4 . 5)) "a" 3)
(setq d (cons 1 (cons 2 3)))
(list (member 2 d) (member 3 d) (nth 1 d) (last d) (assoc 2 (list d (cons 2 d))))   ; => ((2 3) (3) 2 3 (2 1 2 . 3))
; The symbol T, as quoted lists and texts read back hold it, is the value of T.
(list (eq 'T T) (eq T 'T) (= T 'T) (/= 'T T) (equal (read "T") T) (equal '(1 (T)) (list 1 (list T))))   ; => (T T T nil T T)
(list (member T '(1 T 2)) (assoc T '((nil . 0) (T . 1))) (vl-position T '(nil T)) (assoc 'T (list (cons T 2))))   ; => ((T 2) (T . 1) 1 (T . 2))
(list (vl-remove T '(T 1 T)) (subst 0 T '(a T)) (equal (read (vl-prin1-to-string (list T "T"))) (list T "T")))   ; => ((1) (A 0) T)
(vl-sort '((nil . 1) (T . 2) (nil . 3) (T . 4)) '(lambda (a b) (and (eq (car a) T) (not (eq (car b) T)))))   ; => ((T . 2) (T . 4) (nil . 1) (nil . 3))
(list (eq 'T nil) (equal T 'TT) (= "T" T) (member T '(nil TT "T")) (vl-position 'T '(1)))   ; => (nil nil nil nil nil)
(subst 'x 'a '(a (a) b a))              ; => (X (A) B X)
(subst 'x 'a nil)                       ; fails: Error: Invalid parameter.
(setq e (list (cons 8 "0") (cons 62 1) (list 10 1 2) (cons 8 "0")) e2 (subst (cons 8 "W") (assoc 8 e) e))   ; => ((8 . "W") (62 . 1) (10 1 2) (8 . "W"))
(list e (vl-position (assoc 62 e) e) (vl-remove (assoc 8 e) e) (member (list 10 1 2) e) (assoc 2 '((1 . a) nil (2.0 . b))))   ; => (((8 . "0") (62 . 1) (10 1 2) (8 . "0")) 1 ((62 . 1) (10 1 2)) ((10 1 2) (8 . "0")) (2.0 . B))
; What a result shares with its arguments stays as it was in both.
(setq l '(1 (2) 3 4) m (subst 'x '(2) l) n (append m l))   ; => (1 X 3 4 1 (2) 3 4)
(list l m n (subst 'y 9 l) (subst 'x 1 '(1 . 4)) (append l '(2 . 3)))   ; => ((1 (2) 3 4) (1 X 3 4) (1 X 3 4 1 (2) 3 4) (1 (2) 3 4) (X 4) (1 (2) 3 4 2 3))
(list (vl-remove 3 l) (vl-remove-if 'listp l) (vl-remove-if-not 'numberp l) (vl-remove 9 l) l)   ; => ((1 (2) 4) (1 3 4) (1 3 4) (1 (2) 3 4) (1 (2) 3 4))
(setq l nil m nil n nil)

(list (mapcar '+ '(1 2 3) '(10 20)) (mapcar 'list '(a (b))) (mapcar 'car nil))   ; => ((11 22) ((A) ((B))) nil)
(mapcar '/ '(1 1) '(1 0))               ; fails: Error: Division by zero.
(list (vl-some '(lambda (a b) (if (> a b) a)) '(1 5) '(2 3)) (vl-some 'null '(1)))   ; => (5 nil)
(list (vl-every '< '(1 2 9) '(2 3)) (vl-every 'numberp '(1 a)) (vl-every 'numberp nil))   ; => (T nil T)
(list (vl-member-if 'listp '(1 (2) 3)) (vl-member-if-not 'numberp '(1 2)))   ; => (((2) 3) nil)
(vl-member-if 'minusp '(1 a))           ; fails: Error: Invalid parameter.
(list (vl-remove 1 '(1 2 1)) (vl-remove-if 'minusp '(-1 2)) (vl-remove-if-not 'minusp '(-1 2)))   ; => ((2) (2) (-1))
(vl-remove 1 '(1 . 2))                  ; fails: Error: Invalid parameter.

(list (vl-sort '(3 1 3 2) '<) (vl-sort '(2.0 1.0 2.0) >) (vl-sort-i '(3 1 4 2) '<))   ; => ((1 2 3) (2.0 2.0 1.0) (1 3 0 2))
(vl-sort '(pi b a) '(lambda (x y) (< (vl-symbol-name x) (vl-symbol-name y))))   ; => (A B PI)
(vl-sort '(2 1) 'undefined)             ; fails: Unknown LISP-Error.
(vl-sort '(2 1 "a" 3) '<)               ; fails: Error: Invalid parameter.
(setq n 0 many nil) (repeat 300 (setq many (cons (float (setq n (1+ n))) many))) (length many)
(apply '+ (vl-sort many '(lambda (a b) (setq many nil n (1+ n)) (/= 0 (rem n 3)))))   ; => 45150.0
