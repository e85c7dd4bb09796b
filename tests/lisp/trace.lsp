(defun down (n s) (if (> n 0) (down (1- n) s) 'done))
(trace down)                    ; => DOWN
(down 1 "a")                    ; => Entering (DOWN 1 "a")¶Entering (DOWN 0 "a")¶Result: DONE¶Result: DONE¶DONE
(untrace down) (down 1 "a")     ; => DONE

(defun inner (x) (/ x 0))
(defun outer () (inner 1))
(vl-bt-on)
(outer)                         ; fails: Error: Division by zero.¶[BT] Call stack backtrace:¶[0] /¶[1] INNER¶[2] OUTER
(vl-catch-all-apply 'outer) (sqrt -1)   ; fails: …backtrace:¶[0] SQRT
(vl-bt-off) (outer)             ; fails: Error: Division by zero.
(vl-bt 1)                       ; => [BT] Call stack backtrace:¶[0] /¶nil

(settrace 8)
(outer)                         ; fails: >>>> (/ 1 0)¶<<<<¶(OUTER)¶Error: Division by zero.
(settrace 16)
(+ (1+ 1) (car 1))              ; fails: >>>> (1+ 1)¶>>>> (CAR 1)¶>>>> (+ 2)¶<<<<¶…
(settrace 32)
(+ 1 (* 2 3))                   ; => >>> (+ 1 (* 2 3))<<<¶>>> (* 2 3)<<<7
(settrace 96)
; input:
(settrace 160 0)                ; => >>> (SETTRACE 160 0)<T><<<160
(settrace 1)                    ; => >>> (SETTRACE 1)<W0s><<<<<<1>>>¶WorkQLisp: iStatus: 0 …
(+ 1 2)                         ; => WorkQLisp Start: (+ 1 2)<<<3>>>¶WorkQLisp: iStatus: 0 …
(settrace 0)
