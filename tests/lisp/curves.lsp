; The curve queries, on each kind of curve that the console knows.

(defun make (groups) (entmake groups) (entlast))
(defun near (a b) (if (equal a b 1e-9) t a))

; A line's parameter is the distance from its start.
(setq line (make '((0 . "LINE") (10 1.0 1.0 0.0) (11 4.0 5.0 0.0))))
(list (vlax-curve-getStartParam line) (vlax-curve-getEndParam line))   ; => (0.0 5.0)
(list (vlax-curve-getStartPoint line) (vlax-curve-getEndPoint line))
  ; => ((1.0 1.0 0.0) (4.0 5.0 0.0))
(vlax-curve-getPointAtParam line 2.5)                 ; => (2.5 3.0 0.0)
(vlax-curve-getFirstDeriv line 0)                     ; => (0.6 0.8 0.0)
(vlax-curve-getSecondDeriv line 0)                    ; => (0.0 0.0 0.0)
(vlax-curve-getDistAtPoint line '(2.5 3))             ; => 2.5
(vlax-curve-getArea line)                             ; => 0.0
(list (vlax-curve-isClosed line) (vlax-curve-isPeriodic line) (vlax-curve-isPlanar line))
  ; => (nil nil T)
(vlax-curve-getClosestPointTo line '(6.5 0 7))        ; => (2.5 3.0 0.0)
(vlax-curve-getClosestPointTo line '(7 9) nil)        ; => (4.0 5.0 0.0)
(vlax-curve-getClosestPointTo line '(11 6) t)         ; => (7.0 9.0 0.0)
(vlax-curve-getClosestPointToProjection line '(9 3 5) '(2 0 0))     ; => (2.5 3.0 0.0)
(vlax-curve-getClosestPointToProjection line '(9 9 5) '(1 0 0) t)   ; => (7.0 9.0 0.0)
(vlax-curve-getClosestPointToProjection line '(9 9 5) '(0 0 0))     ; => nil

; What lies off the curve has no answer.
(list (vlax-curve-getPointAtParam line 5.1) (vlax-curve-getPointAtDist line -0.1)
  (vlax-curve-getParamAtDist line 5.1) (vlax-curve-getDistAtParam line -0.1)
  (vlax-curve-getParamAtPoint line '(7 9)) (vlax-curve-getDistAtPoint line '(1 1 0.01)))
  ; => (nil nil nil nil nil nil)

; The parameter of a circle or an arc is the angle.
(setq circle (make '((0 . "CIRCLE") (10 1.0 1.0 0.0) (40 . 2.0))))
(near (vlax-curve-getArea circle) (* 4 pi))                                      ; => T
(near (vlax-curve-getDistAtParam circle (vlax-curve-getEndParam circle)) (* 4 pi))   ; => T
(near (vlax-curve-getPointAtDist circle pi) '(1 3 0))                            ; => T
(near (vlax-curve-getFirstDeriv circle (/ pi 2)) '(-2 0 0))                      ; => T
(near (vlax-curve-getSecondDeriv circle (/ pi 2)) '(0 -2 0))                     ; => T
(near (vlax-curve-getParamAtPoint circle '(1 -1)) (* 1.5 pi))                    ; => T
(vlax-curve-getParamAtPoint circle '(3 1))                                       ; => 0.0
(near (vlax-curve-getClosestPointTo circle '(4 5 9)) '(2.2 2.6 0))               ; => T
(near (vlax-curve-getClosestPointToProjection circle '(4.2 2.6 2) '(1 0 1)) '(2.2 2.6 0))  ; => T
(list (vlax-curve-isClosed circle) (vlax-curve-isPeriodic circle))               ; => (T T)

; This arc passes the angle 0.
(setq arc (make (list '(0 . "ARC") '(10 0.0 0.0 0.0) '(40 . 2.0) (cons 50 (* 1.5 pi))
  (cons 51 (* 0.5 pi)))))
(near (list (vlax-curve-getStartParam arc) (vlax-curve-getEndParam arc))
  (list (* 1.5 pi) (* 2.5 pi)))                                                  ; => T
(near (vlax-curve-getArea arc) (* 2 pi))                                         ; => T
(near (vlax-curve-getParamAtDist arc pi) (* 2 pi))                               ; => T
(near (vlax-curve-getClosestPointTo arc '(-3 4)) '(0 2 0))                       ; => T
(near (vlax-curve-getClosestPointTo arc '(-3 4) t) '(-1.2 1.6 0))                ; => T

; A normal turns the plane in which the entity's own coordinates lie.
(setq mirrored (make (list '(0 . "ARC") '(10 5.0 0.0 1.0) '(40 . 1.0) '(50 . 0.0) (cons 51 pi)
  '(210 0.0 0.0 -1.0))))
(near (list (vlax-curve-getStartPoint mirrored) (vlax-curve-getPointAtDist mirrored (/ pi 2)))
  '((-6 0 -1) (-5 1 -1)))                                                        ; => T

; A polyline counts its vertices. This square bulges out on the right and in on the left.
(setq vertices '((10 0.0 0.0) (10 4.0 0.0) (42 . 1.0) (10 4.0 2.0) (10 0.0 2.0) (42 . -0.5)))
(defun polyline (flags vertices)
  (make (append (list '(0 . "LWPOLYLINE") (cons 70 flags) '(38 . 3.0)) vertices)))
(setq open (polyline 0 vertices) closed (polyline 1 vertices))
(list (vlax-curve-getEndParam open) (vlax-curve-getEndParam closed))             ; => (3.0 4.0)
(list (vlax-curve-getEndPoint open) (vlax-curve-isClosed open) (vlax-curve-isClosed closed))
  ; => ((0.0 2.0 3.0) nil T)
(near (vlax-curve-getPointAtParam open 1.5) '(5 1 3))                            ; => T
(near (vlax-curve-getPointAtParam closed 3.5) '(0.5 1 3))                        ; => T
(near (vlax-curve-getDistAtParam open 2.25) (+ 5 pi))                            ; => T
(near (vlax-curve-getParamAtDist open (+ 5 pi)) 2.25)                            ; => T
(near (vlax-curve-getDistAtPoint open '(5 1 3)) (+ 4 (/ pi 2)))                  ; => T
(near (vlax-curve-getFirstDeriv open 1.5) (list 0 pi 0))                         ; => T
(near (vlax-curve-getSecondDeriv open 1.5) (list (- (* pi pi)) 0 0))             ; => T
(near (vlax-curve-getArea open) (+ 8 (/ pi 2)))                                  ; => T
(near (- (vlax-curve-getArea open) (vlax-curve-getArea closed))
  (- (* 1.25 1.25 2 (atan 0.5)) 0.75))                                           ; => T
(vlax-curve-getClosestPointTo open '(-3 2.5) t)                                  ; => (-3.0 2.0 3.0)
(vlax-curve-getClosestPointTo closed '(-3 -1) t)                                 ; => (0.0 0.0 3.0)

; Pieces without length.
(setq stutter (polyline 0 '((10 0.0 0.0) (42 . 1.0) (10 0.0 0.0) (10 2.0 0.0))))
(list (vlax-curve-getParamAtDist stutter 1) (vlax-curve-getArea stutter))        ; => (1.5 0.0)
(setq dot (make '((0 . "LINE") (10 1.0 1.0 1.0) (11 1.0 1.0 1.0))))
(list (vlax-curve-getPointAtDist dot 0) (vlax-curve-getFirstDeriv dot 0))
  ; => ((1.0 1.0 1.0) (0.0 0.0 0.0))

; Other arguments.
(setq point (make '((0 . "POINT") (10 0.0 0.0 0.0))))
(list (vlax-curve-getArea point) (vlax-curve-isPlanar point))    ; => (nil nil)
(vlax-curve-getParamAtPoint line '(1 a))                         ; fails: Error: …
(vlax-curve-getArea (vlax-make-variant 1))                       ; fails: Error: Invalid parameter.
(vlax-curve-getEndParam (setq object (vlax-ename->vla-object line)))   ; => 5.0
(entdel line)
(vlax-curve-getEndParam line)                                    ; => nil
(vlax-curve-getEndParam object)                                  ; fails: Error: Invalid parameter.
