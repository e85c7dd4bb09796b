; Measures a parcel from a file of its corners, one "name,x,y" a line:
;
;   ./run examples/survey.lsp -e '(survey "/path/to/points.csv")'

(defun split (text / comma)
  (if (setq comma (vl-string-search "," text))
    (cons (substr text 1 comma) (split (substr text (+ comma 2))))
    (list text)))

(defun read-corners (file / line corners)
  (while (setq line (read-line file))
    (setq corners (cons (mapcar 'read (cdr (split line))) corners)))
  (close file)
  (reverse corners))

(defun sum-over-sides (measure corners)
  (apply '+ (mapcar measure corners (append (cdr corners) (list (car corners))))))

(defun side-length (a b)
  (sqrt (apply '+ (mapcar '(lambda (d) (* d d)) (mapcar '- a b)))))

(defun swept-area (a b)
  (/ (- (* (car a) (cadr b)) (* (cadr a) (car b))) 2.0))

(defun survey (path / file corners)
  (cond ((not (setq file (open path "r"))) (princ (strcat "Cannot open " path)))
        ((setq corners (read-corners file))
         (foreach part (list (length corners) " points, perimeter " (sum-over-sides 'side-length corners)
                             ", area " (abs (sum-over-sides 'swept-area corners)))
           (princ part))))
  (princ))
