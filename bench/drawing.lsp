; Makes many lines, selects them with a filter and reads each. The time of every step should grow
; in proportion to their number:
;
;   vylisp bench/drawing.lsp
;   vylisp -e "(setq *lines* 400000)" bench/drawing.lsp

(defun timed (what step / start)
  (setq start (getvar "MILLISECS"))
  (step)
  (princ (strcat what ": " (itoa (- (getvar "MILLISECS") start)) " ms\n")))

(defun make-lines (/ i)
  (setq i 0)
  (repeat *lines*
    (entmake (list '(0 . "LINE") (cons 8 (strcat "Row" (itoa (rem i 10))))
                   (list 10 i 0) (list 11 i 1)))
    (setq i (1+ i))))

(defun select-lines ()
  (setq *selected* (ssget "X" '((0 . "LINE") (8 . "Row#") (-4 . ">=,*") (10 0 0)))))

(defun read-lines (/ i data)
  (setq i 0 *found* 0)
  (repeat (sslength *selected*)
    (setq data (entget (ssname *selected* i)))
    (if (and (= i (cadr (assoc 10 data))) (eq (cdar data) (handent (cdr (assoc 5 data)))))
      (setq *found* (1+ *found*)))
    (setq i (1+ i))))

(or *lines* (setq *lines* 200000))
(timed "make" make-lines)
(timed "select" select-lines)
(timed "read" read-lines)
(princ (strcat (itoa *found*) " lines found again\n"))
