; What text reads as, and how values print.

(quote (123 +7 -0 99999999999 -99999999999))    ; => (123 7 0 2147483647 -2147483648)
(quote (1.5e3 1. -.5 0x10 1e-999 0.0005))       ; => (1500.0 1.0 -0.5 16.0 0.0 5.0e-04)
(quote (1e999 inf 1+ - 1.2.3 abc Größe))        ; => (1E999 INF 1+ - 1.2.3 ABC GRößE)
(list 1e20 1e-11 (/ 1 3.0) 0.999999999)         ; => (1.0e+20 1.0e-11 0.33333333 1.0)
(quote (() NIL nIl 'x ''y (')))                 ; => (nil nil nil (QUOTE X) (QUOTE (QUOTE Y)) ((QUOTE)))
(list '
  (a b))                                        ; => ((A B))
(list 1 ;| a (block
  comment |; 2 ; to the end of the line
  3)                                            ; => (1 2 3)

(quote ((1 . 2) (a .b) ("a" . "b")))            ; => ((1 . 2) (A . B) ("a" . "b"))
(quote ((1 . (2 3)) (1 . (2 . 3)) (1 . ())))    ; => ((1 2 3) (1 2 . 3) (1))
(quote (1 2 . 3))                               ; fails: Error: No dotted pair.
(quote ((1) . 3))                               ; fails: Error: No dotted pair.
(quote (1 . 2 3))                               ; fails: Error: No dotted pair.
(quote (1 . 'a))                                ; fails: Error: No dotted pair.
(quote (1 . 2 ; a comment
  ))                                            ; fails: Error: No dotted pair.
(quote ((1 . 2
  ) (3 . (4 . 5)
  )))                                           ; => ((1 . 2) (3 4 . 5))
(list 1 .5)                                     ; fails: Error: No dotted pair.
; A point that begins a token in a list is the dot of a pair; after a quote or a dot it begins a number.
(quote ('.5 '-.5 '+.5 '.5e3 (1 .5) (1 .5e3) (x .-5) (1 . .5) (1 . -.5e1) (quote .5)))
  ; => ((QUOTE 0.5) (QUOTE -0.5) (QUOTE 0.5) (QUOTE 500.0) (1 . 5) (1 . 5000.0) (X . -5) (1 . 0.5) (1 . -5.0) (QUOTE . 5))
(quote (.5 1))                                  ; fails: Error: No dotted pair.
(read ".5")                                     ; fails: Error: No dotted pair.
(mapcar '(lambda (x) (equal x (read (vl-prin1-to-string x))))
  (list 0.5 -0.0005 1e20 '(1 . 0.5) '(62 . 1) '(a . "b") '((1 . 2) (3 . -0.5)) ''a '(quote . 5)))
  ; => (T T T T T T T T T)
(+ 1 2) 3                                       ; fails: Opening parenthesis missing.
(+ 1 2))                                        ; fails: Opening parenthesis missing.

; An expression left open goes on in the next line; the end of the input cancels it.
; input: 2 "a
; input: b")
(list 1                                         ; => (1 2 "a\nb")
(list 1                                         ; fails: User break.

(vl-string->list "\t\101\q\U+00E4\U\e\\\"")     ; => (9 65 113 228 85 27 92 34)
(vl-string->list "\U+00e4\U+4e2Dx")                 ; => (228 20013 120)
(list "中" "\U+4E2D" "€" "😀")                   ; => ("中" "中" "€" "😀")
(setq odd (strcat "\nfirst\001\032\\'\"" (chr 7) "last"))   ; => "\nfirst\001\032\\'\"\007last"
(= odd (read (vl-prin1-to-string odd)))         ; => T
(= odd (vl-princ-to-string odd))                ; => T
(vl-princ-to-string '("a\nb" c "d\r\n"))        ; => "(a\r\nb C d\r\n)"
(vl-prin1-to-string '(1 2 3 4 5 6 7 8) 10)      ; => "(1 2 3..."
(list (princ) (princ) 1 (princ) 2)              ; => (1  2)
(vl-prin1-to-string 1 0)                        ; fails: Error: Invalid parameter.
(defun named (x) x) (list named car (lambda (x) x))   ; => (<Sub:  #…:… NAMED> <Sub:  #…:…> ((X) X))
(princ "<a & b>") (princ)                       ; => <a & b>
(print "a") (terpri) (prompt "b") (prin1 "c")   ; => "a"¶b"c""c"

(read "(a b) c")                                ; => (A B)
(list (read "") (read " 12 ") (read "x ; y"))   ; => (nil 12 X)
(mapcar 'read '("-.5" "+5" "1E3" "\t42\n" "99999999999" "5." "1e" "--5" "12a" "1e999" "1.5.5"))
  ; => (-0.5 5 1000.0 42 2147483647 5.0 1E --5 12A 1E999 1.5.5)
(read "(a (b")                                  ; fails: Error: Incomplete LISP expression.
(read "\"open")                                 ; fails: Error: Incomplete LISP expression.
(read "\"\e\"")                                 ; fails: User break.
(setq long "x") (repeat 16 (setq long (strcat long long))) (strlen long)   ; => 65536
(read long)                                     ; fails: Error: Operand too long.
(read (strcat "\"" long "\""))                  ; fails: Error: Operand too long.
(princ long)                                    ; fails: Error: Output buffer too small.
(length (read (strcat "(" (vl-string-translate "x" " " long) "a)")))       ; => 1
