; A label that follows its circle. The reactor is saved with the drawing, so the label goes on
; following whenever this file is loaded:
;
;   ./run examples/area_label.lsp -e '(label-circle 10.0)' -o plan.dxf
;   ./run -d plan.dxf examples/area_label.lsp -e '(resize (entnext) 20.0)'

(defun update-label (circle reactor parameters / label)
  (setq label (vlr-data reactor))
  (vla-put-textstring label (strcat "Area " (rtos (vla-get-area circle) 2 1)))
  (princ (strcat "The label reads: " (vla-get-textstring label) "\n")))

(defun label-circle (radius / circle label reactor)
  (setq circle (vlax-ename->vla-object
                 (entmakex (list '(0 . "CIRCLE") '(10 0.0 0.0 0.0) (cons 40 radius))))
        label (vlax-ename->vla-object
                (entmakex '((0 . "TEXT") (10 0.0 0.0 0.0) (40 . 2.5) (1 . "Area"))))
        reactor (vlr-object-reactor (list circle) label '((:vlr-modified . update-label))))
  (update-label circle (vlr-pers reactor) nil)
  (princ))

(defun resize (circle radius)
  (vla-put-radius (vlax-ename->vla-object circle) radius)
  (princ))
