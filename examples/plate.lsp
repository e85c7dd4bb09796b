; A dialog with a list, checked input and a preview that follows every change.
;
;   ./run examples/plate.lsp

(setq materials '("Aluminium" "Brass" "Copper" "Mild steel" "Stainless steel" "Titanium"))

(defun tile-number (key) (atoi (get_tile key)))

; Corner i of a regular polygon around a point of the image.
(defun corner (x y radius corners i / turn)
  (setq turn (* pi (/ (1+ (* 2.0 i)) corners)))
  (list (fix (+ x 0.5 (* radius (cos turn)))) (fix (+ y 0.5 (* radius (sin turn))))))

(defun draw-polygon (x y radius corners colour / i from to)
  (setq i 0)
  (repeat corners
    (setq from (corner x y radius corners i)
          i (1+ i)
          to (corner x y radius corners i))
    (vector_image (car from) (cadr from) (car to) (cadr to) colour)))

(defun draw-hole (x y radius)
  (draw-polygon x y radius (if (= (get_tile "shape") "round") 24 4) 7)
  (if (= (get_tile "marks") "1")
    (progn (vector_image (- x 4) y (+ x 4) y 2)
           (vector_image x (- y 4) x (+ y 4) 2))))

(defun draw-preview (/ across down scale width height left pitch x)
  (setq across (dimx_tile "preview")
        down (dimy_tile "preview")
        scale (min (/ (- across 20.0) (tile-number "width")) (/ (- down 20.0) (tile-number "height")))
        width (fix (* scale (tile-number "width")))
        height (fix (* scale (tile-number "height")))
        left (/ (- across width) 2)
        pitch (/ width (float (tile-number "holes")))
        x (+ left (/ pitch 2)))
  (start_image "preview")
  (fill_image 0 0 across down -2)
  (fill_image left (/ (- down height) 2) width height 155)
  (repeat (tile-number "holes")
    (draw-hole (fix x) (/ down 2) (* 0.3 (min pitch height)))
    (setq x (+ x pitch)))
  (end_image))

; Shows what is wrong, or else the plate. True when all is well.
(defun check (/ good)
  (setq good (and (> (tile-number "width") 0) (> (tile-number "height") 0)))
  (set_tile "error" (if good "" "The width and the height must be greater than 0."))
  (if good (draw-preview))
  good)

(defun accept ()
  (setq order (strcat (nth (tile-number "material") materials) ", "
                      (nth (tile-number "gauge") '("2" "3" "5")) " mm, "
                      (get_tile "width") " x " (get_tile "height") ", "
                      (get_tile "holes") " " (get_tile "shape") " holes"))
  (done_dialog 1))

(defun plate (/ file order)
  (setq file (load_dialog "plate"))
  (if (new_dialog "plate" file "(check)")
    (progn
      (start_list "material")
      (mapcar 'add_list materials)
      (end_list)
      (set_tile "material" "3")
      (action_tile "accept" "(if (check) (accept))")
      (check)
      (write-line (if (= (start_dialog) 1) order "Cancelled."))))
  (unload_dialog file))

(plate)
