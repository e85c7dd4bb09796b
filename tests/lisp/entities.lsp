; Making, reading, changing, erasing and walking entities.

(defun field (code entity) (cdr (assoc code (entget entity))))
(defun line (from to) (entmakex (list '(0 . "line") (cons 10 from) (cons 11 to))))
(defun types-from (entity) (if entity (cons (field 0 entity) (types-from (entnext entity)))))
(list (entnext) (entlast))                       ; => (nil nil)

; What is made gets its handle, its owner and its defaults, and a layer that is missing.
(entmake '((0 . "CIRCLE") (40 . 2) (10 1 2) (8 . "Holes") (62 . 1)))
  ; => ((-1 . <EName:…>) (0 . "CIRCLE") (5 . "…") (330 . <EName:…>) (100 . "AcDbEntity") (410 . "Model") (8 . "Holes") (62 . 1) (100 . "AcDbCircle") (10 1.0 2.0 0.0) (40 . 2.0) (210 0.0 0.0 1.0))
(setq circle (entlast) a (line '(0 0) '(3 4)))
(cdr (assoc 2 (tblsearch "LAYER" "HOLES")))      ; => "Holes"
(eq a (handent (strcase (field 5 a) T)))         ; => T
(list (handent "FFFFF") (handent "") (handent "x"))   ; => (nil nil nil)
(field 90 (entmakex '((0 . "LWPOLYLINE") (90 . 9) (10 0 0) (42 . 1.0) (10 1 1))))   ; => 2

; Each vertex of a light polyline has all its groups, and the vertices change together.
(setq outline (entmakex '((0 . "LWPOLYLINE") (42 . 7.0) (10 0 0) (42 . 1) (10 1 1 5) (40 . 0.5) (91 . 3) (210 0 0 1))))
(member (assoc 10 (entget outline)) (entget outline))
  ; => ((10 0.0 0.0) (40 . 0.0) (41 . 0.0) (42 . 1.0) (91 . 0) (10 1.0 1.0) (40 . 0.5) (41 . 0.0) (42 . 0.0) (91 . 3) (210 0.0 0.0 1.0))
(setq data (entget outline) tail (member '(10 1.0 1.0) data))
(entmod (append (reverse (cdr (member (car tail) (reverse data)))) (cdr (cddddr tail))))
(list (field 90 outline) (member (assoc 10 (entget outline)) (entget outline)))
  ; => (1 ((10 0.0 0.0) (40 . 0.0) (41 . 0.0) (42 . 1.0) (91 . 0) (210 0.0 0.0 1.0)))
(entmod (list (cons -1 outline) '(42 . 0.5)))    ; => nil
(entdel outline)
(entmake '((0 . "POINT") (10 5 5)))

; Bad data is refused, and leaves nothing behind.
(setq last-good (entlast))
(mapcar 'entmake
  '(((0 . "LINE") (10 0 0) (8 . "Litter"))
    ((0 . "CIRCLE") (10 0 0) (40 . -1.0))
    ((0 . "ARC") (10 0 0) (40 . 1.0) (50 . 0.0))
    ((0 . "POINT") (10 0 0) (62 . 300))
    ((0 . "POINT") (10 0 0) (6 . "Unknown"))
    ((0 . "POINT") (10 0 0) (8 . "a*b"))
    ((0 . "POINT") (10 0 0) (0 . "EOF"))
    ((0 . "POINT") (10 0 0) (8 . "Litter") (-3 ("NOBODY" (1000 . "x"))))
    ((0 . "TEXT") (10 0 0) (1 . "no height"))
    ((0 . "LWPOLYLINE") (90 . 0))
    ((0 . "INSERT") (10 0 0) (2 . "Unknown"))
    ((0 . "VERTEX") (10 0 0))
    ((0 . "ENDSEC"))
    ((10 0 0))
    nil
    ((0 . "WIDGET") (10 0 0))
    ((0 . "LINE") (10 0 0) (11 1 1) (370 . 7))
    ((0 . "LINE") (10 0 0) (11 1 1) (40 . 1.0))
    ((0 . "MTEXT") (10 0 0) (1 . "x") (71 . 10))
    ((0 . "ELLIPSE") (10 0 0) (11 1 0) (40 . 2.0))
    ((0 . "XLINE") (10 0 0) (11 0 0))))
  ; => (nil nil nil nil nil nil nil nil nil nil nil nil nil nil nil nil nil nil nil nil nil)
(list (eq last-good (entlast)) (tblsearch "LAYER" "Litter"))   ; => (T nil)
(entmake '((0 . "POINT") (10 . "here")))         ; fails: Error: Invalid parameter.
(entmake '("POINT"))                             ; fails: Error: Invalid parameter.
(entmake '((0 . "POINT") (10 0 0) (62 . 65537)))  ; fails: Error: Invalid parameter.
(entmake '((0 . "POINT") (10 0 0) (62 . 1e10)))   ; fails: Error: Invalid parameter.
(eq last-good (entlast))                         ; => T

; A change may be the whole list or a part of it. One that is refused changes nothing.
(entmod (subst '(40 . 5.0) (assoc 40 (entget circle)) (entget circle)))
(entmod (list (cons -1 circle) '(62 . 3)))       ; => ((-1 . <EName:…>) (62 . 3))
(list (field 40 circle) (field 62 circle))       ; => (5.0 3)
(setq before (entget circle))
(mapcar '(lambda (group) (entmod (list (cons -1 circle) '(62 . 4) group)))
  '((40 . 0.0) (0 . "LINE") (67 . 1) (410 . "Layout1")))   ; => (nil nil nil nil)
(list (equal before (entget circle)) (entmod nil) (entmod '((8 . "0"))))   ; => (T nil nil)
(entmod (list (cons -1 circle) '(11 1 1 1)))    ; => nil

; A long text comes in pieces, which stand in their order before the last piece, however given.
(defun pieces (entity) (vl-remove-if-not '(lambda (group) (member (car group) '(1 3))) (entget entity)))
(setq note (entmakex '((0 . "MTEXT") (10 0 0) (1 . "c") (3 . "a") (40 . 1.0) (3 . "b"))))
(pieces note)                                    ; => ((3 . "a") (3 . "b") (1 . "c"))
(entmod (list (cons -1 note) '(1 . "z") '(3 . "x")))
(pieces note)                                    ; => ((3 . "x") (1 . "z"))
(entdel note)

; Extended data comes only when asked for, and changes application by application.
(list (regapp "Mine") (regapp "MINE") (regapp "Other"))   ; => ("Mine" nil "Other")
(entmod (append (entget a) '((-3 ("Mine" (1000 . "x") (1010 1 2 3)) ("Other" (1070 . 7))))))
(assoc -3 (entget a))                            ; => nil
(assoc -3 (entget a '("mine")))                  ; => (-3 ("Mine" (1000 . "x") (1010 1.0 2.0 3.0)))
(entmod (list (cons -1 a) '(-3 ("Mine"))))
(assoc -3 (entget a '("*")))                     ; => (-3 ("Other" (1070 . 7)))
(entmod (list (cons -1 a) '(-3 ("Other" (1070 . 99999)))))   ; fails: Error: Invalid parameter.
(entmod (list (cons -1 a) '(-3 ("Other" (1070 . -32768) (1071 . 99999)))))
(assoc -3 (entget a '("*")))                     ; => (-3 ("Other" (1070 . -32768) (1071 . 99999)))
(mapcar '(lambda (part) (entmod (list (cons -1 a) (list -3 (cons "Other" part)))))
  '(((1002 . "{")) ((1002 . "}") (1002 . "{")) ((1002 . "x")) ((1005 . "ZZ"))))   ; => (nil nil nil nil)
(entmod (list (cons -1 a) '(-3 ("Other" (1002 . "{") (1002 . "{") (1002 . "}") (1002 . "}") (1005 . "1F")))))
(cdr (assoc -3 (entget a '("*"))))
  ; => (("Other" (1002 . "{") (1002 . "{") (1002 . "}") (1002 . "}") (1005 . "1F")))
(entmod (list (cons -1 a) '(-3 ("Nobody" (1070 . 1)))))   ; => Invalid application name in 1001 group…nil
(entget a nil)                                   ; fails: Error: Invalid parameter.
(entget a '("Mine" 1))                           ; fails: Error: Invalid parameter.

; Erasing twice restores.
(eq a (entdel a))                                ; => T
(list (entget a) (entcheck a) (entupd a) (entmod (list (cons -1 a) '(62 . 1))))   ; => (nil nil nil nil)
(types-from (entnext))                           ; => ("CIRCLE" "LWPOLYLINE" "POINT")
(entdel last-good) (field 0 (entlast))           ; => "LWPOLYLINE"
(entdel last-good) (entdel a) (types-from (entpos 0))   ; => ("CIRCLE" "LINE" "LWPOLYLINE" "POINT")
(list (eq a (entcheck a)) (eq a (entupd a)) (entcheck "a") (eq last-good (entpos 1)))   ; => (T T nil T)
(list (entdel (namedobjdict)) (entdel (tblobjname "LAYER" "Holes")))   ; => (nil nil)
(entpos 5)                                       ; fails: Error: Invalid parameter.

; Blocks and polylines are made piece by piece, and can be given up.
(entmake '((0 . "BLOCK") (2 . "Bolt") (70 . 0) (10 1 1)))
(setq shank (line '(1 1) '(3 2)))
(entmake '((0 . "ENDBLK")))                      ; => "Bolt"
(types-from (tblobjname "BLOCK" "bolt"))         ; => ("BLOCK" "LINE")
(eq shank (cdr (assoc -2 (tblsearch "BLOCK" "Bolt"))))   ; => T
(setq insert (entmakex '((0 . "INSERT") (2 . "Bolt") (10 100 100) (41 . 2.0) (66 . 1))))
(entmake '((0 . "ATTRIB") (10 90 90) (40 . 1.0) (1 . "M8") (2 . "SIZE") (70 . 0)))
(eq insert (cdr (assoc -2 (entmake '((0 . "SEQEND"))))))   ; => T
(entmake '((0 . "POINT") (10 0 0) (67 . 1)))
(list (types-from insert) (field 410 (entlast)))   ; => (("INSERT" "ATTRIB" "SEQEND" "POINT") "Layout1")
(entmake '((0 . "POLYLINE") (66 . 1))) (entmake '((0 . "VERTEX") (10 0 0))) (entmake)
(entmake '((0 . "BLOCK") (2 . "Draft"))) (line '(0 0) '(1 1)) (entmake)
(entmake '((0 . "BLOCK") (2 . "Bolt"))) (line '(0 0) '(1 1)) (entmake)
(list (field 0 (entlast)) (tblsearch "BLOCK" "Draft") (types-from shank))   ; => ("POINT" nil ("LINE"))
(entmake '((0 . "BLOCK") (2 . "*U") (70 . 1))) (entmake '((0 . "ENDBLK")))   ; => "*U1"
(entmake '((0 . "BLOCK") (2 . "*U") (70 . 1))) (entmakex '((0 . "ENDBLK")))   ; => "*U2"
(entmakex '((0 . "ENDBLK")))                     ; => nil

; Picking.
; input: 101,100.5
(setq pick (entsel)) (list (eq insert (car pick)) (cadr pick))   ; => …(T (101.0 100.5 0.0))
; input: 500,500
(entsel "Which? ")                               ; => …nil
; input: u
(initget "Undo") (strcat (entsel))               ; => …"Undo"
; input: 90.5,90.5
(setq pick (nentsel)) (list (field 1 (car pick)) (length pick))   ; => …("M8" 2)
(setq pick (nentselp "unused" '(103 101)))
(list (eq shank (car pick)) (equal (list insert) (last pick)))   ; => (T T)
(caddr pick)   ; => ((2.0 0.0 0.0 98.0) (0.0 1.0 0.0 99.0) (0.0 0.0 1.0 0.0) (0.0 0.0 0.0 1.0))
(nentselp nil "prompt")                          ; fails: Error: Invalid parameter.
(nentselp '(1))                                  ; fails: Error: No 2D or 3D point list.
(entsel)                                         ; fails: …User break.

; A block that is defined again keeps its inserts.
(entmake '((0 . "BLOCK") (2 . "bolt") (10 0 0))) (entmake '((0 . "POINT") (10 0 0)))
(entmake '((0 . "ENDBLK")))                      ; => "Bolt"
(types-from (tblobjname "BLOCK" (field 2 insert)))   ; => ("BLOCK" "POINT")
(mapcar '(lambda (weight) (if (entmakex (list '(0 . "POINT") '(10 0 0) (cons 370 weight))) weight))
  '(-3 -2 -1 0 211 7 -4 212))                    ; => (-3 -2 -1 0 211 nil nil nil)
