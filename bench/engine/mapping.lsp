; Calling function values through mapcar, apply and their kin: lambdas, quoted lambdas and names.
(defun square (x) (* x x))
(defun run (rounds / i items sum)
  (setq i 0)
  (repeat 100 (setq items (cons i items) i (1+ i)))
  (setq sum 0)
  (repeat rounds
    (setq sum (rem (+ sum
                      (apply '+ (mapcar 'square items))
                      (apply '+ (mapcar '(lambda (x y) (- y x)) (cdr items) items))
                      (apply 'max (mapcar (function (lambda (x) (rem (* x 7) 101))) items))
                      (length (vl-remove-if '(lambda (x) (= 0 (rem x 3))) items))
                      (car (vl-member-if '(lambda (x) (< x 50)) items)))
                   1000003)))
  sum)
(princ (run 12000))
