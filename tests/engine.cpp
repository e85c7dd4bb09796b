// The engine as a host sees it, and the parts of it that LISP cannot reach.

#include "tests/support/engine_test.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class Engine : public EngineTest {
 protected:
  // Runs the text as a host would and lists the type of each buffer in the result chain, markers
  // for lists and dots included.
  std::vector<int> resultTypes(const CVyString& text) {
    OdSmartPtr<OdResBuf> result;
    engine().ExecuteLisp(text, result, true);
    std::vector<int> types;
    for (; result; result = result->next()) types.push_back(result->restype());
    return types;
  }

  // The returned Chain owns the cells and releases them when it is destroyed, so a caller must
  // keep it for as long as it uses them.
  Chain read(WideView text) {
    Chain value(engine());
    EXPECT_EQ(engine().readFromText(value.out(), text), LispStatus::Ok);
    return value;
  }

  std::string printed(const tagnode* value) {
    CVyString text;
    EXPECT_EQ(engine().LIPA_Generate(value, PrintForm::Quoted, text), LispStatus::Ok);
    return text.utf8_str();
  }

  /// Defines a builtin for one test.
  void define(const tagFNCINFO& record) {
    ASSERT_EQ(engine().LISF_ErzIntFnkt({&record, 1}), LispStatus::Ok);
  }
};

// The parameter is optional, so a builtin with this record can also be called without an argument,
// as in (throw).
constexpr tagPARBESCHR kOptionalText[] = {Parameters::optional(Parameters::Str)};

