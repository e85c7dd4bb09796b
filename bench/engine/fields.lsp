; Cutting lines of text at their commas, and trimming, testing and joining the fields again.
(defun fields (line / found at)
  (while (setq at (vl-string-position 44 line))
    (setq found (cons (vl-string-trim " " (substr line 1 at)) found)
          line (substr line (+ at 2))))
  (reverse (cons (vl-string-trim " " line) found)))

(defun run (n / i sum parts joined)
  (setq i 0 sum 0)
  (repeat n
    (setq parts (fields (strcase (strcat "  wall" (itoa (rem i 97)) " , " (itoa i) " ,door, "
                                         (itoa (rem (* i 7) 1000)) ",  end ")))
          joined (car parts))
    (foreach part (cdr parts) (setq joined (strcat joined ";" part)))
    (setq sum (rem (+ sum (strlen joined) (length (member "DOOR" parts)) (ascii (last parts)))
                   1000003)
          i (1+ i)))
  sum)
(princ (run 200000))
