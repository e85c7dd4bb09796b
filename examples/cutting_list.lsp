; Plans how to cut pieces from stock bars: the longest piece first, into the first bar it fits.

(defun sum (numbers) (apply '+ numbers))

(defun longest-first (pieces)
  ; vl-sort drops equal integers, so sort the positions instead.
  (mapcar '(lambda (i) (nth i pieces)) (vl-sort-i pieces '>)))

(defun place (piece bars stock)
  (cond ((null bars) (list (list piece)))
        ((<= (+ piece (sum (car bars))) stock) (cons (append (car bars) (list piece)) (cdr bars)))
        (t (cons (car bars) (place piece (cdr bars) stock)))))

(defun cutting-list (pieces stock / bars total)
  (foreach piece (longest-first pieces) (setq bars (place piece bars stock)))
  (foreach bar bars
    (princ bar)
    (princ (strcat " leaves " (itoa (- stock (sum bar))) " mm\n")))
  (setq total (* stock (length bars)))
  (foreach part (list (length bars) " bars of " stock " mm, "
                      (/ (/ (* 1000 (- total (sum pieces))) total) 10.0) " % waste\n")
    (princ part)))

(cutting-list '(2400 2400 1800 1800 1800 3100 3100 900 900 1250 1250 650 650) 6000)
