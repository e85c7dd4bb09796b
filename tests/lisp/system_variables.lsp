; A variable keeps its type, and `setvar` gives back what it was given.
(list (setvar "userr1" 2) (getvar 'userr1))              ; => (2 2.0)
(list (setvar 'useri1 2.9) (getvar "USERI1"))            ; => (2.9 2)
(list (setvar "USERS1" "ü€") (getvar "USERS1"))          ; => ("ü€" "ü€")
(list (setvar "INSBASE" '(1 2)) (getvar "INSBASE"))      ; => ((1 2) (1.0 2.0 0.0))
(list (setvar "LIMMAX" '(1 2 3)) (getvar "LIMMAX"))      ; => ((1 2 3) (1.0 2.0))
(list (setvar "CELTYPE" "continuous") (getvar "CELTYPE"))  ; => ("continuous" "Continuous")
(setvar "USERI1" "1")                ; fails: Error: Invalid parameter.
(setvar "USERS1" 1)                  ; fails: Error: Invalid parameter.
(setvar "INSBASE" '("a" "b"))        ; fails: Error: Invalid parameter.

; What is out of range or read-only gives nil and changes nothing.
(list (setvar "LUNITS" 6) (setvar "LUNITS" 65539) (setvar "LUNITS" 1e20) (getvar "LUNITS"))  ; => (nil nil nil 2)
(list (setvar "LTSCALE" 0) (setvar "CLAYER" "none") (setvar "DWGNAME" "x") (setvar "UCSORG" '(1 1)))
  ; => (nil nil nil nil)
(list (> (getvar "ERRNO") 0) (setvar "ERRNO" 0) (getvar "ERRNO"))  ; => (T 0 0)
(getvar "NOSUCH")                    ; => nil
(setvar "NOSUCH" 1)                  ; fails: Error: Unknown GETVAR/SETVAR argument.
(mapcar '(lambda (name) (type (getvar name))) '("CDATE" "DATE" "MILLISECS" "TEMPPREFIX"))  ; => (REAL REAL INT STR)

; Those that programs save, set and restore, with their usual values and ranges.
(mapcar 'getvar '("DELOBJ" "EXPERT" "AUTOSNAP" "PICKBOX" "CECOLOR" "CPROFILE" "HPBOUND" "PERIMETER"
                  "DIMTXT" "DIMASZ" "DIMDEC" "LIMMIN"))
  ; => (3 0 63 3 "BYLAYER" "<<Unnamed Profile>>" 1 0.0 0.18 0.18 4 (0.0 0.0))
(list (setvar "EXPERT" 5) (setvar "EXPERT" 6) (setvar "DELOBJ" -3) (setvar "DELOBJ" 4)
  (setvar "PICKBOX" 51) (setvar "HPBOUND" 2) (setvar "DIMTXT" 0) (mapcar 'getvar '("EXPERT" "DELOBJ")))
  ; => (5 nil -3 nil nil nil nil (5 -3))
(mapcar '(lambda (colour) (setvar "CECOLOR" colour) (getvar "CECOLOR"))
  '("red" "7" "0" "256" "bylayer" "rgb:1, 2,3" "pink" "300" "RGB:1,2,256"))
  ; => ("1" "7" "BYBLOCK" "BYLAYER" "BYLAYER" "RGB:1,2,3" "RGB:1,2,3" "RGB:1,2,3" "RGB:1,2,3")
(list (setvar "CELWEIGHT" 7) (setvar "CELWEIGHT" 25) (setvar "DIMLWE" 7) (setvar "DIMTXSTY" "none")
  (getvar "DIMTXSTY"))
  ; => (nil 25 nil nil "Standard")
(list (setvar "PERIMETER" 1.0) (setvar "CPROFILE" "x") (setvar "LOGINNAME" "x") (setvar "EXTMIN" '(0 0)))
  ; => (nil nil nil nil)
(> (strlen (getvar "LOGINNAME")) 0)  ; => T
; Tolerances, alternate units and arrow blocks of dimensions, and the drafting settings that
; commands change, with their ranges.
(mapcar 'getvar '("DIMTOL" "DIMALTF" "DIMBLK1" "DIMTDEC" "DIMFXLON" "MSLTSCALE" "PELLIPSE" "CMDDIA"
                  "DYNMODE" "OFFSETERASE" "ZOOMFACTOR" "SYSCODEPAGE"))
  ; => (0 25.4 "" 4 0 1 0 1 3 0 60 "ANSI_1252")
(list (setvar "DIMTOL" 1) (setvar "DIMTOL" 2) (setvar "DIMTFAC" 0) (setvar "DIMLDRBLK" "_DOT")
  (setvar "ZOOMFACTOR" 101) (setvar "DYNMODE" -3) (setvar "SYSCODEPAGE" "UTF8")
  (mapcar 'getvar '("DIMTOL" "DIMLDRBLK" "DYNMODE")))
  ; => (1 nil nil "_DOT" nil -3 nil (1 "_DOT" -3))

; The extents follow the drawing.
(list (getvar "EXTMIN") (getvar "EXTMAX"))  ; => ((1.0e+20 1.0e+20 1.0e+20) (-1.0e+20 -1.0e+20 -1.0e+20))
(setq a (entmakex '((0 . "LINE") (10 1 2 3) (11 4 -5 6))) b (entmakex '((0 . "CIRCLE") (10 10 10 0) (40 . 2.0))))
(list (getvar "EXTMIN") (getvar "EXTMAX"))  ; => ((1.0 -5.0 0.0) (12.0 12.0 6.0))
(entdel b) (list (getvar "EXTMIN") (getvar "EXTMAX"))  ; => ((1.0 -5.0 3.0) (4.0 2.0 6.0))
(entdel a)

; The configuration.
(setcfg "AppData/Mine/Key" "a, \"b\" = c")  ; => "a, \"b\" = c"
(list (getcfg "appdata/mine/key") (getcfg "AppData/Other") (setcfg "/" "x"))  ; => ("a, \"b\" = c" nil nil)
(= (findfile (getininame)) (getininame))    ; => T

; Finding files. A second argument makes the name a pattern.
(defun make (name text / file) (setq file (open name "w")) (princ text file) (close file))
(mapcar 'make '("./a.txt" "./b c.txt" "./.d.txt" "./e.lsp") '("long" "" "xy" "x"))
(list (findfile "a.txt") (findfile "z.txt") (findfile ""))  ; => ("/…/a.txt" nil nil)
(findfile "*.txt" t)                 ; => ("b c.txt" ".d.txt" "a.txt")
(findfile (strcat (getvar "DWGPREFIX") "b c*") 1)  ; => ("b c.txt")
(list (findfile "" t) (findfile "*.none" t) (length (findfile "./" t)))  ; => (nil nil 4)
