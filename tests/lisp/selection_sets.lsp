; Selection sets and their filters. Each entity is known by its colour.

(defun colour (entity) (cdr (assoc 62 (entget entity))))
(defun colours (set / all i)
  (repeat (setq i (sslength set)) (setq all (cons (colour (ssname set (setq i (1- i)))) all)))
  all)
(defun filtered (filter) (colours (ssget "X" filter)))
(list (ssget "X") (ssget "L") (ssget "P") (sslength nil))   ; => (nil nil nil 0)
(regapp "Mine")
(mapcar 'set '(e1 e2 e3 e4 e5)
  (mapcar 'entmakex
    (list '((0 . "LINE") (62 . 1) (8 . "Wall1") (10 0 0) (11 10 10))
          '((0 . "CIRCLE") (62 . 2) (8 . "Wall2") (10 20 0) (40 . 2.0) (-3 ("Mine" (1070 . 5))))
          (list '(0 . "ARC") '(62 . 3) '(10 30 0) '(40 . 5.0) '(50 . 0.0) (cons 51 pi))
          '((0 . "LWPOLYLINE") (62 . 4) (70 . 128) (10 40 0) (42 . 1.0) (10 44 0))
          '((0 . "TEXT") (62 . 5) (10 50 0) (40 . 1.0) (1 . "Room 12")))))

(colours (ssget "_x"))                                          ; => (1 2 3 4 5)
(filtered '((0 . "circle,ARC")))                                ; => (2 3)
(filtered '((8 . "wall#") (0 . "~LINE")))                       ; => (2)
(filtered '((1 . "* ##") (410 . "Model") (6 . "BYLAYER")))      ; => (5)
(filtered '((-4 . ">=") (40 . 2.0)))                            ; => (2 3)
(filtered '((-4 . "<,*") (10 25 0)))                            ; => (1 2)
(filtered '((10 44 0)))                                         ; => (4)
(filtered '((-4 . "&") (70 . 129)))                             ; => (4)
(filtered '((-4 . "&=") (70 . 129)))                            ; => nil
(filtered '((-4 . "/=") (8 . "0")))                             ; => (1 2)
(filtered '((-3 ("M*" (1070 . 5)))))                            ; => (2)
(filtered '((-4 . "<OR") (62 . 1) (-4 . "<and") (-4 . ">") (62 . 3)
  (-4 . "<NOT") (0 . "TEXT") (-4 . "NOT>") (-4 . "and>") (-4 . "OR>")))   ; => (1 4)
(filtered '((-4 . "<XOR") (8 . "Wall*") (-4 . "<") (40 . 3.0) (-4 . "XOR>")))   ; => (1 4 5)
(mapcar 'filtered
  '(((-4 . "<OR") (62 . 1)) ((62 . 1) (-4 . "OR>")) ((-4 . ">")) ((-4 . "?") (62 . 1))
    ((-4 . "<NOT") (62 . 1) (62 . 2) (-4 . "NOT>")) ((-4 . "<") (8 . "Z"))))   ; => (nil nil nil nil nil nil)
(ssget "X" '(1 "a"))                                            ; fails: Error: Invalid parameter.

; Windows go by the box around an entity, which for an arc is not that of its circle.
(colours (ssget "W" '(36 6) '(15 -2)))                          ; => (2 3)
(colours (ssget "C" '(5 -1) '(43 -4)))                          ; => (2 4)
(colours (ssget "C" '(0 0) '(60 1) '((0 . "TEXT,LINE"))))       ; => (1 5)
(list (colours (ssget "P")) (colours (ssget "L")) (colours (ssget '(56 0.5))))   ; => ((1 5) (5) (5))
(list (ssget "W" '(0 0)) (ssget "WP" '((0 0) (9 9))) (ssget "F" '((0 0))) (ssget "?"))
  ; => (nil nil nil nil)
; A polygon closes by itself. A slot that runs through a box leaves it only crossed, though all its
; corners are inside; a fence takes what any of its lines passes.
(setq slot '((16 -3) (19.9 -3) (19.9 2.5) (20.1 2.5) (20.1 -3) (24 -3) (24 3) (16 3)))
(list (colours (ssget "_WP" '((16 -3) (37 -3) (37 6) (16 6)))) (ssget "WP" slot)
  (colours (ssget "CP" slot)) (colours (ssget "cp" '((26 1) (27 1) (27 2)))))
  ; => ((2 3) nil (2) (3))
(list (colours (ssget "F" '((0 5) (21 5) (21 -5)))) (colours (ssget "_F" '((0 5) (21 5) (21 -5)) '((0 . "CIRCLE")))))
  ; => ((1 2) (2))
(tblmod '((0 . "LAYER") (2 . "Wall1") (70 . 1)))
(list (colours (ssget "C" '(0 0) '(20 0))) (colours (ssget "X" nil '((62 . 1)))))   ; => ((2) (1))
; input: 20,1
; input: w
; input: 39,-3
; input: 45,1
; input: l
; input: 
(colours (ssget))                                               ; => …(2 4 5)
(ssget)                                                         ; fails: …User break.

; The modes that programs pass: ":S" ends with the first answer that selects anything, ":E" takes
; all that is under a pick, ":L" leaves out locked layers, and "+." takes nothing but picks.
(setq e6 (entmakex '((0 . "CIRCLE") (62 . 6) (8 . "Fixed") (10 22 0) (40 . 3.0))))
(tblmod '((0 . "LAYER") (2 . "Fixed") (70 . 4)))
; input: 90,90
; input: 20,0
; input: 20,0
; input: c
; input: 15,-5
; input: 26,5
(list (colours (ssget ":S")) (colours (ssget "_:e:s")) (colours (ssget ":S")))
  ; => …((2) (2 6) (2 3 6))
; input: w
; input: 20,0
; input: 20,0
; input:
(list (colours (ssget "_+.:E:S:L")) (colours (ssget ":L:E")))  ; => …Requires an object.…((2) (2))
(list (colours (ssget ":E:L" '(20 0))) (colours (ssget "_:E" '(20 0) '((62 . 6)))) (ssget ":N"))
  ; => ((2) (6) nil)
(entdel e6)

; A set changes in place, and holds each entity once.
(setq some (ssadd)) (foreach e (list e3 e1 e3 e2) (ssadd e some)) (colours some)   ; => (3 1 2)
(list (colours (ssdel e1 some)) (ssdel e1 some) (ssmemb e1 some) (eq e2 (ssmemb e2 some)))   ; => ((3 2) nil nil T)
(list (colour (ssname some 1.9)) (ssname some 2) (ssname some -1) (ssname some 1e30))   ; => (2 nil nil nil)
(list (colours (ssadd e4)) (ssadd (namedobjdict) some) (ssdbno some))   ; => ((4) nil 0)
(equal (ssnamex some) (list (list 0 e3 0) (list 0 e2 0)))       ; => T
(list (length (ssnamex some 1)) (ssnamex some 2) (ssnamex (ssadd)))   ; => (1 nil nil)
(ssnamex some -2)                                               ; fails: Error: Invalid parameter.
(ssadd some)                                                    ; fails: Error: Invalid parameter.
(sslength '(1))                                                 ; fails: Error: Invalid parameter.

; The pick-first selection.
(mapcar 'colours (sssetfirst nil some))                         ; => (nil (3 2))
(mapcar 'colours (ssgetfirst))                                  ; => (nil (3 2))
(list (remove (ssadd e3)) (colours (ssget "I")))                ; => (T (2))
(list (mapcar 'colours (sssetfirst some)) (ssgetfirst) (sssetfirst))   ; => (((3 2)) (nil nil) nil)
(list (setpreselect some) (colours (ssget)) (ssget "I"))        ; => (T (3 2) nil)
(setpreselect some) (list (removeall) (ssget "I") (colours (ssget "P")))   ; => (T nil (3 2))
(list (remdelall) (ssget "P"))                                  ; => (T nil)

; Commands take sets and points.
(command "ERASE" some '(56 0.5) "") (colours (ssget "X"))       ; => …(1 4)
