; A bad answer is asked for again.
; input: x
; input: 1.5
; input: 70000
(getint "N: ")             ; => N:¶Requires an integer.¶N:¶Requires an integer.¶N:¶70000
(getvar "LASTPROMPT")      ; => "N: "
; input:
(getreal)                  ; => nil
(getreal)                  ; fails: User break.

; The options hold for one request.
; input:
; input: 0
; input: -1
; input: 2.5
; input: -1
(progn (initget 7) (list (getreal) (getreal)))
  ; => Requires a number.¶The value must not be zero.¶The value must not be negative.¶(2.5 -1.0)
(initget 1 2)              ; fails: Error: Invalid parameter.
(initget "a" "b")          ; fails: Error: Invalid parameter.

; Keywords.
(defun keyword () (initget "Yes eXit LType LAYER,LA" 1) (getkword))
; input: y
; input: X
; input: exit
; input: lty
; input: l
; input: lay
(repeat 5 (setq answers (cons (keyword) answers)))  ; => Requires one of the keywords.¶(LAYER LType eXit eXit Yes)
; input: j
; input: _n
(mapcar '(lambda (_) (initget "Ja Nein _Yes No") (getpoint)) '(1 2))  ; => ("Yes" "No")
; input: anything
(progn (initget 128) (getint))  ; => "anything"

; Points, distances and angles.
(setvar "ELEVATION" 3)
; input: 1
; input: 1,2
(getpoint "To: " '(0 0))   ; => To:¶Requires a point.¶To:¶(1.0 2.0 3.0)
(setvar "ELEVATION" 0)
; input: 4,5,6
(list (getcorner '(0 0)) (getvar "LASTPOINT"))  ; => ((4.0 5.0 6.0) (4.0 5.0 6.0))
(getpoint '(0 0) '(1 1))       ; fails: Error: Invalid parameter.
(getpoint '(0 0) "x" '(1 1))   ; fails: Error: Too many parameters.
(getcorner '(a b))             ; fails: Error: No 2D or 3D point list.
(getdist "x" nil)              ; fails: Error: Invalid parameter.
; input: 3,4,12
; input: 3,4,12
; input: 1 1/2
(list (getdist '(0 0)) (progn (initget 64) (getdist "" '(0 0))) (getdist '("a" "b" "c")))  ; => (13.0 5.0 1.5)
; input: 1,1
; input: 4,5
(getdist)                  ; => Second point:¶5.0
(setvar "ANGBASE" (/ pi 2))
(setvar "ANGDIR" 1)
; input: 90
; input: 90
; input: -1,0
; input: N
(mapcar 'angtos (list (getangle) (getorient) (getangle '(0 0)) (getorient)))  ; => ("270" "0" "90" "90")

; Picking an entity. The error number tells an empty answer from a pick that hits nothing.
(setq round (entmakex '((0 . "CIRCLE") (10 0 0) (40 . 1.0))))
(setvar "ERRNO" 0)
; input: 0.5,0
; input:
; input: 5,5
; input:
; input: 5,5
(mapcar '(lambda (pick) (list (car (apply pick nil)) (getvar "ERRNO")))
  '(entsel entsel entsel nentsel nentsel))
  ; => …((<EName: …> 0) (nil 52) (nil 7) (nil 52) (nil 7))
(entdel round)

; Texts and keys.
; input: one two
; input: one two
; input: one two
; input:
(list (getstring) (getstring t "") (getstring "" t) (getstring))  ; => ("one" "one two" "one two" "")
; input: a
; input: 1,2
(list (grread) (grread t 1 2) (grread))  ; => ((2 97) (2 13) (3 (1.0 2.0 0.0)))

; Files.
(setvar "FILEDIA" 0)
(foreach name '("./a.txt" "./b.txt") (close (open name "w")))
; input: missing
; input: a
(getfiled "File" "" "txt" 0)       ; => File:¶No such file or folder.¶File:¶"/…/a.txt"
; input:
(getfiled "File" "new" "txt" 1)    ; => File <new>:¶"/…/new.txt"
; input: a;b.txt
(getfiled "Files" "" "txt" 256)    ; => Files:¶("/…/a.txt" "/…/b.txt")
; input: /
(getfiled "Folder" "" "" 512)      ; => Folder:¶"/"
(list (getfiled "" "" "" 0) (getfiled "" "" "" 512))  ; => …(nil nil)
