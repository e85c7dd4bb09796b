; Draws a flange with its bolt holes, and counts what a drill will have to do.
;
;   vylisp examples/flange.lsp -o flange.dxf

(defun layer (name colour)
  (tblmake (list '(0 . "LAYER") (cons 2 name) (cons 62 colour))))

(defun circle (layer-name centre radius)
  (entmake (list '(0 . "CIRCLE") (cons 8 layer-name) (cons 10 centre) (cons 40 radius))))

(defun centre-line (centre direction reach)
  (entmake (list '(0 . "LINE") '(8 . "Centres")
                 (cons 10 (polar centre direction (- reach)))
                 (cons 11 (polar centre direction reach)))))

(defun flange (centre outer bore bolts / turn)
  (circle "Outline" centre outer)
  (circle "Outline" centre bore)
  (centre-line centre 0 (* outer 1.1))
  (centre-line centre (/ pi 2) (* outer 1.1))
  (setq turn (/ pi bolts))
  (repeat bolts
    (circle "Holes" (polar centre turn (/ (+ outer bore) 2.0)) 7)
    (setq turn (+ turn (/ (* 2 pi) bolts)))))

(mapcar 'layer '("Outline" "Centres" "Holes") '(7 1 4))
(flange '(0 0) 100 55 8)

(setq note (strcat (itoa (sslength (ssget "X" '((0 . "CIRCLE") (8 . "Holes"))))) " holes to drill"))
(entmake (list '(0 . "TEXT") '(10 -60 -130) '(40 . 8) (cons 1 note)))
(princ note)
