(setq key "HKEY_CURRENT_USER\\Software\\Demo")
(list (vl-registry-write key "Name/Ä" "a, b") (vl-registry-write key "Count" -7) (vl-registry-write key "")
      (vl-registry-write (strcat key "\\Sub") "x" "1"))   ; => ("a, b" -7 "" "1")
(list (vl-registry-read key "Name/Ä") (vl-registry-read (strcase key) "COUNT") (vl-registry-read key) (vl-registry-read key "x"))
  ; => ("a, b" -7 "" nil)
(list (vl-registry-descendents key) (vl-registry-descendents key "values"))   ; => (("Sub") ("" "Count" "Name/Ä"))
(list (vl-registry-delete key "count") (vl-registry-delete key "count") (vl-registry-delete key))   ; => (T nil nil)
(list (vl-registry-delete (strcat key "\\Sub")) (vl-registry-delete key) (vl-registry-read key))   ; => (T T nil)

(list (getenv "VYLISP_DEMO") (setenv "VYLISP_DEMO" "größe") (getenv "VYLISP_DEMO") (setenv "a=b" "c"))
  ; => (nil "größe" "größe" nil)
(mapcar 'car (getenv))
  ; => ("CADSYS" "CADCFG" "CADFONT" "CADMNU" "CADSUP" "CADTMP" "CADHLP" "CADDWG" "CADCMD" "CADDLG" "CADKEY")
(last (getenv))                         ; => ("CADKEY" . "/…/vylisp/alias.xml")
(getenv "a" "b")                        ; fails: Error: Invalid parameter.
(setq f (open "app.ini" "w")) (princ "[Look]\nColour=red\n" f) (close f)
(getenv "Colour" "Look" "app.ini")      ; => "red"
