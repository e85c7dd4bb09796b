// The `vylisp` program, run as a user runs it.

#include <csignal>

#include "tests/support/sandbox.h"

using testing::EndsWith;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

using Program = Sandbox;

/// The font library keeps its configuration where the leak checker of a window's run cannot see it.
void forgiveFontLeaks() {
  // The path in LSAN_OPTIONS is built from the current folder, so the file has to be written there
  // first. Turning off print_suppressions keeps a forgiven leak from printing its own summary to
  // stderr, which the callers inspect.
  Sandbox::writeFile("leaks", "leak:libfontconfig\n");
  qputenv("LSAN_OPTIONS", "symbolize=0:print_suppressions=0:suppressions=" +
                              QFile::encodeName(QDir::currentPath()) + "/leaks");
}

// Files and texts share one session: a is set in the file and used by the text after it, where 2 *
// 1.5 prints as 3.0. Only the text's value is printed, so the file's setq shows nothing.
TEST_F(Program, RunsFilesAndTextsInOrderUpToTheFirstFailure) {
  writeFile("a \"b\".lsp", "(princ \"größe\\n\") (setq a 2)");
  writeFile("bad.lsp", "(princ 1)\n(car 1)");
  EXPECT_THAT(vylisp({"a \"b\".lsp", "-e", "(* a 1.5)"}), FieldsAre(0, "größe\n3.0\n", ""));
  // The position counts within the line: (car 1) is seven characters long, so the error is placed
  // at its closing parenthesis. No 2 in the output proves that the later text was not run.
  EXPECT_THAT(
      vylisp({"bad.lsp", "-e", "(princ 2)"}),
      FieldsAre(
          1, "1\n Error loading file: bad.lsp. Line: 2, Position: 7.\n Error: Invalid parameter.\n",
          ""));
  EXPECT_THAT(vylisp({"-e"}), FieldsAre(2, "", HasSubstr("usage:")));
  EXPECT_THAT(vylisp({"--version"}), FieldsAre(0, "VyLISP 8.0\n", ""));
}

// No argument names start.lsp, yet a is 1 in the first answer, so the prompt loads that file by
// itself. An expression may span lines, read-line takes the line after it as its input, and
// read-char at the end of the input counts as a user break. The status is 0 in spite of the
// errors.
TEST_F(Program, ThePromptOutlivesFailures) {
  writeFile("start.lsp", "(setq a 1)");
  EXPECT_THAT(
      vylisp({}, "(list a\n2)\n(car 1)\n  !a\n(read-line)\ntyped\n(read-char)"),
      FieldsAre(0, "(1 2)\n\n Error: Invalid parameter.\n1\n\"typed\"\n\n User break.\n", ""));
}

TEST_F(Program, CtrlCStopsAnEndlessLoop) {
  QProcess program;
  program.start(CONSOLE_PROGRAM, QStringList());
  // The program creates the file just before it enters the loop, so the test can wait for the file
  // instead of guessing a delay. A signal sent earlier could end the program before it is ready
  // for one. Should the program finish by itself, the wait fails instead of going on forever.
  program.write("(progn (close (open \"running\" \"w\")) (while t))\n(+ 1 2)\n");
  program.closeWriteChannel();
  while (!QFile::exists("running")) ASSERT_FALSE(program.waitForFinished(10));
  kill(pid_t(program.processId()), SIGINT);
  ASSERT_TRUE(program.waitForFinished());
  // The 3 shows that the signal ended only the running evaluation and that the next line was still
  // read.
  EXPECT_EQ(program.readAll().toStdString(), "\n User break.\n3\n");
}

TEST_F(Program, OutlivesADisplayThatDoesNotAnswer) {
  qputenv("DISPLAY", ":9876");
  EXPECT_THAT(vylisp({"-e", R"((alert "Look"))"}), FieldsAre(0, "Alert:\nLook\nnil\n", ""));
}

// Without a session's runtime folder too, where Qt would warn on stderr.
TEST_F(Program, ADialogLeavesStderrToThePrograms) {
  const QByteArray formerRuntimeFolder = qgetenv("XDG_RUNTIME_DIR");
  qunsetenv("XDG_RUNTIME_DIR");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  forgiveFontLeaks();
  writeFile("ask.dcl",
            R"(ask : dialog { : edit_box { key = "name"; value = "Ann"; } ok_cancel; })");
  // The action string stands in for the user: it reads the tile, which holds Ann, and closes the
  // dialog with 1. That 1 is what dlg_start_dialog returns, and v is read only after it.
  const auto [status, output, errors] =
      vylisp({"-e", R"((dlg_new_dialog "ask" (dlg_load_dialog "ask")))", "-e",
              R"x((list (dlg_start_dialog "(setq v (dlg_get_tile \"name\")) (dlg_done_dialog 1)") v
                 (vl-file-directory-p (setq runtime (getenv "XDG_RUNTIME_DIR")))))x",
              "-e", "(princ runtime)"});
  qputenv("XDG_RUNTIME_DIR", formerRuntimeFolder);
  qunsetenv("LSAN_OPTIONS");
  EXPECT_EQ(errors, "");
  EXPECT_EQ(status, 0);
  EXPECT_THAT(output, testing::StartsWith("T\n(1 \"Ann\" T)\n" + folder().toStdString() + '/'));
  EXPECT_EQ(QDir(folder()).entryList({"vylisp-runtime-*"}), QStringList()) << "left behind";
}

