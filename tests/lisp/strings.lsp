(list (strlen) (strlen "ab" "中") (strulen "äb") (strcat) (strcat "a" "b" nil "c"))   ; => (0 3 2 "" "ab")
(mapcar '(lambda (args) (apply 'substr (cons "hello" args))) '((2 3) (0 2) (9) (2 -1) (2 nil) (4 99)))
  ; => ("ell" "he" "" "" "ello" "lo")
(list (substru "a中b" 2 1) (strcase "äbß") (strcase "ÄB" t) (strcase "Ab" nil))   ; => ("中" "ÄBß" "äb" "AB")
(list (ascii "") (ascii "€") (chr 65) (chr 0) (chr 20013))   ; => (0 8364 "A" "" "中")
(list (vl-string-elt "ab" 1) (vl-string-elt "ab" 2) (vl-string-elt "ab" -1))   ; => (98 0 0)
(list (vl-string->list "") (vl-stringu->list "a中") (vl-list->string '(72 105 x 33)))   ; => (nil (97 20013) "Hi")
(list (vl-string-left-trim " x" " xax ") (vl-string-right-trim " x" " xax ") (vl-string-trim "a" "aa"))
  ; => ("ax " " xa" "")
(list (vl-string-search "lo" "hello") (vl-string-search "lo" "hello" 4) (vl-string-search "h" "hello" -3))   ; => (3 nil 0)
(list (vl-string-search "ab" "xxabab" 3) (vl-string-search "" "abc" 3) (vl-string-search "" "abc" 4)
      (vl-string-search "abcd" "abc") (vl-string-search "bc" "abc" 2) (vl-string-search "é" "aéé" 2))   ; => (4 3 nil nil nil 2)
(mapcar '(lambda (args) (apply 'vl-string-position (append '(108 "hello") (mapcar 'eval args)))) '(() (3) (nil t) (2 t) (9) (9 t)))
  ; => (2 3 3 2 nil nil)
(list (vl-string-mismatch "abcd" "abxd") (vl-string-mismatch "xab" "ab" 1) (vl-string-mismatch "ABC" "abc" 0 0 t)
      (vl-string-mismatch "ABC" "abc" 0 t) (vl-string-mismatch "a" "a" 9 9))   ; => (2 2 3 0 0)
(list (vl-string-subst "x" "l" "hello") (vl-string-subst "x" "l" "hello" 3) (vl-string-subst "x" "l" "hello" 99))
  ; => ("hexlo" "helxo" "hello")
(list (vl-string-translate "ab" "ba" "abc") (vl-string-translate "ab" "x" "ab"))   ; => ("bac" nil)
(translate "any context" "untranslated")        ; => "untranslated"
; Every code comes back as it went in, those of the code page's special bytes too.
(setq codes '(1 31 127 128 129 130 141 150 159 160 255 256 8211 8364 55296 65535) s (vl-list->string codes))
(list (equal (mapcar 'ascii (mapcar 'chr codes)) codes) (equal (vl-string->list s) codes) (equal (vl-stringu->list s) codes))
  ; => (T T T)
(list (strlen s) (vl-string->list (substr s 4 3)) (vl-string-position 150 s) (vl-string-elt s 8) (vl-string-search (chr 159) s))
  ; => (16 (128 129 130) 7 159 8)
(list (= (chr 150) (chr 8211)) (vl-string-mismatch (chr 150) (chr 8211)) (< (chr 8211) (chr 150)) (equal (chr 128) (chr 8364)))
  ; => (nil 0 nil nil)
(mapcar 'vl-string->list
        (list (vl-string-subst (chr 150) (chr 8211) (strcat (chr 8211) (chr 130)))
              (vl-string-translate (chr 8364) (chr 128) (strcat (chr 128) (chr 8364)))
              (vl-string-trim (chr 150) (strcat (chr 150) "a" (chr 8211) (chr 150)))
              (strcase (vl-list->string '(97 150 159 255))) (strcase (chr 138) t)
              (read (vl-prin1-to-string (strcat (chr 133) (chr 8230))))))
  ; => ((150 130) (128 128) (97 8211) (65 150 159 376) (138) (133 8230))
; An escape that a program spells out stands for its character, as it does in a file.
(list (strlen "\\U+0041") (vl-string->list (strcat "\\U+" "0096")) (strlen "\\U+00G1"))   ; => (1 (150) 7)
; Parts and joins of plain texts copy as they stand, in the cell or out of it, and those of other
; texts read as before: an escape that a join spells out stands for its character.
(list (substr "abcdefghij" 2 7) (substr "abcdefghij" 2 8) (strcat "abc" "defg") (strcat "abcd" "efgh")
      (vl-string-trim " " "  abcdefgh  ") (strlen (substr "abcdefghij" 3)) (strlen "abcdefg" ""))
  ; => ("bcdefgh" "bcdefghi" "abcdefg" "abcdefgh" "abcdefgh" 8 7)
(list (vl-string-subst "é" "l" "hello") (vl-string-subst "l" "é" "hé") (vl-string-translate "aa" "xy" "aba")
      (vl-string-translate "a" "é" "aba") (strcase "a\\b") (vl-string-trim "é" "éaé") (strcat "\\U+" "00" "E9"))
  ; => ("heélo" "hl" "xbx" "ébé" "A\\B" "a" "é")
; Parts and joins of other texts without escapes copy form by form too, but for a join that may
; spell one out. A part may be plain, and joins as such.
(list (substr "Tür\\Größe" 3 4) (vl-string-trim "T€" "€Tür€") (strcat "é" "\\" "€") (strcat "é\\U+00" "E9")
      (strcat (substr "Tür" 2 1) (substr "Tür" 1 1) (vl-string-left-trim "é" "éab")) (strlen (substr "a\\U+0041\\b" 2))
      (vl-string->list (strcat (vl-string-left-trim "é" "éab") "\\U+00" "41")) (vl-string->list (strcat (chr 8211) "\\"))
      (strcase "größe") (strcase "ÀÉ€" t) (vl-string-subst "€" "ü" "Tür\\x"))
  ; => ("r\\Gr" "ür" "é\\€" "éé" "üTab" 3 (97 98 65) (8211 92) "GRÖßE" "àé€" "T€r\\x")
; Plain texts compare by their code-page forms, and others as they read.
(list (= "A" (strcat "\\U+" "0041")) (equal "é" (strcat "\\U+00" "E9")) (member "ab" (list "x" (strcat "a" "b")))
      (= "ab" "abc") (eq "abcdefghij" (strcat "abcde" "fghij")) (/= "é" "e"))   ; => (T T ("ab") nil T T)
(setq s "x") (repeat 40 (setq s (strcat s s)))  ; fails: Error: No more HEAP.

; Sorting texts, and the printed form of a value.
(stringsort '("b" "A" "_" "" "C"))              ; => ("" "_" "A" "b" "C")
(acad_strlsort '("Ab" "b" "AB" "ab" "aB"))      ; => ("ab" "aB" "Ab" "AB" "b")
(mapcar 'stringsort '(nil ("a" 1) ("a" . "b"))) ; => (nil nil nil)
(symbtos '("a" 1))                              ; => "(\"a\" 1)"
(symbtos "a" 0)                                 ; fails: Error: Invalid parameter.
