// A call must do the same whether or not it takes a shortcut.

#include "tests/support/engine_test.h"

namespace {

// Runs each call twice, with no options and with one set that forces the long way, and compares
// everything observe() returns as text. A builtin that gains a shortcut is picked up from the
// table without a change here.
class Shortcuts : public EngineTest {
 protected:
  /// All that can be seen of a call: its value or failure, its backtrace and its side effects.
  std::string observe(const std::string& call, bool watched) {
    // Calls may change all of these, so both runs must start from the same values. d becomes ((1)
    // 2 . 3), a list without a proper end, and two holds a function as its value.
    eval("(setq two both log nil n 3 l '(1 (2) 3.5) d (cons '(1) (cons 2 3)) s \"a,b\")");
    // An option that means nothing is still a reason to go the whole way.
    engine().options = watched ? 0x8000 : 0;
    const std::string outcome = run("(list " + call + ")");
    return outcome + " " + eval("(list log n l s)");
  }

  void expectSame(const std::string& call) {
    EXPECT_EQ(observe(call, false), observe(call, true)) << call;
  }

  // With the backtrace on, a failure also shows which calls were open. note logs each evaluation
  // and so reveals order and repetition. both returns its local c, which must be nil even if a
  // shortcut sets up the locals differently.
  void SetUp() override {
    eval(
        "(vl-bt-on) (defun note (x) (setq log (cons x log)) x) (defun both (a b / c) (list a b "
        "c))");
  }
};

TEST_F(Shortcuts, DoWhatTheWholeCallDoes) {
  // Some forms change n, l or s while other arguments use them, which shows when each argument is
  // fetched. Others fail after a note, which shows how far evaluation came before the error.
  const std::vector<std::string> forms = {"n",
                                          "0",
                                          "-2147483648",
                                          "2.5",
                                          "nil",
                                          "t",
                                          "l",
                                          "d",
                                          "\"text\"",
                                          "\"\"",
                                          "\" é,\\\\x\"",
                                          "'(1 . 2)",
                                          "'(3 4.5)",
                                          "two",
                                          "'a",
                                          "(note -1)",
                                          "(setq n 0.0)",
                                          "(setq l (cdr l))",
                                          "s",
                                          "(setq s 44)",
                                          "(/ (note 1) 0)",
                                          "(n (note 2))"};
  // Stands for functions defined in Lisp, which the table doesn't hold.
  std::vector<std::string> names = {"two"};
  for (const tagFNCINFO& record : CLispImpl::fncTable) {
    // A loop whose test is a constant would not end: it has cases of its own below.
    if (record.shortcut && WideView(record.name) != u"WHILE") {
      names.push_back(CVyString(record.name).utf8_str());
    }
  }
  // With 22 forms each name gets 1 + 22 + 22 * 22 + 5 * 22 = 617 calls, and each is observed
  // twice. The closing (note 7) tells from the log whether arguments after a failure or a decided
  // result were still evaluated.
  for (const std::string& name : names) {
    expectSame("(" + name + ")");
    for (const std::string& a : forms) {
      expectSame("(" + name + " " + a + ")");
      for (const std::string& b : forms) expectSame("(" + name + " " + a + " " + b + ")");
      expectSame("(" + name + " n " + a + " (note 7))");
      expectSame("(" + name + " n 1 " + a + " (note 7))");
      expectSame("(" + name + " s 1 " + a + ")");
      expectSame("(" + name + " s " + a + " (note 7))");
      expectSame("(" + name + " '(3 4) " + a + " (note 7))");
    }
  }
}

TEST_F(Shortcuts, OfLoopsThatEnd) {
  // l starts as (1 (2) 3.5), so stepping with cdr notes (2) and 3.5, and n counts 2, 1, 0 before
  // the if gives nil. One loop sets l to nil while walking it, so foreach must keep its own hold
  // on the list. Counts of the wrong type, a variable that is no symbol and a dotted list are
  // there for their failures.
  for (const std::string loop : {"(while)",
                                 "(while nil)",
                                 "(while (note nil) (note 1))",
                                 "(while (/ 1 0))",
                                 "(while (setq l (cdr l)) (note (car l)))",
                                 "(while (setq l (cdr l)) (/ 1 (note 0)))",
                                 "(while (setq n (if (> n 0) (1- n))) (note n) (* n 2))",
                                 "(while (cdr (setq l (cdr l))))",
                                 "(repeat (note 2) (note 3))",
                                 "(repeat 2.0 (note 3))",
                                 "(repeat 2)",
                                 "(repeat -1 (note 1))",
                                 "(foreach x l (note x))",
                                 "(foreach x (note nil) (note 1))",
                                 "(foreach x l)",
                                 "(foreach 5 l (note 1))",
                                 "(foreach x 5 (note 1))",
                                 "(foreach x d (note x))",
                                 "(foreach n l (setq l nil) (note n))",
                                 "(foreach x l (note x) (/ 1 0))"}) {
    expectSame(loop);
  }
}

TEST_F(Shortcuts, OfAppliedFunctionsToo) {
  // A function comes as a symbol, as a value, as a list, or as something that can't be called,
  // such as 5 or the number behind n. With (1 0) the dividing lambda succeeds on the first element
  // and fails on the second under mapcar. "l l" gives mapcar two lists, and gives apply an
  // argument before its list.
  for (const std::string function :
       {"'car", "cons", "'two", "two", "'and", "'quote", "'n", "'undefined",
        "'(lambda (x) (/ 1 (note x)))", "'(lambda)", "'((x) (1+ x))", "5"}) {
    for (const std::string lists : {"'(1 0)", "'((a) nil)", "l l"}) {
      expectSame("(mapcar " + function + " " + lists + ")");
      expectSame("(apply " + function + " " + lists + ")");
    }
  }
}

}  // namespace
