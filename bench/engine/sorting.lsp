; Sorting points with a predicate.
(defun before (a b)
  (if (= (car a) (car b)) (< (cadr a) (cadr b)) (< (car a) (car b))))
(defun run (rounds / i k points sum)
  (setq sum 0)
  (repeat rounds
    (setq i 0 points nil)
    (repeat 200
      (setq points (cons (list (rem (* i 37) 101) (rem (* (+ i rounds) 11) 17)) points) i (1+ i)))
    (setq k 0)
    (foreach p (vl-sort points 'before)
      (setq sum (rem (+ sum (* k (car p)) (cadr p)) 1000003) k (1+ k)))
    (setq k 0)
    (foreach p (vl-sort points '(lambda (a b) (> (cadr a) (cadr b))))
      (setq sum (rem (+ sum (* k (cadr p))) 1000003) k (1+ k))))
  sum)
(princ (run 1000))
