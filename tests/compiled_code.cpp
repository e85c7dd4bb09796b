// FAS modules: their files, their instructions, and calls into and out of them.

#include <sys/stat.h>

#include <random>

#include "compiled/compiled_file.h"
#include "compiled/fas_loader.h"
#include "tests/support/engine_test.h"
#include "tests/support/fas_assembler.h"

namespace {

using namespace std::string_literals;
using testing::HasSubstr;
using testing::StartsWith;

const std::string kNoFunction = "Error: No function.",
                  kMissing = "Error: Missing parameter for function.",
                  kTooMany = "Error: Too many parameters.", kInvalid = "Error: Invalid parameter.",
                  kTooDeep = "Error: Too many nodes.", kBreak = "User break.",
                  kLoadFailed = "Error: Loading program. \"m.fas\"";

class CompiledCode : public EngineTest {
 public:
  void load(const QString& assembly) {
    writeFile("m.fas", assemble(assembly));
    eval("(load \"m.fas\")");
  }

  /// Runs each piece of code as the body of a function. Its value is shown, or its failure.
  void check(std::initializer_list<std::pair<QString, std::string>> cases) {
    for (const auto& [code, expected] : cases) {
      load("defun F { enter 2 " + code + " ret }");
      EXPECT_EQ(run("(f)"), expected) << code.toStdString();
    }
  }

  std::string loadBytes(const std::string& bytes) {
    writeFile("m.fas", bytes);
    return run("(progn (setq x nil) (load \"m.fas\") x)");
  }

