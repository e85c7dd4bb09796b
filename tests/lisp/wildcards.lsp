(defun matching (pattern)
  (vl-remove-if-not '(lambda (text) (wcmatch text pattern))
    '("" "a" "B" "7" "-" "*" "," "]" "ab" "a7" "abab" "[a" "~a")))

(matching "")               ; => ("")
(matching "#")              ; => ("7")
(matching "@")              ; => ("a" "B")
(matching ".")              ; => ("-" "*" "," "]")
(matching "a?")             ; => ("ab" "a7")
(matching "*ab")            ; => ("ab" "abab")
(matching "a*b*")           ; => ("ab" "abab")
(matching "b,B,@#")         ; => ("B" "a7")
(matching "~*?")            ; => ("")
(matching "~?*,?a")         ; => ("" "[a" "~a")
(matching "[A-Z0-9,]")      ; => ("B" "7" ",")
(matching "a[~0-9]")        ; => ("ab")
(matching "[]a-]")          ; => ("a" "-" "]")
(matching "[a")             ; => ("[a")
(matching "`*,`,,`~a")      ; => ("*" "," "~a")
(matching "*b*b")           ; => ("abab")
; What follows a star may begin at a later place than the first where its character stands.
(mapcar 'wcmatch '("xaxab" "door-1,DOOR" "a*b" "abac" "aXb") '("*ab" "*DOOR" "*`*b" "*a?,*ac" "*a#b"))
  ; => (T T T T nil)

; Many stars do not take exponential time.
(setq long "a") (repeat 14 (setq long (strcat long long))) (princ)
(wcmatch long "*a*a*a*a*a*a*a*a*a*a*b")   ; => nil
