; Types and events.
(list (length (vlr-types)) (car (vlr-types)) (last (vlr-types)))
  ; => (19 ":VLR-AcDb-Reactor" ":VLR-XREF-Reactor")
(vlr-reaction-name :vlr-lisp-reactor)   ; => (":vlr-lispWillStart" ":vlr-lispEnded" ":vlr-lispCancelled")
(last (vlr-reaction-name ":vlr-acdb-REACTOR"))   ; => ":vlr-objectUnErased"
(mapcar '(lambda (type) (length (vlr-reaction-name type))) (vlr-types))
  ; => (7 5 8 6 8 6 23 5 2 3 2 2 13 2 2 7 7 2 16)
(mapcar 'vlr-reaction-name (list "VLR-Lisp-Reactor" ":VLR-Lisp-Reactor " :vlr-modified))   ; => (nil nil nil)

; Making one. What is no usable reaction is passed over.
(vlr-reactors)   ; => nil
(setq r (vlr-command-reactor "data"
  '((:vlr-commandEnded . ended) (":VLR-COMMANDWILLSTART" . "started") (:vlr-nothing . f)
    (:vlr-beginSave . f) (:vlr-commandFailed f) "text" (:vlr-commandCancelled . 5))))
  ; => #<:VLR-Command-Reactor>
(vlr-reactions r)   ; => ((":vlr-commandWillStart" . "started") (":vlr-commandEnded" . "ENDED"))
(list (vlr-type r) (vlr-data r) (vlr-added-p r) (vlr-pers-p r) (vlr-notification r))
  ; => (":VLR-Command-Reactor" "data" T nil "ACTIVE-DOCUMENT-ONLY")
(vlr-reaction-set r :vlr-commandEnded 'other)   ; => OTHER
(vlr-reaction-set r :vlr-beginSave 'other)      ; => OTHER
(vlr-reaction-set r ":vlr-nothing" 'other)      ; => nil
(vlr-reactions r)   ; => ((":vlr-commandWillStart" . "started") (":vlr-commandEnded" . "OTHER"))
(vlr-type 5)        ; fails: Error: Invalid parameter.

; A name that is not one symbol would be code.
(setq s (vlr-mouse-reactor nil '((:vlr-beginRightClick . "progn (setq x 1)"))))
(mapcar '(lambda (name) (vlr-reaction-set s :vlr-beginRightClick name))
  '("" "a b" "(f)" "f)(g" "f'x" "f;" "f\"" "f\n" "f\e" ".f" "12" "1.5" "nil"))
  ; => (nil nil nil nil nil nil nil nil nil nil nil nil nil)
(length (vlr-reactions s))   ; => 0

; Identity.
(setq twin (vlr-command-reactor))
(list (eq r r) (= r r) (equal (list r) (list r)) (/= r r))               ; => (T T T nil)
(list (eq r twin) (= r twin) (equal (list r) (list twin)) (/= r twin))   ; => (nil nil nil T)

; Data is flat.
(setq five 5)
(mapcar '(lambda (data) (vlr-data-set r data))
  '(T nil 2.5 five unbound ("one") (1 nil 2) (1 . 2) ((1 2) 3)))
  ; => (T nil 2.5 5 nil "one" (1 nil 2) (1 2) (nil 3))
(vlr-data-set r (list :vlax-true :vlax-null s car))   ; => ( :vlax-true nil nil nil)
(vlr-data twin)   ; => nil

; Adding and removing.
(list (vlr-add r) (eq r (vlr-remove r)) (vlr-remove r) (vlr-added-p r))   ; => (nil T nil nil)
(vlr-reactors)
  ; => ((":VLR-Command-Reactor"  #<:VLR-Command-Reactor>  #<:VLR-Command-Reactor>) (":VLR-Mouse-Reactor"  #<:VLR-Mouse-Reactor>))
(list (vlr-reactors :vlr-dwg-reactor) (vlr-reactors "unknown"))   ; => (nil nil)
(equal (vlr-remove-all :vlr-command-reactor) (list (list :vlr-command-reactor twin)))   ; => T
(vlr-remove-all)   ; => ((":VLR-Mouse-Reactor"  #<:VLR-Mouse-Reactor>))
(vlr-remove-all)   ; => nil
(list (eq r (vlr-add r)) (vlr-added-p r))   ; => (T T)

; Scope and persistence.
(vlr-notification (vlr-set-notification r 'all-documents))            ; => "ALL-DOCUMENTS"
(list (vlr-set-notification r "some") (vlr-notification r))           ; => (nil "ALL-DOCUMENTS")
(vlr-notification (vlr-set-notification r "active-document-only"))    ; => "ACTIVE-DOCUMENT-ONLY"
(list (vlr-pers-list) (eq s (vlr-pers-p (vlr-pers s))))               ; => (nil T)
(vlr-pers-list)   ; => ((":VLR-Mouse-Reactor"  #<:VLR-Mouse-Reactor>))
(list (vlr-pers-p (vlr-pers-release s)) (vlr-pers-list))              ; => (nil nil)

; Outside a reaction.
(list (vlr-current-reactor) (vlr-current-reaction-name) (vlr-current-parameters) (vlr-current-object))
  ; => (nil nil nil nil)
(vlr-trace-reaction r nil)   ; => nil
(vlr-beep-reaction r nil)    ; => nil