  /// Top-level code that sets X to 36, which is also the delimiter of the assembler's segments.
  const std::string setsX = "\x56x\0\0\x01\x43\0\0\x01\0\x32$\x06\0\0"s;
};

TEST_F(CompiledCode, FileLayout) {
  const std::string body = "0 0 !!15 1 $" + setsX;
  for (const std::string& sound : {
           fasFile(setsX),
           fasFile(setsX, "", "key"),
           fasFile(setsX, "", "k"),
           " \x1A; one\r\n  ; two\nFAS-FILE and more\n" + body + "$ whatever follows",
           "FAS5-FILE\n" + body + "\x02\0k$"s,
           "FAS2-FILE\n0 65536 !!15 1 $" + setsX + "$",
       }) {
    EXPECT_EQ(loadBytes(sound), "36") << sound;
  }
  for (const std::string& faulty : {
           ""s,
           "fas4-file\n" + body + "$",
           "FAS4-FILEX\n" + body + "$",
           "FAS4-FILE\n" + body,
           "FAS4-FILE\n" + body + "\0$"s,
           "FAS4-FILE\n" + body + "\x05key$",
           "FAS4-FILE\n" + body + "\x03key!",
           "FAS4-FILE\n" + body + "\x80" + std::string(128, 'k') + "$",
           "FAS4-FILE\n0 0 !!-1 0 $$"s,
           "FAS4-FILE\n0 0 !!2000000000 0 $$"s,
           "FAS4-FILE\n0 -1 !!0 0 $$"s,
           "FAS4-FILE\n0 0 !!0 65537 $$"s,
           "FAS4-FILE\n0 0 !!0 4294967297 $$"s,
       }) {
    EXPECT_EQ(loadBytes(faulty), kLoadFailed) << faulty;
  }
  EXPECT_TRUE(IsFasData(" \t; note\r\nFAS5-FILEX"));
  EXPECT_FALSE(IsFasData("; note\n FAS5-FILE"));
}

TEST_F(CompiledCode, OnlyRegularFilesOfBoundedSizeAreRead) {
  const auto loaded = [&](const QString& name) {
    return run("(progn (setq x nil) (load \"" + name.toStdString() + "\") x)");
  };
  const auto refusal = [](const QString& name) {
    return "Error: Loading program. \"" + name.toStdString() + '"';
  };
  // Sound files that zeros after their end make larger.
  writeFile("m.fas", fasFile(setsX));
  writeFile("m.vlx", vlxFile({{1330, "a", fasFile(setsX)}}));
  for (const QString name : {"m.fas", "m.vlx"}) {
    const QString path = folder() + '/' + name;
    QFile(path).resize(kLargestCompiledFile);
    EXPECT_EQ(loaded(name), "36");
    eval("(vl-unload-vlx \"m\")");
    QFile(path).resize(kLargestCompiledFile + 1);
    EXPECT_EQ(loaded(name), refusal(name));
  }

  // What never ends, and what keeps its reader waiting for a writer.
  for (const QString name : {"m.fas", "m.vlx", "m.lsp"}) {
    const QString path = folder() + '/' + name;
    QFile::remove(path);
    ASSERT_TRUE(QFile::link("/dev/zero", path));
    EXPECT_EQ(loaded(name), refusal(name));
    QFile::remove(path);
    ASSERT_EQ(mkfifo(path.toLocal8Bit(), 0600), 0);
    EXPECT_EQ(loaded(name), refusal(name));
  }
  QByteArray bytes;
  EXPECT_EQ(readCompiledFile(folder(), bytes), LispStatus::LoadFailed);
  EXPECT_EQ(readCompiledFile(folder() + "/none.fas", bytes), LispStatus::OpenFailed);
}

TEST_F(CompiledCode, WaysToLoad) {
  writeFile("app.lsp", "(setq from 'source)");
  writeFile("app.fas", assemble("quote COMPILED set FROM  str hello call 1 PRINC"));
  EXPECT_EQ(eval("(list (load \"app\") from)"), "hello(\"app\" COMPILED)");
  EXPECT_EQ(eval("(load \"app.lsp\")"), "SOURCE");
  EXPECT_EQ(vylisp({"app.fas"}).output, "hello\n");

  host->settings().loadPolicy = [](const CVyString& path) { return !path.ends_with(u"app.fas"); };
  EXPECT_EQ(run("(load \"app\" 'refused)"), "REFUSED");
  EXPECT_EQ(engine().LIEF_load_lisp(u"app.fas"), int(LispStatus::LoadFailed));
  host->settings().loadPolicy = nullptr;

  host->settings().debugSwitches.clear();
  failure("(load \"app.fas\")");
  EXPECT_EQ(eval("(progn from)"), "SOURCE");
  EXPECT_EQ(engine().LIEF_load_lisp(u"app"), GXA_OK);
  EXPECT_EQ(eval("(progn from)"), "COMPILED");
}

TEST_F(CompiledCode, Numbers) {
  check({
      {"long 2147483647 1+", "-2147483648"},
      {"int -3 1-  real 1.5 1+  real junk  nil 1-  list 4", "(-4 2.5 0.0 -1.0)"},
      {"int 7 int 2 -  int 7 real 2 #71  int 6 int 7 *  t int 1 +  list 4", "(5 5.0 42 1.0)"},
      {"int -7 int 2 /  int 5 real 2.0 /  int 1 int 0 /  int 1 real 0 /  list 4",
       "(-3 2.5 nil nil)"},
      {"int -7 int 2 rem  real 7 real 2 rem  int 1 int 0 rem  list 3", "(-1 nil nil)"},
      {"long -2147483648 int -1 /  long -2147483648 int -1 rem  list 2", "(-2147483648 0)"},
      {"int 1 int 2 <=  int 2 int 2 <=  int 3 int 2 <=  list 3", "(T T nil)"},
      {"int 1 int 2 >=  int 2 int 2 >=  int 3 int 2 >=  list 3", "(nil T T)"},
      {"int 1 int 2 <  int 2 int 2 <  int 2 int 2 >  real 2.5 int 2 >  list 4", "(T nil nil T)"},
  });
}

TEST_F(CompiledCode, Lists) {
  eval("(setq l '(a (b c) d) p (cons 1 '(2 . 3)) s 'a)");
  check({
      {"str caf\u00E9 sym lower #91 other #57 3", "(\"caf\u00E9\" LOWER OTHER)"},
      {"list 0  nil list 3", "(nil nil nil)"},
      {"get L car  get L cdr  int 1 car  int 1 cdr  list 4", "(A ((B C) D) nil nil)"},
      {"get P cdr dup cdr  list 2", "((2 . 3) 3)"},
      {"get L cadr 1  get L cadr 2  get L cadr 3  list 3", "((B C) C C)"},
      {"get L cadr 1 set V  get V get V list 2", "((B C) (B C))"},
      {"int 1 nil cons  int 0 get P cons  quote A quote B cons  list 3",
       "((1) (0 1 2 . 3) (A . B))"},
      {"int 1 get L cadr 1 cdr car cons", "(1 . C)"},
      {"nil not  t not  get L atom  nil atom  list 4", "(T nil nil T)"},
      {"quote A symbolp  int 1 symbolp  get S symbolp  list 6", "(A T 1 nil A nil)"},
  });
}

TEST_F(CompiledCode, JumpsAndTheStack) {
  check({
      {"int 1 nil unless a int 2 a: t #60 b int 3 b: list 2", "(1 3)"},
      {"int 1 nil #103 a int 2 a: t if b int 3 b: nil if c int 4 c: list 2", "(1 4)"},
      {"int 1 or a int 2 a: nil #61 b int 3 b: int 4 #104 c int 5 c: list 3", "(1 3 4)"},
      {"nil and a int 1 a: t and b int 2 b: list 2", "(nil 2)"},
      {"and a int 1 a:", "nil"},
      {"goto a int 1 a: #87 b int 2 b: goto 30000 #87 -30000 int 3 list 2", "(nil 3)"},
      {"int 1 #95 2 a int 2 a: #96 0 b int 3 b: #97 1 c int 4 c: list 2", "(nil 1)"},
      {"nil #62 t #63 int 1 #62 int 2", "1"},
      {"nil #63 int 2", "nil"},
      {"int 1 int 2 int 3 int 4 #33 1", "1"},
      {"int 1 int 2 int 3 int 4 int 5 drop #30 #45 list 2", "(1 2)"},
      {"int 1 int 2 int 3 #83 int 4 #84 int 5 int 6 #69 2 int 7 #90 1 list 4", "(1 nil nil nil)"},
      {"int 1 t t t t t t t t t #89", "1"},
      {"int 1 #4 #16 #64 #23 #25 #31 #32 #56 #98 #99 #101 #102 list 4", "(1 nil nil nil)"},
      {"#17",
       "FAS VM: unimplemented opcode 0x11 at offset 0x5\n\n Error: Function not yet implemented."},
  });
}

TEST_F(CompiledCode, LocalsAndVariables) {
  check({
      {"int 1 store 0  int 2 #93 300  local 0 #92 300 local 1 #92 301 list 4", "(1 2 nil nil)"},
      {"int 1 store 0  int 2 store 1  #94 0 #100 1  local 0 local 1 list 2", "(nil nil)"},
      {"str long-enough-to-share set V  get V  int 1 set V", "\"long-enough-to-share\""},
      {"int 5 str five t fill 40 2  get 40 quote 41 get 42 list 3", "(5 \"five\" nil)"},
      {"int 1 set CAR  int 2 global CADR  int 3 list 1 call 1 CAR  get CADR list 2", "(3 2)"},
  });
}

TEST_F(CompiledCode, FramesBindAndUnbind) {
  eval("(progn (setq x 'outer y 'outer) (defun peek () (list x y)))");
  load(R"(defun OUTERMOST { enter 0 2 2  local 0 local 1 - ret }
          defun DECLARES { enter 0 2 2  param X drop param Y drop  take 2  call 0 PEEK ret }
          defun BINDS { enter 0 2  take 2  quote X quote Y list 2 call 1 _al-bind-alist
                        call 0 PEEK ret }
          defun NESTS { enter  int 1 int 2 call 2 DECLARES  int 3 int 4 call 2 BINDS
                        call 0 PEEK list 3 ret }
          defun STAYS { enter 0 1  quote X list 1 call 1 _AL-BIND-ALIST stop }
          defun ANY { int 7 stop }
          defun UNSET { enter })");
  EXPECT_EQ(eval("(outermost 5 3)"), "2");
  EXPECT_EQ(eval("(nests)"), "((1 2) (3 4) (OUTER OUTER))");
  EXPECT_EQ(eval("(list (binds 1 2 3) (any 1 2 3) x)"), "((2 3) 7 OUTER)");
  EXPECT_EQ(failure("(outermost 1)"), kMissing);
  EXPECT_EQ(failure("(outermost 1 2 3)"), kTooMany);
  EXPECT_EQ(eval("(list (stays 1) x (unset))"), "((X) 1 nil)");
}

TEST_F(CompiledCode, TopLevel) {
  // A body in straight-line code is skipped, operands that look like its end included.
  load(R"(enter  goto skip  f: nil skip:  enter 0 0 0  int 22 #52 22 22 str )"
       "\x16"
       R"( real 1 sym A  #21 ret  int 1 set SKIPPED #33 22
          int 1 set FIRST stop  int 2 set SECOND stop  int 3 set THIRD)");
  EXPECT_EQ(eval("(list skipped first second third)"), "(nil 1 2 nil)");

  writeFile("m.fas", assemble("defun KEPT { enter int 1 ret }  #255"));
  failure("(load \"m\")");
  EXPECT_EQ(eval("(kept)"), "1");
}

TEST_F(CompiledCode, Definitions) {
  load(R"(defun C:HELLO { enter str hello call 1 PRINC ret }
          defun CAR { enter int 1 ret }
          get C:HELLO define C:AGAIN
          defun *ERROR* { enter 0 1 1  str caught: local 0 call 2 STRCAT call 1 PRINC ret })");
  EXPECT_THAT(eval("hello"), StartsWith("hello"));
  EXPECT_THAT(eval("again"), StartsWith("hello"));
  EXPECT_EQ(eval("(list (car '(2)) (equal c:hello c:again) (eq c:hello *error*))"), "(2 T nil)");
  EXPECT_THAT(run("(nothing)"), HasSubstr("caught:" + kNoFunction));
}

TEST_F(CompiledCode, CompiledAndSourceCallEachOther) {
  eval("(defun both (a b) (list a b)) (defun bump () (setq v (1+ v)))");
  load("defun TWICE { enter 0 1 1  local 0 int 2 * ret }");
  EXPECT_EQ(eval("(list (apply 'twice '(1)) (mapcar 'twice '(2 3)) (mapcar twice '(4)))"),
            "(2 (4 6) (8))");
  check({
      {"int 4 call 1 TWICE", "8"},
      {"quote A  quote B int 1 list 2  call 2 BOTH", "(A (B 1))"},
      {"quote TWICE int 1 int 2 list 2 call 2 MAPCAR", "(2 4)"},
      {"get TWICE int 3 list 1 call 2 APPLY", "6"},
      {"quote BOTH int 1 int 2 list 2 call 2 APPLY", "(1 2)"},
      {"str 1+ int 1 #46 1  quote BOTH t nil #52 2  int 3 try 1 1+  list 3", "(2 (T nil) 4)"},
      {"quote NAME call 1 TYPE  quote CAR call 1 STRLEN  list 2", "(STR 3)"},
      {"quote V int 9 call 2 SET drop  get V  call 0 BUMP  list 2", "(9 10)"},
      // Builtins that make no value of their own give nil.
      {"call 0 GRCLEAR  int 7 call 1 INITGET  list 2", "(nil nil)"},
  });
  eval("(setq command 1+)");
  check({{"int 1 call 1 ADS-CMD  str ads-cmd int 1 #52 1  list 2", "(2 nil)"}});
}

TEST_F(CompiledCode, WhatEachCallPassesOver) {
  load("defun FAILS { enter int 1 #81 1 STRLEN ret }");
  eval("(defun breaks () (exit))");
  // The arguments and the name; then how it ends through the instructions 52, 53 and 81.
  const std::string nil = "nil", exit = "Warning: Program terminated by EXIT.",
                    quit = "Warning: Program terminated by QUIT.";
  const std::vector<std::tuple<QString, int, QString, std::string, std::string, std::string>> calls{
      {"", 0, "UNKNOWN", nil, nil, nil},
      {"int 1", 1, "STRLEN", nil, nil, kInvalid},
      {"", 0, "FAILS", nil, kInvalid, kInvalid},
      {"", 0, "SUBSTR", kMissing, kMissing, kMissing},
      {"nil nil", 2, "CAR", kTooMany, kTooMany, kTooMany},
      {"", 0, "BREAKS", exit, exit, exit},
      {"", 0, "QUIT", quit, quit, quit},
  };
  for (const auto& [arguments, count, name, by52, by53, by81] : calls) {
    const auto call = [&](const QString& form) {
      return form.arg(arguments, QString::number(count), name);
    };
    const std::string tolerant = by52 == exit || by52 == quit ? by52 : nil;
    check({{call("quote %3 %1 #46 %2"), tolerant},
           {call("%1 try %2 %3"), tolerant},
           {call("quote %3 %1 #52 %2"), by52},
           {call("%1 call %2 %3"), by53},
           {call("%1 #81 %2 %3"), by81}});
  }
}

TEST_F(CompiledCode, AutomationCalls) {
  eval(R"((progn (setq layers (vla-get-Layers (vla-get-ActiveDocument (vlax-get-acad-object))))
                 (vla-Add layers "Walls")))");
  engine().setValue(engine().findSymbol(u"VLA-GET-NAME"), nullptr);
  load("defun FAILS { enter  get LAYERS call 1 COLLECT-INIT  call 0 SUBSTR ret }");
  const QString start = "quote LAYERS call 1 COLLECT-INIT drop ", done = " call 0 COLLECT-RELEASE ",
                next = " str collect-next #52 0  call 1 VLA-GET-NAME ";
  check({
      {"get LAYERS call 1 COLLECT-INIT call 1 LENGTH" + done + "list 2", "(2 nil)"},
      {start + next + next + "call 0 COLLECT-NEXT" + done + "list 4", R"(("0" "Walls" nil nil))"},
      {start + next + start + next + done + next + done + "list 5", R"(("0" "0" nil "Walls" nil))"},
      {start + next + "try 0 FAILS" + next + done + "list 4", R"(("0" nil "Walls" nil))"},
      {"int 1 call 1 COLLECT-INIT  call 0 COLLECT-NEXT  list 2", "(nil nil)"},
  });
}

