(setq f (open "notes.txt" "W")) (write-line "ä€中" f) (write-char 65 f) (print '(1 "b") f) (close f)   ; => nil
(close f)                               ; => nil
(princ "late" f)                        ; fails: Error: Cannot write to disk.
(setq f (open "notes.txt" "a")) (princ "end" f) (setq f nil)
(setq f (open "notes.txt" "r")) (list (read-line f) (read-char f) (read-char f) (read-line f) (read-line f) (read-char f))
  ; => ("ä€中" 65 10 "(1 \"b\") end" nil nil)
(princ "x" f)                           ; fails: Read Error.
(setq codes '(97 128 129 150 159 160 8211 8364 1000 65535 98) f (open "codes.txt" "w"))
(write-line (vl-list->string codes) f) (write-char 150 f) (close f)
(setq f (open "codes.txt" "r")) (list (equal (vl-string->list (read-line f)) codes) (vl-string->list (read-line f)))
  ; => (T (150))
(close f)
(close f) (read-line f)                 ; fails: Error: Loading program.
(list (open "missing.txt" "r") (open "" "w") (open "no/folder.txt" "w") (open "." "r"))   ; => (nil nil nil nil)
; input: typed text
; input: yes
(list (read-line) (read-char))          ; => ("typed text" 121)

; A full disk is a failure, also for a file that is merely dropped.
(setq f (open "/dev/full" "w")) (princ "x" f) (close f)     ; fails: Error: Closing file.
(setq f (open "/dev/full" "w")) (repeat 99999 (princ "x" f))   ; fails: Read Error.
(setq f nil)                            ; fails: …Error: Closing file.

(defun write (name lines / f) (setq f (open name "w")) (foreach line lines (write-line line f)) (close f))
(write "good.lsp" '("; a comment" "(setq loaded 1)" "(list loaded" "2)"))
(write "bad.lsp" '("(setq before 1)" "" "  (/ 1 0) (setq after 1)"))
(write "open.lsp" '("(list 1"))
(list (load "good") (load "good.lsp" (car 1)))   ; => ((1 2) (1 2))
(load "bad")                            ; fails: Error loading file: bad. Line: 3, Position: 9.¶Error: Division by zero.
(list before after)                     ; => (1 nil)
(load "open")                           ; fails: …Error: Incomplete LISP expression.
(load "missing")                        ; fails: Error: File does not exist. "missing"
(load "missing" 'none)                  ; => NONE
(write "self.lsp" '("(load \"self\")"))
(load "self")                           ; fails: …

(list (vl-mkdir "sub") (vl-mkdir "sub") (vl-file-directory-p "sub") (vl-file-directory-p "open.lsp"))   ; => (T nil T nil)
(list (vl-file-copy "open.lsp" "sub/a.txt") (vl-file-copy "open.lsp" "sub/a.txt")
      (vl-file-copy "sub/a.txt" "sub/a.txt" t) (vl-file-size "sub/a.txt") (vl-file-size "missing"))   ; => (9 nil 9 18 nil)
(list (vl-file-rename "sub/a.txt" "sub/b.txt") (vl-file-rename "sub/b.txt" "good.lsp"))   ; => (T nil)
(list (vl-directory-files "sub") (vl-directory-files nil "go*" 1) (vl-directory-files nil "s*" -1) (vl-directory-files "x"))
  ; => (("." ".." "b.txt") ("good.lsp") ("sub") nil)
(vl-directory-files 1)                  ; fails: Error: Invalid parameter.
(setq time (vl-file-systime "sub/b.txt")) (list (length time) (> (car time) 2000) (vl-file-systime "x"))   ; => (8 T nil)
(list (vl-file-delete "sub/b.txt") (vl-file-delete "sub/b.txt"))   ; => (T nil)
(setq path "/a.b/c.d.txt") (list (vl-filename-directory path) (vl-filename-base path) (vl-filename-extension path))
  ; => ("/a.b" "c.d" ".txt")
(list (vl-filename-directory "c") (vl-filename-base "x\\c") (vl-filename-extension "a.b/c"))   ; => ("" "c" nil)
(vl-filename-mktemp "plan.old" "sub" ".new")    ; => "/…/sub/plan….new"
(= (vl-filename-mktemp) (vl-filename-mktemp))   ; => nil
