(mapcar 'type (list 1 1.0 "a" nil t 'a '(1) '(1 . 2) car :vlax-true))   ; => (INT REAL STR nil SYM SYM LIST LIST SUBR variant)
(list (not '()) (not 0) (null nil) (numberp 1.5) (numberp "1"))   ; => (T nil T T nil)
(setq one 1 none nil)
(mapcar 'boundp '(one none never t 1))          ; => (T nil nil T nil)
(mapcar 'vl-symbolp (list 'a nil t 1))          ; => (T nil nil nil)
(list (vl-symbol-name 'one) (vl-symbol-value 'one) (vl-symbol-value 'never))   ; => ("ONE" 1 nil)
(list (atoms-family 1 '("one" "none" "unheard-of")) (atoms-family 0 '("car")))   ; => (("ONE" nil nil) (CAR))
(setq names (atoms-family 1)) (list (vl-every '< names (cdr names)) (car (member "ONE" names)) (member "NONE" names))
  ; => (T "ONE" nil)
(atoms-family 2)                                ; fails: Error: Missing parameter for function.

; However many symbols come, and in whatever order, each name keeps its one symbol.
(setq i 0) (repeat 3000 (set (read (strcat "s" (itoa (rem (* (setq i (1+ i)) 7919) 3001)))) i))
(gc) (list s1917 (length (vl-remove-if-not '(lambda (n) (= 0 (vl-string-search "S1" n))) (atoms-family 1))))   ; => (1 1111)

(list (ver) (vmon) (vl-doc-export 'one) (vl-vbarun "x") (ausgeben 3))   ; => ("Version 8.0" nil T nil 3)
(list (vl-init 1) (vl-vbaload "x") (vl-arx-import) (vl-doc-import "x") (vlisp-compile 'st "x")
      (vlisp-import-symbol 'one) (vlisp-export-symbol 'one))   ; => (nil nil nil nil nil nil nil)
(mem)                                           ; => iStatus: 0¶iFreeNodes: …¶iParseLevel: 0¶iNodes: …¶nil