TEST_F(CompiledCode, AFailureLeavesNothingBehind) {
  eval("(setq x 'outer)");
  load(R"(defun FAILS { enter 0 1 1  param X drop take 1  int 8 int 9 call 0 SUBSTR ret }
          defun SURVIVES { enter 1  int 1 store 0  int 2  int 3 try 1 FAILS
                           local 0 get X list 4 ret }
          defun OUTERMOST { enter 0 1 1  local 0 ret })");
  const int cells = engine().valueCellCount();
  EXPECT_EQ(failure("(fails 1)"), kMissing);
  EXPECT_EQ(engine().valueCellCount(), cells);
  EXPECT_EQ(eval("(list x (outermost 1) (survives))"), "(OUTER 1 (2 nil 1 OUTER))");
}

TEST_F(CompiledCode, LoopsRunInFlatMemory) {
  load(R"(defun WASTES { enter 0 1 1  int 1 int 2 ret }
          defun COUNT { enter 0 1 1
            again: local 0 str a-string-on-the-heap cons set V  get V call 1 WASTES drop
                   nil int 0 nil function drop
                   local 0 1- dup store 0 int 0 > if again  local 0 ret })");
  engine().limitCells(0);  // the store must not grow
  EXPECT_EQ(eval("(count 50000)"), "0");
}

