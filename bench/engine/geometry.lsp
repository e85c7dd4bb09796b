; Recursion and calls through many small functions, the way drawing programs are written.
(defun px (p) (car p))
(defun py (p) (cadr p))
(defun vsub (a b) (list (- (px a) (px b)) (- (py a) (py b))))
(defun dot (a b) (+ (* (px a) (px b)) (* (py a) (py b))))
(defun dist2 (a b / d) (setq d (vsub a b)) (dot d d))
(defun nearest (p points best / d)
  (if (null points)
    best
    (progn
      (setq d (dist2 p (car points)))
      (nearest p (cdr points) (if (or (null best) (< d best)) d best)))))
(defun run (rounds / i points sum)
  (setq i 0 points nil)
  (repeat 40 (setq points (cons (list (rem (* i 37) 101) (rem (* i 53) 97)) points) i (1+ i)))
  (setq i 0 sum 0)
  (repeat rounds
    (setq sum (rem (+ sum (nearest (list (rem i 103) (rem (* i 7) 89)) points nil)) 1000003)
          i (1+ i)))
  sum)
(princ (run 8000))
