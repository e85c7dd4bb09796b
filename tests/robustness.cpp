// Whatever a program passes, and whatever runs out, the engine goes on and loses nothing.

#include <random>

#include "tests/support/engine_test.h"

using testing::AnyOf;
using testing::HasSubstr;

namespace {

// learnClasses() evaluates the forms in this order, so an index here is also an index into
// classes_. Names such as huge, closed or reactor have their values only after kAwkwardValues has
// run in the current document.
constexpr const char* kAwkwardForms[] = {"nil",
                                         "t",
                                         "x",
                                         "'x",
                                         "(princ)",
                                         "0",
                                         "1",
                                         "-1",
                                         "2",
                                         "70",
                                         "65536",
                                         "2147483647",
                                         "-2147483648",
                                         "0.0",
                                         "-1.5",
                                         "1e308",
                                         "(exp 1000)",
                                         "nan",
                                         "\"\"",
                                         "\"a\"",
                                         "\"0\"",
                                         "\"X\"",
                                         "\"*\"",
                                         "\"layer\"",
                                         "\"%s%n\\\"\"",
                                         "\"中\\n\"",
                                         "\":vlr-modified\"",
                                         "huge",
                                         "'(1 . 2)",
                                         "'(1 . (2 . 3))",
                                         "'(1 2)",
                                         "'(1e308 -1e308 0)",
                                         "(list nan 0 0)",
                                         "'(nil)",
                                         "'(\"a\" \"b\")",
                                         "'((0 0) (1 1))",
                                         "'((0 . \"LINE\"))",
                                         "'((-4 . \"<OR\") (-3 (\"a\")))",
                                         "'((:vlr-modified . x))",
                                         "'(lambda (x) x)",
                                         "deep",
                                         "car",
                                         "fun",
                                         "closed",
                                         "stale",
                                         "line",
                                         "(namedobjdict)",
                                         "(ssadd)",
                                         "(ssget \"X\")",
                                         "object",
                                         "released",
                                         "array",
                                         "(vlax-make-variant array)",
                                         "(vlax-make-variant)",
                                         ":vlax-true",
                                         ":vlax-null",
                                         "reactor",
                                         "caught"};

// Among these are values past their use: a closed file, a deleted entity, a released object.
// Seventeen doublings make huge 2^17 = 131072 characters long, and deep ends as 500 nested lists.
// The order counts, since object needs line and reactor needs object.
constexpr char kAwkwardValues[] = R"(
  (defun fun (x) x)
  (defun new-line () (entmakex '((0 . "LINE") (10 0 0) (11 1 1))))
  (setq huge "x" deep nil) (repeat 17 (setq huge (strcat huge huge))) (repeat 500 (setq deep (list deep)))
  (close (setq closed (open "closed" "w")))
  (entdel (setq stale (new-line)))
  (setq line (new-line) object (vlax-ename->vla-object line) released (vlax-ename->vla-object (new-line))
        array (vlax-make-safearray vlax-vbdouble '(0 . 2))
        reactor (vlr-object-reactor (list object) nil nil) caught (vl-catch-all-apply 'car '(1)))
  (vlax-release-object released)
  (princ))";

constexpr int kShares = 8;

/// Each instance takes its share of the builtins.
class AwkwardArguments : public EngineTest, public testing::WithParamInterface<int> {
 protected:
  // Moves to a new document, so that variables changed by one builtin don't reach the next. Once
  // the symbols are cleared no cell may be in use, so a count above 0 means that something still
  // holds one. The reference to the used document is taken first, because the new one is opened
  // before the old is closed.
  void startAfresh() {
    ConsoleDocument& used = document();
    engine().LISV_clear_Symbols();
    ASSERT_EQ(engine().valueCellCount(), 0) << "cells were left behind";
    host->newDocument();
    host->close(used);
    eval(kAwkwardValues);
  }

  // Turns the type of each form's value into class bits that call() can test against a
  // descriptor's mask. It needs the values set by startAfresh(), and appends, so it must run only
  // once per instance.
  void learnClasses() {
    for (const char* form : kAwkwardForms) {
      Chain read(engine()), value(engine());
      ASSERT_EQ(engine().readFromText(read.out(), CVyString::fromUtf8(form)), LispStatus::Ok);
      ASSERT_EQ(engine().LISF_CalculateSingle(read, value.out()), LispStatus::Ok) << form;
      classes_.push_back(classesOf(value->type));
    }
  }

  /// Mostly arguments that pass the descriptors, since the others never reach the builtin.
  std::string call(const tagFNCINFO& record) {
    std::string text = "(" + CVyString(record.name).utf8_str();
    for (const tagPARBESCHR& parameter : record.descriptors) {
      // The cap keeps calls short where a descriptor admits many arguments. A required parameter
      // gets its full count up to 5, an optional one a random number from 0: with a count of 2
      // that is 0, 1 or 2.
      const unsigned most = std::min<unsigned>(parameter.count, 5);
      for (unsigned count = parameter.optional ? random_() % (most + 1) : most; count > 0;
           --count) {
        std::size_t pick = 0;
        // About 19 times in 20, up to 500 draws look for a form that fits the mask; otherwise the
        // first draw stands, fitting or not. If none fits, the last draw is used.
        for (int tries = random_() % 20 ? 500 : 1; tries > 0; --tries) {
          pick = random_() % classes_.size();
          if (classes_[pick] & parameter.mask) break;
        }
        text += std::string(" ") + kAwkwardForms[pick];
      }
    }
    return text + ")";
  }

 private:
  std::vector<std::uint32_t> classes_;
  // With the flag at 0 the generator starts from 1, so a plain run draws the same arguments each
  // time and a failure can be repeated.
  std::minstd_rand random_{unsigned(1 + GTEST_FLAG_GET(random_seed))};
};

TEST_P(AwkwardArguments, HarmNoBuiltin) {
  startAfresh();
  learnClasses();
  // One list over both tables lets a single index share them out: instance 3 takes records 3, 11,
  // 19 and so on.
  std::vector<tagFNCINFO> records(CLispImpl::fncTable.begin(), CLispImpl::fncTable.end());
  records.insert(records.end(), CLispImpl::vl_com_fncTable.begin(),
                 CLispImpl::vl_com_fncTable.end());
  for (std::size_t i = GetParam(); i < records.size(); i += kShares) {
    if (!*records[i].name) continue;
    const std::string name = CVyString(records[i].name).utf8_str();
    SCOPED_TRACE(name);
    run("(" + name + ")");
    for (int round = 0; round < 40; ++round) {
      // Ends a call that would otherwise loop for ever. It is set anew in each round, since the
      // round before may have used it up.
      terminal.breakAfterPolls = 50;
      run("(progn " + call(records[i]) + " (princ))");
      engine().options = 0;
    }
    terminal.breakAfterPolls = -1;
    // An ASSERT inside startAfresh() leaves only that function; the macro makes the test stop as
    // well, while the trace still names the builtin.
    ASSERT_NO_FATAL_FAILURE(startAfresh());
    ASSERT_EQ(ConsoleBuffers::outstanding(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(, AwkwardArguments, testing::Range(0, kShares));

// Uses cells, strings, entities, objects and selection sets together, so a shortage can strike in
// many places. The line from (0 0 0) to (3 4 0) has length 5.0, and seen ends in 3 because the
// sorted numbers are visited as 1, 2, 3.
constexpr char kSample[] = R"lisp(
  ((lambda (points / line)
     (defun length-of (a b) (distance a b))
     (setq line (entmakex (list '(0 . "LINE") (cons 10 (car points)) (cons 11 (cadr points)))))
     (vlax-ldata-put "sample" "key" '(1 "two" (3.0)))
     (foreach x (vl-sort '(3 1 2) '<) (setq seen (strcat "a long text, " (itoa x))))
     (list (apply 'length-of (mapcar '(lambda (code) (cdr (assoc code (entget line)))) '(10 11)))
           (vlax-safearray->list
             (vlax-variant-value (vla-get-endpoint (vlax-ename->vla-object line))))
           (sslength (ssget "L" '((0 . "LINE"))))
           (vlax-ldata-get "sample" "key") (read "(a . b)") seen))
   '((0 0 0) (3 4 0))))lisp";
constexpr char kSampleResult[] =
    R"((5.0 (3.0 4.0 0.0) 1 (1 "two" (3.0)) (A . B) "a long text, 3"))";

using Scarcity = EngineTest;

// Leaves one more cell free in each turn until the sample succeeds, so the shortage strikes at
// different points. Each turn that falls short must give the same message, and the sample must
// work again right after it.
TEST_F(Scarcity, OfCellsFailsOneRequestOnly) {
  for (int spare = 0;; ++spare) {
    ListBuilder others(engine());
    // With the limit at 0, the loop below uses up the free cells until only the spare ones remain.
    // The others stay taken to the end of the turn.
    engine().limitCells(0);
    for (int free = engine().getFreeNodesCount(); free > spare; --free) {
      ASSERT_EQ(engine().LISV_newNodeNIL(others.next()), LispStatus::Ok);
    }
    const std::string output = run(kSample);
    const bool enough = succeeded;
    ASSERT_EQ(output, enough ? kSampleResult : "Error: No more HEAP.")
        << spare << " cells to spare";
    engine().limitCells(INT32_MAX);
    ASSERT_EQ(eval(kSample), kSampleResult);
    if (enough) break;
  }
}

TEST_F(Scarcity, OfHostBuffersFailsOneRequestOnly) {
  struct StingyAPI : ConsoleAPI {
    using ConsoleAPI::ConsoleAPI;
    gxa_resbufW* NewRb(int type) override {
      // With left at 2, two requests are served, the third gets nullptr and leaves -1, and later
      // ones are served again. A negative count never meets 0, so it means no limit.
      return left-- == 0 ? nullptr : ConsoleAPI::NewRb(type);
    }
    int left = -1;
  };
  StingyAPI& api = useAPI<StingyAPI>();
  // A count of 0 or more after the run shows that no request was refused, which ends the loop.
  // Otherwise the next turn first proves, with no limit, that the engine has recovered.
  for (int given = 0; api.left < 0; ++given) {
    ASSERT_EQ(eval(kSample), kSampleResult);
    api.left = given;
    const std::string output = run(kSample);
    // Where a host answers only a chain, its lack is nil, and the next builtin refuses that.
    ASSERT_THAT(output, AnyOf(kSampleResult, HasSubstr("Error:"))) << given << " buffers given";
    ASSERT_EQ(succeeded, api.left >= 0) << given << " buffers given";
  }
}

}  // namespace
