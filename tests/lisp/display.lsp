(list (grdraw '(0 0) '(1 1) 1 t) (grclear) (redraw) (redraw 3) (graphscr) (textscr) (textpage))
  ; => (nil nil nil nil nil nil nil)
(cleartextscr)                                   ; =>
(list (grtext) (grtext "a") (grtext -2 "b" 1))   ; => ("" "a" "b")
(grtext 1)                                       ; fails: Error: Invalid parameter.
(list (util-ui-progress "Work") (util-ui-progress 50) (util-ui-progress))  ; => (T 50 nil)
(util-ui-progress nil)                           ; fails: Error: Invalid parameter.

(vports)                                         ; => ((2 (0.0 0.0) (1.0 1.0)))
(list (vports 4) (car (vports 1)) (car (vports 3)) (vports 7))
  ; => ((2 (0.0 0.0) (1.0 1.0)) (5003 . 2) (5003 . 2) nil)
(list (getactvport) (setactvport 0 2) (setactvport 0 3))  ; => ((0 2) (0 2) nil)
(setview '((10 1 2) (40 . 5)))                   ; => ((10 1 2) (40 . 5))
(list (setview '((10 7 7) (40 . 0))) (setview '((10 7 7) (40 . 1)) 3))  ; => (nil nil)
(list (getvar "VIEWCTR") (getvar "VIEWSIZE"))    ; => ((1.0 2.0 0.0) 5.0)

; The console has no menus and no help viewer.
(list (menucmd "p1=*") (menugroup "main") (help))  ; => (nil nil nil)
(menucmd "")                                     ; fails: Error: Invalid parameter.
(list (alloc 1) (expand) (initdia))              ; => (0 0…)

; Without a display an alert is printed, as it is wherever boxes are turned off.
(alert "Look out")                          ; => Alert:¶Look out¶nil
(setvar "QAFLAGS" 4) (alert "Go on?" "Plot" "question")   ; => Plot:¶Go on?¶nil