TEST_F(Engine, HandsResultsAndFailuresToTheHost) {
  // Two or three numbers in a list travel as one point, with no list markers, and this holds
  // inside another list too. Of the integers, 32766 is still sent as a short but 32767 already as
  // a long.
  EXPECT_THAT(resultTypes(u"(list 1 2)"), ElementsAre(GXA_POINT_2D));
  EXPECT_THAT(resultTypes(u"(list 32766 32767 1.5 nil t '(1 2 3))"),
              ElementsAre(GXA_LIST_BEGIN, GXA_SHORT, GXA_LONG, GXA_REAL, GXA_NIL, GXA_T,
                          GXA_POINT_3D, GXA_LIST_END));
  EXPECT_THAT(terminal.output, HasSubstr("(32766 32767 1.5 nil T (1 2 3))"));
  EXPECT_THAT(resultTypes(u"(cons \"a\" car)"),
              ElementsAre(GXA_LIST_BEGIN, GXA_TEXT, GXA_DOT, GXA_FUNCTION, GXA_LIST_END));
  EXPECT_THAT(resultTypes(u" "), ElementsAre(GXA_NO_RESULT));
  // The text could be handed over but the symbol cannot. The host gets a single error buffer and
  // not the half of the chain already made.
  EXPECT_THAT(resultTypes(u"(list \"made\" 'symbol)"), ElementsAre(GXA_ERROR));
  // Nesting half a million lists must end in an error and not exhaust the stack.
  EXPECT_THAT(resultTypes(u"(repeat 500000 (setq l (list l)))"), ElementsAre(GXA_ERROR));
  EXPECT_THAT(resultTypes(u"(list \"" + std::u16string(70'000, u'x') + u"\")"),
              ElementsAre(GXA_ERROR));
  EXPECT_THAT(terminal.output, HasSubstr("Error: Input line too long."));
}

TEST_F(Engine, BreaksEveryKindOfEndlessWork) {
  // Each call makes two more, so (spin 99) would need about 2^99 calls while never going deeper
  // than 99 levels.
  eval("(defun spin (n) (if (> n 0) (list (spin (1- n)) (spin (1- n)))) nil)");
  // Lists that share their parts, of which c and d start with an atom.
  eval("(repeat 99 (setq a (list a a) b (list b b) c (list 1 c c) d (list 1 d d))) (princ)");
  // After 99 rounds a and b look the same but share no cells with each other, so comparing them
  // has to visit about 2^99 parts. The builtins must therefore look for a break inside their own
  // loops.
  for (const char16_t* work :
       {u"(while t)", u"(repeat 2000000000 1)", u"(spin 99)", u"(equal a b)", u"(equal c d)",
        u"(assoc a (list (list b)))", u"(subst 0 a (list b))", u"(member c (list d))"}) {
    // Set anew for each piece of work, so that the break comes after the work has begun.
    terminal.breakAfterPolls = 3;
    EXPECT_THAT(resultTypes(work), ElementsAre(GXA_CANCELLED));
  }
  // The breaks hit spin in the middle of its calls; the global n must have its old value back.
  EXPECT_EQ(eval("(list n)"), "(nil)");

  eval("(settrace 160 9)");  // a pause of nine seconds after each trace line
  terminal.breakAfterPolls = 0;
  EXPECT_THAT(resultTypes(u"(+ 1 2)"), ElementsAre(GXA_CANCELLED));
  // Set directly, because another LISP call would be traced too and could run into the pause.
  engine().options = 0;
}

TEST_F(Engine, RoundTripsResultBuffers) {
  // Takes a value to result buffers and back. Points hold reals, so (1 2) returns as (1.0 2.0),
  // while (1 . (2 . 3)) is the same list as (1 2 . 3).
  const auto throughValues = [this](WideView text) {
    HostChain buffers(document().api());
    Chain back(engine());
    // The temporary from read lives until the end of this statement, so its cells last through the
    // conversion.
    EXPECT_EQ(engine().LIAF_convLispPar2Resbuf(read(text), buffers), LispStatus::Ok);
    EXPECT_EQ(engine().LIAF_convResbuf2LispPar(back.out(), buffers), LispStatus::Ok);
    return printed(back);
  };
  EXPECT_EQ(throughValues(u"((\"中\" . -70000) (1 2) (1 . (2 . 3)) (nil))"),
            "((\"中\" . -70000) (1.0 2.0) (1 2 . 3) (nil))");

  // A chain from the host is read by the rule of a module's result: markers that do not match, or a
  // dot out of place, fail the conversion instead of cutting or reshaping the value.
  const std::vector<std::vector<int>> unsound = {{GXA_SHORT, GXA_LIST_END, GXA_SHORT},
                                                 {GXA_LIST_END},
                                                 {GXA_LIST_BEGIN, GXA_SHORT},
                                                 {GXA_LIST_BEGIN, GXA_LIST_BEGIN, GXA_LIST_END},
                                                 {GXA_LIST_BEGIN, GXA_SHORT, GXA_DOT}};
  for (const std::vector<int>& types : unsound) {
    HostChain buffers(document().api());
    for (const int type : types) buffers.append(type);
    Chain back(engine());
    EXPECT_EQ(engine().LIAF_convResbuf2LispPar(back.out(), buffers), LispStatus::InvalidParameter)
        << types.size() << " buffers, the first " << types.front();
  }

  // Here the group code decides the type of the value: 40 turns 3 into 3.0, 70 cuts -2.9 to -2,
  // and 10 fills in a Z of 0.0.
  const auto throughGroups = [this](WideView text) -> std::string {
    HostChain buffers(document().api());
    Chain back(engine());
    if (engine().LIAF_getFltL(read(text), buffers) != LispStatus::Ok) return "refused";
    EXPECT_EQ(engine().LIAF_convResbuf2LListe(back.out(), buffers), LispStatus::Ok);
    return printed(back);
  };
  EXPECT_EQ(throughGroups(u"((0 . \"A\") (10 1 2) (40 . 3) (70 . -2.9) (310 (1 255))"
                          u" (-3 (\"APP\" (1000 . \"x\")) (\"B\")))"),
            "((0 . \"A\") (10 1.0 2.0 0.0) (40 . 3.0) (70 . -2) (310 (1 255))"
            " (-3 (\"APP\" (1000 . \"x\")) (\"B\")))");
  // Values that do not suit their code: a number where text belongs or the reverse, 256 for a
  // byte, a group without a value, a code beyond 16 bits, and an element that is no group.
  for (const char16_t* bad : {u"((0 . 1))", u"((40 . \"a\"))", u"((310 (256)))", u"((1001 . 5))",
                              u"((-4 . 1.5))", u"((8))", u"((65536 . \"A\"))", u"(nil)"}) {
    EXPECT_EQ(throughGroups(bad), "refused") << CVyString(bad).utf8_str();
  }
}

TEST_F(Engine, TranslatesTheHostsAnswers) {
  struct Keyed : ConsoleAPI {
    using ConsoleAPI::ConsoleAPI;
    // Supplies the word for HostCode::Keyword, which carries no text of its own.
    HostCode GetInput(CVyString& keyword) override {
      keyword = u"Yes";
      return HostCode::Ok;
    }
  };
  useAPI<Keyed>();
  const auto translated = [this](HostCode code, int error, bool general = false) {
    // The error number must be set first: for HostCode::Error it decides the translation.
    document().SetErrNo(HostError(error));
    Chain result(engine());
    const LispStatus status = general ? engine().LIAF_transGXAStatusAllg(result.out(), code)
                                      : engine().LIAF_transGXAStatus(result.out(), code);
    // Gives the status and, if there is one, the value. "0 nil" is therefore a success with the
    // value nil, while "0" is a success that left the result empty.
    return std::to_string(int(status)) + (result ? " " + printed(result) : "");
  };
  // The two translations differ only for these error numbers: one fails with -36, the other gives
  // nil. The numbers in the next table are treated alike by both.
  for (const int general : {0, 2, 7, 8, 53, 135, 144}) {
    EXPECT_EQ(translated(HostCode::Error, general), "-36") << general;
    EXPECT_EQ(translated(HostCode::Error, general, true), "0 nil") << general;
  }
  const std::pair<int, const char*> errors[] = {
      {22, "-69"},  {81, "-35"},  {83, "-45"},   {107, "-49"},
      {123, "-49"}, {122, "-75"}, {50, "0 nil"},
  };
  for (const auto& [error, expected] : errors) {
    EXPECT_EQ(translated(HostCode::Error, error), expected) << error;
    EXPECT_EQ(translated(HostCode::Error, error, true), expected) << error;
  }
  EXPECT_EQ(translated(HostCode::Ok, 0), "0");
  EXPECT_EQ(translated(HostCode::NoResult, 0), "0 nil");
  EXPECT_EQ(translated(HostCode::Cancelled, 0, true), "-20");
  EXPECT_EQ(translated(HostCode::NoMemory, 0, true), "-35");
  EXPECT_EQ(translated(HostCode::Keyword, 0), "0 \"Yes\"");
}

TEST_F(Engine, ARequestInsideARequestLeavesTheOuterOneWhole) {
  // Runs its text as a request of its own while the calling one is still being evaluated. The
  // status of the inner request is dropped, so its failure does not end the outer one.
  static constexpr tagFNCINFO request{u"REQUEST",
                                      [](tagnode**, tagnode* args, CVyLISPImpl* engine) {
                                        EXPECT_EQ(engine->GetFuncName(), u"REQUEST");
                                        (void)engine->LILI_WorkQLisp(text(args));
                                        return LispStatus::Ok;
                                      },
                                      BuiltinKind::All, kOptionalText};
  define(request);
  // The inner request must not disturb the text still to be read: (list a 2) follows on the same
  // line and sees the a that was just set.
  EXPECT_EQ(eval("(request \"(setq a 1) (princ)\") (list a 2)"), "(1 2)");
  // Both requests fail. The backtrace must show the division in OUTER and not the square root of
  // the request inside it.
  eval("(defun outer () (request \"(sqrt -1)\") (/ 1 0))");
  failure("(outer)");
  EXPECT_THAT(eval("(vl-bt)"), HasSubstr("[0] /\n  [1] OUTER"));
  eval("(settrace 16)");
  // The trace must name the outer request's (LIST 7), although (list 8) ran later, inside the
  // inner one.
  EXPECT_THAT(failure("(progn (list 7) (request \"(list 8)\") (car 1))"),
              HasSubstr(">>>> (LIST 7)"));
  eval("(settrace 0)");
  // With nothing running, no function name may be left over from the nested calls.
  EXPECT_EQ(engine().GetFuncName(), u"");
}

// A host may answer null for both document and database. Functions that would look there for a
// setting still have to return, and reals still have to print.
TEST_F(Engine, RunsARequestThatTheHostGivesNoDocument) {
  struct Homeless : ConsoleAPI {
    using ConsoleAPI::ConsoleAPI;
    CVyDocument* GetDocument() override { return nullptr; }
    CVyDatabase* GetDatabase() override { return nullptr; }
  };
  useAPI<Homeless>();
  OdSmartPtr<OdResBuf> result;
  engine().ExecuteLisp(u"(list (getvar \"CLAYER\") (alert \"hello\") (rtos 2.5 2 2))", result,
                       true);
  EXPECT_EQ(result->restype(), GXA_LIST_BEGIN);
  EXPECT_THAT(run("(princ (list 2.5 3.0 -1e300 1e-05))"), HasSubstr("(2.5 3.0 -1e+300 1e-05)"));
}

TEST_F(Engine, AnExceptionBecomesAFailure) {
  // A C++ exception thrown in a builtin may not reach the host. std::bad_alloc becomes the LISP
  // error for lack of memory.
  static constexpr tagFNCINFO thrower{
      u"THROW", [](tagnode**, tagnode*, CVyLISPImpl*) -> LispStatus { throw std::bad_alloc(); },
      BuiltinKind::All, kOptionalText};
  define(thrower);
  EXPECT_EQ(failure("((lambda (x) (list 1 (throw))) 1)"), "Error: No more HEAP.");
  // x was bound to 1 when the exception came, so nil shows that the binding was undone on the way
  // out.
  EXPECT_EQ(eval("!x"), "nil");
}

TEST_F(Engine, CountsBytesInByteMode) {
  host->settings().stringMode = StringMode::Bytes;
  // A character outside the code page counts as its seven-character escape \U+4E2D: "a中" has
  // length 8, and the fourth character of "中b" is the 4. In contrast é and € are one byte each,
  // and strulen still counts characters.
  EXPECT_EQ(eval("(list (strlen \"a中\") (strulen \"a中\") (substr \"中b\" 4) (strcase \"ä中\")"
                 " (substr \"é€x\" 2) (vl-string-trim \"é\" \"éa€é\") (strcat \"€\" \"中\"))"),
            "(8 2 \"4E2Db\" \"Ä中\" \"€x\" \"a€\" \"€中\")");
  // Codes are reduced to their low byte. -23 becomes 233, which is é, and 256 becomes 0, which
  // ends the text before the 65.
  EXPECT_EQ(
      eval(
          "(list (ascii \"€\") (chr 128) (vl-string->list \"é€\") (vl-string-position 128 \"a€\")"
          " (vl-list->string '(233 256 65)) (vl-string-elt \"aé\" 1) (vl-list->string '(-23 65)))"),
      "(128 \"€\" (233 128) 1 \"é\" 233 \"éA\")");
  // Each byte is one character, those that the code page leaves undefined too.
  EXPECT_EQ(
      eval("(list (mapcar 'ascii (mapcar 'chr '(128 129 150 159))) (strlen (chr 129) (chr 1000))"
           " (vl-string->list (vl-list->string '(129 150 141))) (ascii (strcase (chr 138) t)))"),
      "((128 129 150 159) 8 (129 150 141) 154)");
}

TEST_F(Engine, RunsTheUsersStartUpWhereTheHostAsks) {
  // started counts the runs of the start-up function: (cond (started) (0)) gives its value, or 0
  // while it is nil.
  writeFile("start.lsp", "(defun s::startup () (setq started (1+ (cond (started) (0)))) (princ))");
  host->newDocument();
  EXPECT_EQ(eval("!started"), "nil");
  host->settings().startupInEveryDocument = true;
  host->newDocument();
  EXPECT_EQ(eval("!started"), "1");

  // Starting an engine that already runs, with its own kernel, must not run the start-up again;
  // the count would then be 2.
  engine().SetKernelAndInit(engine().GetKernel());
  EXPECT_EQ(eval("!started"), "1");
}

TEST_F(Engine, DoesNothingBeforeItsStartAndAfterItsEnd) {
  const std::unique_ptr<CVyLISP, decltype(&DeleteVyLISP)> other(CreateVyLISP(), DeleteVyLISP);
  OdSmartPtr<OdResBuf> result;
  // Not started yet, so it may print nothing. A stray 1 would not be noticed here but the later
  // calls rely on the start that follows.
  other->ExecuteLisp(u"(princ 1)", result, true);
  other->SetKernelAndInit(&document());
  // What "!" prints is for the host to define. Blanks of any kind may come before it.
  other->ExecuteLisp(u"\r\n\v\t !acline", result, true);
  EXPECT_EQ(result->restype(), GXA_ERROR);
  // Takes the output and empties it, so that the last check of this test covers only what was
  // printed afterwards.
  EXPECT_THAT(std::exchange(terminal.output, {}), HasSubstr("Error: No function."));
  // The file is left open on purpose: ending the engine must close it, or the text might never
  // arrive on the disk.
  other->ExecuteLisp(u"(setq f (open \"left open\" \"w\")) (princ \"kept\" f) (princ)", result,
                     false);
  EXPECT_EQ(other->UninitializeLisp(), LispStatus::Ok);
  EXPECT_EQ(readFile("left open"), "kept");
  EXPECT_EQ(other->UninitializeLisp(), LispStatus::EnvironmentError);
  other->ExecuteLisp(u"(princ 2)", result, true);
  EXPECT_EQ(terminal.output, "");
}

TEST_F(Engine, TheStatisticsOfAFailureGiveHowDeepTheReaderWas) {
  writeFile("open.lsp", "(list\n(+ 1 2)");
  // The number is how many lists were still open when reading failed: three in "(list '(1 (2".
  // Errors in evaluation give 0, even after a failed read that was caught, and so does a closing
  // parenthesis too many.
  const std::pair<std::string, int> cases[] = {
      {"(+ 1", 1},
      {"(list '(1 (2", 3},
      {"(load \"open\")", 1},
      {"(car 1)", 0},
      {"(progn (vl-catch-all-apply 'read '(\"(1 (2\")) (car 1))", 0},
      {"(+ 1 2))", 0}};
  for (const auto& [text, level] : cases) {
    SCOPED_TRACE(text);
    eval("(settrace 1)");
    // The blank after the number keeps 1 from matching 10 or more.
    EXPECT_THAT(failure(text), HasSubstr("iParseLevel: " + std::to_string(level) + " "));
  }
}

TEST_F(Engine, KeepsTheHostsDialogsInAStack) {
  int outer = 0, inner = 0;
  // Removing from an empty stack does nothing, here and again after the stack has been cleared.
  engine().RemoveActiveDialog();
  EXPECT_EQ(engine().GetActiveDialog(), nullptr);
  ASSERT_EQ(engine().SetActiveDialog(&outer), LispStatus::Ok);
  ASSERT_EQ(engine().SetActiveDialog(&inner), LispStatus::Ok);
  EXPECT_EQ(engine().GetActiveDialog(), &inner);
  engine().RemoveActiveDialog();
  EXPECT_EQ(engine().GetActiveDialog(), &outer);
  // Puts a second dialog back on the stack, so that RemoveAllDialogs has more than one to remove.
  ASSERT_EQ(engine().SetActiveDialog(&inner), LispStatus::Ok);
  engine().RemoveAllDialogs();
  EXPECT_EQ(engine().GetActiveDialog(), nullptr);
  engine().RemoveActiveDialog();
  DeleteVyLISP(nullptr);
}

TEST_F(Engine, GivesASizeBeyondAnIntegerAsAReal) {
  writeFile("huge", "");
  // Sets the size without writing the data. Five billion is beyond 2147483647, the largest 32-bit
  // integer, so the size has to come back as a real.
  ASSERT_TRUE(QFile::resize("huge", 5'000'000'000));
  EXPECT_EQ(eval("(vl-file-size \"huge\")"), "5000000000.0");
}

#if __has_feature(address_sanitizer) || defined(__SANITIZE_ADDRESS__)
// The Chain from read is destroyed at the end of its statement, so the pointer refers to a
// released cell. Reading it must stop the program under AddressSanitizer; the death test does this
// in a child process.
TEST_F(Engine, AReleasedCellIsGuarded) {
  const tagnode* released = read(u"5");
  EXPECT_DEATH(std::printf("%d", integer(released)), "use-after-poison");
}
#endif

}  // namespace
