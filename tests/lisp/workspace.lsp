; The host's lists, palettes and toolbars, as the console has them.

(getprofileslist)                               ; => ("Default" ("Default"))
(dwgnames)                                      ; => ((0 . "Drawing.dxf"))
(layoutlist)                                    ; => ("Layout1")
(or (getprinterlist) (getprinterpapersizes "a") (palgetnameslist))                      ; => nil
(or (palload "a") (palshow "a") (palhide "a") (palunload "a") (palopendlg))             ; => nil

(toolbarstate "Draw")                           ; => nil
(list (toolbarstate "Draw" 2) (toolbarstate "DRAW"))                                    ; => (2 2)
(list (toolbarmatrixstate) (toolbarmatrixstate 1) (toolbarmatrixstate))                 ; => (0 1 1)
(toolbarmatrixgetnameslist)                     ; => nil
(list (toolbarmatrixtoolbaradd "a") (toolbarmatrixtoolbaradd "b")
      (toolbarmatrixtoolbaradd "c" 1) (toolbarmatrixtoolbaradd "A"))            ; => (T T T nil)
(toolbarmatrixtoolbaradd "d" 4)                 ; fails: Error: Parameter out of range.
(list (toolbarmatrixtoolbarremove "a") (toolbarmatrixtoolbarremove "a"))                ; => (T nil)
(toolbarmatrixgetnameslist)                     ; => ("c" "b")
(list (toolbarmatrixtoolbarstate "b" 0) (toolbarmatrixtoolbarstate "b")
      (toolbarmatrixtoolbarstate "c") (toolbarmatrixtoolbarstate "a" 1))        ; => (0 0 1 nil)

(repeat 2 (entmake '((0 . "POINT") (10 0 0 0))))
(ai_selall)                                     ; => Everything has been selected
(sslength (ssget "I"))                          ; => 2
(ai_deselect)                                   ; => Everything has been deselected
(ssget "I")                                     ; => nil
(ai_draworder "Front")                          ; => "Front"
(ai_viewports_alert)                            ; => "Command active in Sheet area only"

; Without a display nobody can choose a colour.
(or (acad_colordlg 1) (acad_truecolordlg '(62 . 1)))                                    ; => nil
