; Symbol tables and dictionaries.

(defun names (table / all record)
  (while (setq record (tblnext table (not all))) (setq all (cons (cdr (assoc 2 record)) all)))
  (reverse all))
(defun field (code entity) (cdr (assoc code (entget entity))))

(mapcar 'names '("layer" "LTYPE" "STYLE" "BLOCK" "VPORT" "nonsense"))   ; => (("0") ("Continuous") ("Standard") nil ("*Active") nil)
(tblmake '((0 . "LAYER") (2 . "Walls") (62 . 3)))   ; => ((0 . "LAYER") (2 . "Walls") (62 . 3))
(entmake '((0 . "LAYER") (2 . "Doors"))) (tblmake '((0 . "LAYER") (2 . "Spare")))
(mapcar 'tblmake
  '(((0 . "LAYER") (2 . "WALLS")) ((0 . "LAYER") (2 . "a;b")) ((0 . "LAYER"))
    ((0 . "LAYER") (2 . "x") (6 . "Unknown")) ((0 . "LINE") (2 . "x"))))   ; => (nil nil nil nil nil)
(tblmod '((0 . "LAYER") (2 . "WALLS") (70 . 4)))
(tblsearch "LAYER" "walls" T)   ; => ((0 . "LAYER") (2 . "Walls") (70 . 4) (62 . 3) (6 . "Continuous") (290 . 1) (370 . -3))
(tblsearch "LAYER" "0") (cdr (assoc 2 (tblnext "LAYER" nil)))   ; => "Doors"
(list (tblsearch "LAYER" "none") (tblobjname "LAYER" "none") (tblmod '((0 . "LAYER") (2 . "none"))))   ; => (nil nil nil)

; A line type counts the dashes of its pattern.
(tblmake '((0 . "LTYPE") (2 . "Dashed") (73 . 5) (40 . 1.0) (49 . 0.5) (49 . -0.5)))
(assoc 73 (tblsearch "LTYPE" "dashed"))          ; => (73 . 2)
(tblmod '((0 . "LTYPE") (2 . "Dashed") (49 . 1.0)))
(assoc 73 (tblsearch "LTYPE" "dashed"))          ; => (73 . 1)

; New entities go on the current layer, and follow it when it is renamed.
(list (tblset "LAYER" "walls") (tblset "LAYER" "none") (tblset "VPORT" "*Active"))   ; => ("walls" nil nil)
(setq point (entmakex '((0 . "POINT") (10 0 0))))
(tblrename "LAYER" "Walls" "Outer")                  ; => "Outer"
(list (field 8 point) (getvar "CLAYER") (tblsearch "LAYER" "Walls"))   ; => ("Outer" "Outer" nil)
(entmod (list (cons -1 (tblobjname "LAYER" "Outer")) '(2 . "Inner"))) (field 8 point)   ; => "Inner"
(list (tblrename "LAYER" "Inner" "doors") (tblrename "LAYER" "0" "Zero") (tblrename "LAYER" "x" "y"))   ; => (nil nil nil)

; Only what is not in use can go.
(tblset "LAYER" "Doors")
(mapcar '(lambda (name) (tbldel "LAYER" name)) '("0" "Inner" "Doors" "Spare" "Spare"))   ; => (nil nil nil "Spare" nil)
(entdel point) (list (tblpurge "LAYER" 0) (names "LAYER") (tblpurge "nonsense" 0))   ; => (T ("0" "Doors") nil)
(entdel point) (names "LAYER")                       ; => ("0" "Inner" "Doors")
(defun block (name inner)
  (entmake (list '(0 . "BLOCK") (cons 2 name)))
  (if inner (entmake (list '(0 . "INSERT") (cons 2 inner) '(10 0 0))))
  (entmake '((0 . "ENDBLK"))))
(block "Nut" nil) (block "Joint" "Nut") (block "Bolt" nil) (entmake '((0 . "INSERT") (2 . "Bolt") (10 0 0)))
(tblrename "BLOCK" "Bolt" "Screw") (tblpurge "BLOCK" 0)
(list (names "BLOCK") (field 2 (entlast)))           ; => (("Screw") "Screw")
(list (tblrename "BLOCK" "Screw" "*U5") (tblrename "BLOCK" "Screw" "*D") (tblrename "LAYER" "Doors" "*x")
  (entmod (list (cons -1 (tblobjname "BLOCK" "Screw")) '(2 . "*U5"))) (names "BLOCK"))   ; => (nil nil nil nil ("Screw"))

(mapcar 'snvalid '("Plan 1" "" "a*" " a" "a|b"))     ; => (T nil nil nil nil)
(list (snvalid "a|b" 1) (snvalid "|b" 1) (regapp "a*"))   ; => (T nil nil)

; Dictionaries.
(defun record (text) (entmakex (list '(0 . "XRECORD") '(100 . "AcDbXrecord") (cons 1 text) '(5 . "data"))))
(defun texts (dictionary / all entry)
  (while (setq entry (dictnext dictionary (not all))) (setq all (cons (cdr (assoc 1 entry)) all)))
  (reverse all))
(setq mine (dictadd (namedobjdict) "Mine" (entmakex '((0 . "DICTIONARY")))))
(setq one (dictadd mine "One" (record "1"))) (dictadd mine "Two" (record "2")) (texts mine)   ; => ("1" "2")
(member '(1 . "1") (dictsearch mine "ONE" T))        ; => ((1 . "1") (5 . "data"))
(list (cdr (assoc 1 (dictnext mine))) (dictnext mine) (eq mine (field 330 one)))   ; => ("2" nil T)
(member '(3 . "Two") (entmod (entget mine)))         ; => ((3 . "Two") (350 . <EName:…>))
(entmod (subst '(3 . "Six") '(3 . "Two") (entget mine)))   ; => nil
(list (dictadd mine "one" (record "again")) (dictadd mine "Again" one) (dictadd mine "Point" point)
  (dictadd mine "Root" (namedobjdict)) (dictadd point "Key" (record "x")) (dictsearch point "Key"))   ; => (nil nil nil nil nil nil)
(list (dictrename mine "One" "First") (dictrename mine "Two" "first") (dictrename mine "One" "x"))   ; => ("First" nil nil)
(list (eq one (dictremove mine "first")) (dictremove mine "first") (texts mine))   ; => (T nil ("2"))
(dictadd mine "Back" one) (texts mine)               ; => ("2" "1")

; No dictionary comes to hold itself.
(setq inner (dictadd mine "Inner" (entmakex '((0 . "DICTIONARY")))))
(dictremove (namedobjdict) "Mine") (list (dictadd inner "Loop" mine) (dictadd mine "Self" mine))   ; => (nil nil)