// The graphical libraries cost more to load than all the rest of a start, so they wait for the
// first window, where a display is at hand too.
TEST_F(Program, LoadsTheGraphicalLibrariesOnlyForAWindow) {
  writeFile("ask.dcl", "ask : dialog { ok_only; }");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LD_DEBUG", "files");
  forgiveFontLeaks();
  const struct {
    const char* text;
    bool showsWindow;
  } runs[] = {{"(+ 1 2)", false},
              {R"((dlg_load_dialog "ask"))", false},
              {R"((dlg_new_dialog "ask" (dlg_load_dialog "ask")))", true}};
  for (const auto& [text, showsWindow] : runs) {
    const auto [status, output, errors] = vylisp({"-e", text});
    EXPECT_EQ(status, 0) << output;
    // Without this check, a loader that prints nothing would make the runs without a window pass
    // for the wrong reason.
    EXPECT_THAT(errors, HasSubstr("file=libQt6Core")) << "the loader tells nothing";
    EXPECT_EQ(errors.find("file=libQt6Gui") != std::string::npos, showsWindow) << text;
  }
  qunsetenv("LD_DEBUG");
  qunsetenv("LSAN_OPTIONS");
}

// The protocol and network libraries, and the half a score that they bring, serve the debug server
// alone.
TEST_F(Program, LoadsTheProtocolLibrariesOnlyForADebugServer) {
  qputenv("LD_DEBUG", "files");
  for (const bool debugs : {false, true}) {
    const auto [status, output, errors] =
        vylisp(debugs ? QStringList{"--debug"} : QStringList{"-e", "(+ 1 2)"});
    EXPECT_EQ(status, 0) << output;
    EXPECT_THAT(errors, HasSubstr("file=libQt6Core")) << "the loader tells nothing";
    for (const char* library : {"/vylisp-debug-server.so", "file=libjsoncpp"}) {
      EXPECT_EQ(errors.find(library) != std::string::npos, debugs) << library;
    }
    EXPECT_THAT(errors, Not(HasSubstr("file=libQt6Network")));
    EXPECT_EQ(errors.find("Debug server listening on 127.0.0.1:") != std::string::npos, debugs);
  }
  qunsetenv("LD_DEBUG");
}

TEST_F(Program, KeepsTheRegistryBetweenRuns) {
  // Each call is a process of its own, so the value can only come from storage that outlives the
  // first one.
  vylisp({"-e", R"((vl-registry-write "HKCU\\A" "n" 7))"});
  EXPECT_EQ(vylisp({"-e", R"((vl-registry-read "HKCU\\A" "n"))"}).output, "7\n");
}

TEST_F(Program, RunsTheExamples) {
  EXPECT_THAT(vylisp({SOURCE_FOLDER "/examples/cutting_list.lsp"}),
              FieldsAre(0, EndsWith("4 bars of 6000 mm, 8.3 % waste\n"), ""));
  // The points form a right triangle with legs 40 and 30 and hypotenuse 50: the perimeter is 120
  // and the area 40 * 30 / 2 = 600.
  writeFile("points.csv", "A,0,0\nB,40,0\nC,40,30\n");
  EXPECT_THAT(vylisp({SOURCE_FOLDER "/examples/survey.lsp", "-e", "(survey \"points.csv\")"}),
              FieldsAre(0, EndsWith("3 points, perimeter 120.0, area 600.0\n"), ""));
}

#ifdef NDEBUG
TEST_F(Program, RecursesFiveThousandDeep) {
  // Each level passes through cond, setq, car and mapcar, so the evaluator nests several times
  // deeper than 5000. The result is 5000 * 5001 / 2.
  EXPECT_EQ(vylisp({"-e",
                    "(defun sum (n) (cond ((zerop n) 0) (t (setq n (+ n (car (mapcar 'sum (list "
                    "(1- n)))))))))"
                    "(sum 5000)"})
                .output,
            "12502500\n");
}

// Anything worse than n log n would not end in time.
TEST_F(Program, CopesWithLongListsAndLongLoops) {
  // As 1000003 is prime, the million remainders are distinct and above zero, so neither the filter
  // nor the sort may lose one. The largest product, 2003000000, still fits a signed 32-bit
  // integer.
  writeFile("long.lsp", R"(
    (repeat 10000000 (setq i (list (strcat "longer than inline" "!") 1.5)))
    (mem)
    (setq i 0)
    (repeat 1000000 (setq i (1+ i) l (cons (rem (* i 2003) 1000003) l)))
    (setq rest (vl-remove-if 'zerop (mapcar '1+ (reverse l))) n 0)
    (while rest (setq rest (cdr rest) n (1+ n)))
    (princ (list n (vl-some 'minusp l) (length (vl-sort l '<)))))");
  const QStringList lines = QString::fromStdString(vylisp({"long.lsp"}).output).split('\n');
  // The first loop drops a list and a string in each of its ten million rounds, so a low count
  // means that they were released along the way.
  EXPECT_LT(lines.filter("iNodes: ").at(0).mid(8).toInt(), 20'000);
  EXPECT_THAT(lines.join('\n').toStdString(), EndsWith("(1000000 nil 1000000)\n"));
}
#endif

}  // namespace