TEST_F(CompiledCode, RunawayCodeCanBeStopped) {
  load(R"(defun SPINS { enter  a: goto a }
          defun TRIES { enter  try 0 SPINS  int 1 set AFTER ret }
          defun RECURS { enter  call 0 RECURS ret }
          defun HOARDS { enter 255 0 0 255  call 0 HOARDS ret }
          defun FILLS { enter  t fill 100 65000  int 1 set AFTER ret })");
  terminal.breakAfterPolls = 2;
  EXPECT_EQ(failure("(tries)"), kBreak);
  EXPECT_EQ(eval("(list after)"), "(nil)");
  // One instruction can be long work too.
  terminal.breakAfterPolls = 1;
  EXPECT_EQ(failure("(fills)"), kBreak);
  EXPECT_EQ(eval("(list after)"), "(nil)");
  EXPECT_EQ(failure("(recurs)"), kTooDeep);
  EXPECT_EQ(failure("(hoards)"), kTooDeep);
}

// The fixture checks afterwards that no cell was lost.
TEST_F(CompiledCode, DamagedFilesNeverCrash) {
  const std::string module = assemble(R"(
      defun F { enter 1 1 1  param X take 1  quote X list 1 call 1 _AL-BIND-ALIST  local 0 cons
                dup cdr or a str text a: real 1.5 try 2 LIST cadr 1 #95 2 b b: ret }
      enter  int 1 call 1 F  dup set X  quote F int 2 #52 1  define G  get F get X call 2 MAPCAR)");
  const auto formerHandler = qInstallMessageHandler([](auto, const auto&, const auto&) {});
  std::mt19937 random(7);
  for (int round = 0; round < 1500; ++round) {
    const char* name = round % 5 ? "m.fas" : "m.vlx";
    std::string bytes = round % 5 ? module : vlxFile({{1330, "a", module}, {1350, "b", "text"}});
    for (int changes = 1 + round % 6; changes-- > 0;) {
      bytes[random() % bytes.size()] = char(random() % (round % 2 ? 256 : 107));
    }
    if (round % 16 == 0) bytes.resize(random() % bytes.size());
    writeFile(name, bytes);
    terminal.breakAfterPolls = 1;
    run("(progn (vl-unload-vlx \"m\") (load \""s + name + "\" nil) (f 1) nil)");
  }
  terminal.breakAfterPolls = -1;
  qInstallMessageHandler(formerHandler);
}

}  // namespace
