; Walks model space, and says how many objects of each kind it has and how much room they take:
;
;   ./run -d plan.dxf examples/inventory.lsp -e '(inventory)'

(defun tally (name counts / entry)
  (if (setq entry (assoc name counts))
    (subst (cons name (1+ (cdr entry))) entry counts)
    (append counts (list (cons name 1)))))

; The corners of an object, or nil when its shape is not known.
(defun corners (object / low high)
  (if (not (vl-catch-all-error-p (vl-catch-all-apply 'vla-GetBoundingBox (list object 'low 'high))))
    (mapcar 'vlax-safearray->list (list low high))))

(defun inventory (/ object counts points)
  (vlax-for object (vla-get-ModelSpace (vla-get-ActiveDocument (vlax-get-acad-object)))
    (setq counts (tally (vla-get-ObjectName object) counts)
          points (append (corners object) points)))
  (foreach entry counts
    (princ (strcat (itoa (cdr entry)) " x " (car entry) "\n")))
  (if points
    (foreach item (list "from " (apply 'mapcar (cons 'min points))
                        " to " (apply 'mapcar (cons 'max points)))
      (princ item))
    (princ "Nothing to measure."))
  (princ))
