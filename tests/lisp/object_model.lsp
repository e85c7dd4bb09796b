; The console's automation objects, through the functions that its type library yields.

(vl-load-com)
(setq app (vlax-get-acad-object) doc (vla-get-ActiveDocument app) space (vla-get-ModelSpace doc))
  ; => #<VLA-OBJECT IVyModelSpace …>
(list (eq doc (vla-Item (vla-get-Documents app) (vla-get-Name doc))) (/= doc app)
  (equal app (vlax-get-object "vylisp.application")) (= app (vlax-create-object "VyLISP.Application")))
  ; => (T T T T)
(list (vlax-get-object "No.Such") (vlax-create-object "No.Such") (vlax-get-or-create-object "No.Such"))
  ; => (nil nil nil)

; Objects are views of the drawing.
(setq line (vla-AddLine space (vlax-3d-point 0 0) (vlax-3d-point 3 4))
  circle (vlax-invoke space 'AddCircle '(10 0 0) 2)
  text (vlax-invoke-method space "addtext" "abc" '(0.0 5.0) 1.5)
  name (vlax-vla-object->ename line))
(list (vla-get-Length line) (vla-get-Area circle) (vla-get-TextString text))  ; => (5.0 12.56637061 "abc")
(list (vlax-get line 'EndPoint) (vla-get-EndPoint line))     ; => ((3.0 4.0 0.0) #<variant 8197 ...>)
(vlax-put line 'EndPoint '(6 8 0)) (assoc 11 (entget name))  ; => (11 6.0 8.0 0.0)
(vlax-put-property line 'EndPoint '(6 8 0))     ; fails: Lisp value has no force conversion to VARIANT with this type.
(entmod (subst '(10 3.0 4.0 0.0) (assoc 10 (entget name)) (entget name))) (vla-get-Length line)  ; => 5.0
(list (eq line (vlax-ename->vla-object name)) (eq line (vla-Item space 0))
  (= (vla-get-Handle line) (cdr (assoc 5 (entget name)))))   ; => (T T T)
(vlax-put-property circle 'Radius 3) (vlax-put-property circle "center" (vlax-3d-point 10 0))
(list (vlax-get-property circle 'Radius) (vlax-get-property 'circle "Center"))  ; => (3.0 #<variant 8197 ...>)
(vla-put-Radius circle 2)
(vla-put-Radius circle -1)                      ; fails: Error VyLISP: group 40 is out of range.
(vla-put-Radius circle "big")                   ; fails: Error: Type mismatch.
(vla-put-Radius circle)                         ; fails: Error: Missing parameter for function.
(vla-put-Area circle 1)                         ; fails: Error: No function.
(vlax-put circle 'Area 1)                       ; fails: Error: Member not found.
(vla-Move circle '(0 0))                        ; fails: Error: Invalid number of parameters.
(vla-get-Radius line)                           ; fails: "Error: Unknown name."¶Error: Unknown name.
(vlax-invoke line 'Fly)                         ; fails: Error Unknown name: FLY.
(vla-get-Radius 'name)                          ; fails: Error: Invalid parameter.

(setq layers (vla-get-Layers doc) walls (vla-Add layers "Walls"))
(vla-put-Color walls acRed) (vla-put-Layer line "WALLS") (vla-put-Name walls "Fences")
(list (vla-get-Layer line) (vla-get-Color line) (vla-get-Color (vla-Item layers "fences")))  ; => ("Fences" 256 1)
(vla-put-Layer line "Roof")                     ; fails: Error VyLISP: there is no such layer.
(vla-Delete walls)                              ; fails: Error VyLISP: the object is in use.
(vla-Item layers 2)                             ; fails: Error VyLISP: there is no such item.

; Out-parameters, and geometry in the coordinates of the world.
(defun box (object / low high)
  (vla-GetBoundingBox object 'low 'high)
  (mapcar '(lambda (corner) (mapcar '(lambda (x) (fix (+ (* x 10) (if (minusp x) -0.5 0.5))))
    (vlax-safearray->list corner))) (list low high)))
(defun make (groups) (entmake groups) (vlax-ename->vla-object (entlast)))
(vla-Move circle '(0 0 0) '(1 2 3)) (box circle)             ; => ((90 0 30) (130 40 30))
(box text)                                                   ; => ((0 50 0) (45 65 0))
(box (make (list '(0 . "ARC") '(10 0 0 0) '(40 . 1) (cons 50 (* 1.5 pi)) (cons 51 (* 0.5 pi)))))
  ; => ((0 -10 0) (10 10 0))
(setq outline (make '((0 . "LWPOLYLINE") (10 0 0) (42 . -1) (10 2 0) (42 . 1))))
(vla-Move outline '(0 0 0) '(1 0 2)) (box outline)           ; => ((10 0 20) (30 10 20))
(setq mirrored (make '((0 . "CIRCLE") (10 1 2 3) (40 . 1) (210 0 0 -1))))
(vla-Move mirrored '(0 0) '(5 0)) (vlax-get mirrored 'Center)  ; => (4.0 2.0 -3.0)
(vlax-put mirrored 'Center '(1 1 1)) (assoc 10 (entget (entlast)))  ; => (10 -1.0 1.0 -1.0)

; Collections
(vlax-for each space (setq seen (cons each seen)) (length seen))    ; => 6
(list each (eq (last seen) line))                                   ; => (nil T)
(vlax-for each space (vla-get-Length each))                         ; fails: …Unknown name.
(eq each circle)                                                    ; => T
(eq space (vlax-map-collection space '(lambda (x) (vla-put-Color x acBlue))))  ; => T
(vla-get-Color text)                                                ; => 5
(vlax-map-collection 5 'print)                  ; fails: Error: Invalid parameter.

; A selection set crosses as a named set of the document, which the next conversion makes anew.
(setq circles (ssget "X" '((0 . "CIRCLE"))))
(setq picked (variant-value (vlax-make-variant circles)))
(list (vla-get-Name picked) (vla-get-Count picked))                 ; => ("VyLISP_ArgSet" 2)
(vla-AddItems picked (list line circle)) (vla-get-Count picked)     ; => 3
(vla-AddItems picked (list text walls))         ; fails: Error: The parameter is incorrect.
(mapcar 'vlax-variant-type (list (vlax-make-variant circles) (vlax-make-variant (ssget "X"))))
  ; => (9 9)
(setq again (variant-value (vlax-make-variant circles)))
(list (vlax-object-released-p picked) (vla-get-Count again) (vla-get-Count (vla-get-SelectionSets doc)))
  ; => (T 2 1)
(vla-Delete again) (list (vlax-object-released-p again) (vla-get-Count (vla-get-SelectionSets doc)))  ; => (T 0)

; Questions about an object
(list (vlax-property-available-p circle 'Area) (vlax-property-available-p circle 'Area T)
  (vlax-property-available-p circle "radius" T) (vlax-property-available-p circle 'Move)
  (vlax-method-applicable-p circle 'Area) (vlax-method-applicable-p circle 'Fly)
  (vlax-typeinfo-available-p circle))           ; => (T nil T nil T nil T)
(vlax-dump-object text T)
  ; => ; IVyText: A line of text¶; Property values:¶;   Color = 5¶…;   TextString = "abc"¶; Methods supported:¶¶;   Delete(0)¶;   GetBoundingBox(2)¶;   Move(2)¶T
(vlax-dump-object line)                         ; => …;   StartPoint = (3.0 4.0 0.0)¶T
(vlax-erased-p app)                             ; fails: Error: Function applicable on drawing entity only.

; Erased and released objects
(defun state (object) (list (vlax-erased-p object) (vlax-read-enabled-p object) (vlax-write-enabled-p object)))
(list (state line) (vla-Delete line) (state line) (vlax-write-enabled-p name))  ; => ((nil T T) nil (T nil nil) nil)
(list (entget name) (vlax-vla-object->ename line) (vlax-ename->vla-object name))  ; => (nil nil nil)
(vla-get-Length line)                           ; fails: Error VyLISP: the object is erased.
(setq seen nil twin text) (list (vlax-release-object text) text (vlax-object-released-p text))  ; => (1 nil T)
(vla-get-TextString twin)                       ; => "abc"
(vla-get-TextString text)                       ; fails: Error: null interface pointer: #<VLA-OBJECT 00000000>
(vlax-release-object text)                      ; fails: Error: null interface pointer: #<VLA-OBJECT 00000000>
(vlax-release-object (car '(1)))                ; fails: Error: Invalid parameter.
(vlax-release-object app) (vlax-release-object (vlax-get-acad-object))
(vla-get-Count (vla-get-Documents (vlax-get-acad-object)))          ; => 1

(list (vlax-product-key) (vlax-add-cmd "go" 'box) (vlax-remove-cmd "go") (xdroom name))
  ; => ("\\HKEY_CURRENT_USER\\SOFTWARE\\VyLISP\\Console" 0 0 16383)
(list (xdsize '(-3 ("A" (1000 . "ab") (1040 . 1.0)))) (xdsize '(("A_LONG_NAME" (1000 . "ab") (1040 . 1.0))))
  (xdsize '(-3 ("A" (8 . "0")))))               ; => (19 19 nil)
(xdsize '(1 2))                                 ; fails: Error: Invalid parameter.
