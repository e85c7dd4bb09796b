; Lengths in the five notations, and back.
(mapcar '(lambda (mode) (rtos 17.5 mode 2)) '(1 2 3 4 5))
  ; => ("1.75E+01" "17.50" "1'-5.50\"" "1'-5 1/2\"" "17 1/2")
(mapcar '(lambda (mode) (distof (rtos -17.5 mode 2) mode)) '(1 2 3 4 5))
  ; => (-17.5 -17.5 -17.5 -17.5 -17.5)
(list (rtos 2.5) (rtos 2.5 2 0) (rtos -0.0001 2 2) (rtos 2.5 2.0 1))  ; => ("2.5000" "3" "0.00" "2.5")
(list (rtos 23.999 3 2) (rtos 11.99 4 2) (rtos 12.25 4 4) (rtos 0.5 4 4) (rtos 0 4 4))
  ; => ("2'" "1'" "1'-0 1/4\"" "1/2\"" "0\"")
(setvar "DIMZIN" 13)
(list (rtos 0.5 2 4) (rtos 100 2 2) (rtos 5 4 2) (rtos 12 4 2))  ; => (".5" "100" "0'-5\"" "1'-0\"")
(setvar "DIMZIN" 0)
(setvar "LUNITS" 4)
(list (rtos 17.5) (distof "1'5-1/2") (distof "2'") (distof "3/4\""))  ; => ("1'-5 1/2\"" 17.5 24.0 0.75)
(setvar "LUNITS" 2)
(mapcar 'distof '("" "x" "1'" "1/0" "1e999" "nan" "-" "1 2"))  ; => (nil nil nil nil nil nil nil nil)
(mapcar '(lambda (s) (distof s 2)) '(".5" "-.5" "5." "+5" "." "1.2.3" " 5" "00.25" "-0"))
  ; => (0.5 -0.5 5.0 5.0 nil nil 5.0 0.25 0.0)
(strlen (rtos 1e300 2 2))                    ; => 304
(rtos 1 6)                                   ; fails: Error: Parameter out of range.

; Angles.
(mapcar '(lambda (mode) (angtos 0.785398163 mode 4)) '(0 1 2 3 4))
  ; => ("45.0000" "45d0'0\"" "50.0000g" "0.7854r" "N 45d0'0\" E")
(defun degrees (text mode) (rtos (/ (* 180 (angtof text mode)) pi) 2 3))
(mapcar '(lambda (mode) (degrees (angtos (* pi 1.1125) mode 8) mode)) '(0 1 2 3 4))
  ; => ("200.250" "200.250" "200.250" "200.250" "200.250")
(list (angtos (/ pi -2)) (angtos -1e-9 0 2) (angtos pi 4) (angtos 5.5 4 2) (angtos 0.99999 1 6))
  ; => ("270" "0.00" "W" "S 45d8' E" "57d17'42.74\"")
(list (degrees "-90" 0) (degrees "100" 2) (degrees "n30dw" 0))  ; => ("270.000" "90.000" "120.000")
(mapcar 'angtof '("" "d" "N 91d E" "north"))  ; => (nil nil nil nil)
(list (angtof "400" 2) (angtof "-400" 2) (angtof "-360") (angtos -1e-14 0 2))   ; => (0.0 0.0 0.0 "0.00")
(angtos 1 5)                                 ; fails: Error: Invalid parameter.
(angtos)                                     ; fails: Error: Invalid Operand.

; Units.
(list (cvunit 1 "inch" "cm") (cvunit 2 "Feet" "inches") (cvunit 180 "degrees" "radian"))
  ; => (2.54 24.0 3.14159265)
(cvunit '(1 2.5 "x" 4) "m" "mm")             ; => (1000.0 2500.0)
(list (cvunit 1 "m" "degree") (cvunit 1 "m" "ms") (cvunit '(1) "m" "x"))  ; => (nil nil (nil))
(cvunit "1" "m" "mm")                        ; fails: Error: Invalid parameter.

; Geometry. One point without Z makes a question flat.
(list (angle '(1 1) '(1 0 5)) (angle '(0 0) '(0 0)))  ; => (4.71238898 0.0)
(list (distance '(0 0 0) '(3 4 12)) (distance '(0 0) '(3 4 12)))  ; => (13.0 5.0)
(distance '(0 0) '(a b))                     ; fails: Error: No 2D or 3D point list.
(list (polar '(1 1) 0 2) (polar '(1 1 7) 0 -2))  ; => ((3.0 1.0) (-1.0 1.0 7.0))
(inters '(0 0 0) '(2 2 2) '(0 2 1) '(2 0 1))  ; => (1.0 1.0 1.0)
(inters '(0 0 0) '(2 2 0) '(0 2 1) '(2 0 1))  ; => nil
(inters '(0 0) '(2 2 0) '(0 2 1) '(2 0 1))    ; => (1.0 1.0)
(inters '(0 0) '(1 0) '(5 -1) '(5 1))         ; => nil
(inters '(0 0) '(1 0) '(5 -1) '(5 1) nil)     ; => (5.0 0.0)
(inters '(0 0) '(1 0) '(1 0) '(1 1))          ; => (1.0 0.0)
(inters '(0 0) '(1 0) '(0 1) '(1 1) nil)      ; => nil
(list (trans '(1 2) 0 1) (trans '(1 2 3) '(0 0 -1) 0) (trans '(1 2 3) 0 '(2 0 0)))
  ; => ((1.0 2.0 0.0) (-1.0 2.0 -3.0) (2.0 3.0 1.0))
(list (trans '(1 2) 0 9) (trans '(1 2) "x" 0) (trans '(1 2) '(0 0 0) 0) (trans '(1 2) 65536 0))
  ; => (nil nil nil nil)
(list (osnap '(0 0) "end") (textbox '((1 . "x"))))  ; => (nil nil)
