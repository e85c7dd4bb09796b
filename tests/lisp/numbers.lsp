(list (+) (-) (*) (/) (rem) (max) (- 5) (- 0.0) (/ 4))   ; => (0 0 0 0 0 0 -5 0.0 4)
(list (+ 1 2 3) (- 10 1 2.5) (* 2 3 4) (/ 7 2) (/ -7 2) (/ 7 2.0) (/ 7 2 2.0))   ; => (6 6.5 24 3 -3 3.5 1.5)
(setq most 2147483647 least -2147483648)
(list (+ most 1) (+ most 1.0) (1+ most) (1- least) (* most 2))   ; => (-2147483648 2147483648.0 -2147483648 2147483647 -2)
(list (/ least -1) (rem least -1) (- least) (abs least))   ; => (-2147483648 0 -2147483648 -2147483648)
(/ 7 2 0)                               ; fails: Error: Division by zero.
(rem 1 -0.0)                            ; fails: Error: Division by zero.
(list (rem -7 2) (rem 7.5 2) (rem 1e10 3.0) (rem 1e10 3) (rem 3e9 2) (rem -3e9 7) (rem 20 7 4))
  ; => (-1 1.5 1.0 1.0 0.0 -4.0 2)
(list (rem 1.0 0.1) (rem 5.5 1.1) (rem -7.5 2) (rem 2.5 (exp 1000)))   ; => (0.0 0.0 -1.5 2.5)
(list (max 3 2) (max 3 2.0) (min 1 1.0) (min 4 2 3) (abs -2.5) (1- 0.5))   ; => (3 3.0 1.0 2 2.5 -0.5)
(list (gcd 12 18) (gcd 0 5) (gcd -4 2))         ; => (6 1 1)
(gcd 4 0)                               ; fails: Error: Invalid parameter.
(list (logand) (logand 12 10) (logior 12 10 1) (~ 0))   ; => (0 8 15 -1)
(mapcar '(lambda (table) (logand 15 (boole table 12 10))) '(0 1 2 4 6 8 15))   ; => (0 8 4 2 6 1 15)
(boole 16 1 1)                          ; fails: Error: Invalid parameter.
(list (lsh 1 31) (lsh -8 1) (lsh 1 32) (lsh 1 33) (lsh 8 least) (lsh 5 0))   ; => (-2147483648 -16 1 2 8 5)
(list (lsh -8 -1) (lsh -16777216 -24) (lsh -1 -31) (lsh -1 -32) (lsh -1 -33) (lsh 256 -4))   ; => (2147483644 255 1 -1 2147483647 16)
(mapcar '(lambda (c) (list (lsh (lsh c 8) -24) (lsh (lsh c 16) -24) (logand c 255)))
        '(16711680 -16777216 8421504))   ; => ((255 0 0) (0 0 0) (128 128 128))

(list (< 1 2 3) (< 1 3 2) (<= 1 1.0) (> 2 1) (>= 1 2) (< 1))   ; => (T nil T T nil nil)
(list (< "abc" "abd") (< "abc" "abcd") (< "B" "a") (>= "a" "a") (> "a" "a"))   ; => (T T T T nil)
(list (< nil 1) (<= nil 1) (> nil 1) (>= nil 1) (<= nil nil) (>= nil nil))   ; => (T nil nil nil T T)
(list (< 1 nil) (<= 1 nil) (> 1 nil) (>= 1 nil) (> 5 nil 3))   ; => (nil nil T T nil)
(< 1 "a")                               ; fails: Error: Invalid parameter.
(<)                                     ; fails: Error: Missing parameter for function.
(list (= 1 1.0) (= 1.0 1.00000000001) (/= 1.0 1.00000000001) (= 1) (/= 1 2 1))   ; => (T T T nil T)
(list (= "a" "A") (= 'a 'a) (= nil '()) (= 1 "1") (/= car cdr) (= :vlax-true :vlax-false))   ; => (nil T T nil T nil)
(setq l '(1 2)) (list (eq l l) (eq l '(1 2)) (equal l '(1 2.0)) (equal l '(1 2 3)))   ; => (T nil T nil)
(list (equal 1.0 1.05 0.1) (equal '(1 (2)) '(1 (2.2)) 0.1) (equal '(1 . 2) '(1 2)))   ; => (T nil nil)
(list (equal 1 3 2.9) (equal 1 4 2.9) (equal 1 1 -1) (equal 1.0 1.0 -1) (equal 1 1.5 -1))   ; => (T nil nil T T)
(list (equal "long enough" (strcat "long " "enough")) (/= :vlax-true :vlax-false))   ; => (T T)

(list (zerop 0) (zerop -0.0) (zerop nan) (minusp -1) (minusp 0.0))   ; => (T T nil T nil)
(list (fix -2.7) (fix 1e10) (fix 3) (float 2))   ; => (-2 10000000000.0 3 2.0)
(list (expt 2 10) (expt 2.0 10) (expt 2 31) (expt 2 -1))   ; => (1024 1024.0 0 0)
(list (sqrt 16) (log 1) (exp 0) (sin 0) (cos 0) (tan 0))   ; => (4.0 0.0 1.0 0.0 1.0 0.0)
(list (atan 1) (atan 1 0) (atan -1 0) (atan 0 -1))   ; => (0.78539816 1.57079633 -1.57079633 3.14159265)
(list (sin pi) 1.25e-9)                 ; => (1.2e-16 1.25e-09)
(sqrt -1)                               ; fails: Error: ... in mathematical functions.
(log 0)                                 ; fails: Error: ... in mathematical functions.
(expt 10.0 400)                         ; fails: Error: ... in mathematical functions.
(setq infinite (exp 1000))
(sin infinite)                          ; fails: Error: ... in mathematical functions.
; The whole calls too, as apply and mapcar make them, and of every function that can fail so.
(mapcar 'cos (list 1.0 infinite))       ; fails: Error: ... in mathematical functions.
(apply 'tan (list infinite))            ; fails: Error: ... in mathematical functions.
(mapcar 'log '(1.0 -1.0))               ; fails: Error: ... in mathematical functions.
(list (vl-infp infinite) (vl-infp 'infinite) (vl-infp 1.0) (vl-infp 'unbound))   ; => (T T nil nil)
(list (vl-nanp (- infinite infinite)) (vl-nanp 1.0) (vl-nanp 1) (vl-nanp "nan"))   ; => (T nil nil nil)
(list (itoa least) (atoi "  42abc") (atoi "-7.9") (atoi "x") (atoi nil))   ; => ("-2147483648" 42 -7 0 0)
(mapcar 'atof '(" -1.5e2x" "+.5" "3." "1e" "x" ""))   ; => (-150.0 0.5 3.0 1.0 0.0 0.0)
; A real exactly halfway between two texts rounds away from zero.
(list (vl-princ-to-string 0.001953125) (vl-princ-to-string -0.001953125) (rtos 0.001953125 2 8) (rtos 2.5 2 0))
  ; => ("0.00195313" "-0.00195313" "0.00195313" "3")
(mapcar 'atof '("1e999" "-1e999" "1e-400" "4.9e-324" "1e+" "." "-.e1" "\t 2.5E3,1" "0007" "1,5"))
  ; => (inf -inf 0.0 4.9e-324 1.0 0.0 0.0 2500.0 7.0 1.0)
