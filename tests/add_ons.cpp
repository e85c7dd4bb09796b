// Add-on modules and application modules, really loaded.

#include "host/gxa.h"
#include "platform/sdk/dynamic_linker.h"
#include "tests/support/engine_test.h"
#include "tests/support/fas_assembler.h"

namespace {

using testing::ElementsAre, testing::HasSubstr, testing::MatchesRegex;

constexpr char kNotLoaded[] = "Error: DLL does not exist.";
constexpr char kInvalidModule[] = "Error: Invalid DLL name.";
constexpr char kInvalidParameter[] = "Error: Invalid parameter.";

// The built modules are copied to the test's folder, where a test can duplicate them or cut them
// short. As a reactor of the dynamic linker, the fixture sees what is really loaded and released.
class AddOn : public EngineTest, OdRxDLinkerReactor {
 public:
  AddOn() {
    QFile::copy(BUILD_FOLDER "/tally.so", "tally.so");
    QFile::copy(BUILD_FOLDER "/tests/probe.so", "probe.so");
    QFile::copy(BUILD_FOLDER "/tests/application.so", "application.so");
    odrxDynamicLinker()->addReactor(this);
  }
  // Runs before the destructor of the base class, so the linker keeps no pointer to a fixture that
  // is being torn down.
  ~AddOn() override { odrxDynamicLinker()->removeReactor(this); }

  std::string quotedPath(const char* file) {
    return '"' + folder().toStdString() + '/' + file + '"';
  }
  int errorNumber() { return int(document().GetErrNo()); }

  // A plus for a load and a minus for a release, then the module's key: +PROBE for probe.so.
  std::vector<std::string> linkerEvents;

 private:
  void rxAppLoaded(OdRxModule* module) override { note("+", module); }
  void rxAppWillBeUnloaded(OdRxModule* module) override { note("-", module); }
  void note(const char* sign, OdRxModule* module) {
    linkerEvents.push_back(sign + moduleKey(module->moduleName()).utf8_str());
  }
};

// The sum lives on between calls: 2 and 3.5 make 5.5, and 100000 more gives 100005.5.
TEST_F(AddOn, TheExampleRunsInTheConsole) {
  const Run run =
      vylisp({}, "(xload \"tally\")\n(tally 2 3.5)\n(tally 100000)\ntallyreset\n!*tally*\n");
  EXPECT_EQ(run.output, quotedPath("tally.so") + "\n5.5\n100005.5\n0.0\n0.0\n");
}

// The same arguments go through two functions, called directly and through `invoke`. 70000 needs
// more than 16 bits. One argument comes back as it is, several as a list, and none as nil.
TEST_F(AddOn, ValuesGoInAndComeBack) {
  eval("(xload \"probe\")");
  for (const std::string function :
       {"(echo ", "(direct ", "(invoke \"echo\" ", "(invoke \"Direct\" "}) {
    EXPECT_EQ(eval(function + "(list 1 70000 2.5 \"text\" '(1 . 2) nil T))"),
              "(1 70000 2.5 \"text\" (1 . 2) nil T)");
    EXPECT_EQ(eval(function + "1 \"b\")"), "(1 \"b\")");
    EXPECT_EQ(eval(function + ")"), "nil");
  }
  EXPECT_EQ(eval("(list (parameter) (invoke \"parameter\") (twice))"), "(70000 70000 2)");
  // `invoke` reports failure as a value, so the expression around it runs on.
  EXPECT_EQ(eval("(list (invoke \"car\") (invoke 5) (invoke \"missing\"))"), "(-5001 -5001 -5001)");
  EXPECT_EQ(eval("(echo 'symbol)"), "nil");
  EXPECT_EQ(errorNumber(), 81);
  EXPECT_EQ(failure("(cancel)"), "User break.");
  EXPECT_THAT(eval("(list (type echo) echo direct)"),
              MatchesRegex(R"(\(EXSUBR <ESubr:  #.{4}:.{4}> <ESubr:  #.{8}:.{8}>\))"));
}

// The test never loads inner.lsp itself. That `inner` is set shows that the module ran it, and
// with it a nested call of echo, during an outer call. The 7 and the 8 must survive that.
TEST_F(AddOn, EachCallKeepsItsOwnArgumentsAndResult) {
  writeFile("inner.lsp", "(setq inner (echo \"inner\"))");
  eval("(xload \"probe\")");
  EXPECT_EQ(eval("(list (arguments-last 7) (result-first 8) inner)"), "(7 8 \"inner\")");
  EXPECT_EQ(eval("(list (invoke \"arguments-last\" 7) (invoke \"result-first\" 8))"), "(7 8)");
  EXPECT_EQ(eval("(endless)"), "nil");
}

TEST_F(AddOn, BadExportsAndResultsFail) {
  eval("(xload \"probe\")");
  EXPECT_EQ(failure("(missing)"), kInvalidModule);
  EXPECT_EQ(failure("(borrowed)"), kInvalidModule);
  // Unmatched markers, and a dot that does not stand between elements and one last element.
  for (const std::string types :
       {"5016 5003", "5017", "5003 5017 5003", "5003 5018 5003", "5016 5003 5018 5003 5003 5017",
        "5016 5018 5017", "5016 5018 5003 5017", "5016 5003 5018 5017", "5016 5003 5018",
        "5016 5003 5018 5018 5003 5017", "5016 5003 5018 5003 5018 5003 5017"}) {
    SCOPED_TRACE(types);
    EXPECT_EQ(failure("(buffers " + types + ")"), kInvalidParameter);
  }
  EXPECT_EQ(failure("(buffers 5012)"), "Error: Result buffer type not yet implemented.");
  // A list behind a dot merges with the list before it, so 0 . (0 0) prints as (0 0 0).
  const std::pair<std::string, std::string> accepted[] = {
      {"5016 5005 5017", "(\"\")"},
      {"5016 5003 5003 5018 5005 5017", "(0 0 . \"\")"},
      {"5016 5016 5003 5018 5003 5017 5018 5003 5017", "((0 . 0) . 0)"},
      {"5016 5003 5018 5016 5003 5003 5017 5017", "(0 0 0)"},
      {"5016 5003 5018 5016 5003 5018 5003 5017 5017", "(0 0 . 0)"}};
  for (const auto& [types, value] : accepted) EXPECT_EQ(eval("(buffers " + types + ")"), value);
}

TEST_F(AddOn, UnloadingTakesEverythingAway) {
  EXPECT_EQ(eval("(xload \"PROBE\")"), quotedPath("probe.so"));
  eval("(setq alias echo saved (list echo direct))");
  // The blackboard is shared by the documents, so a function that depends on a module is refused
  // there, even inside a list.
  EXPECT_EQ(failure("(vl-bb-set 'kept (list alias))"), "Error: Invalid parameter.");
  EXPECT_EQ(eval("twice"), "2");
  EXPECT_EQ(eval("(xunload \"Probe.so\")"), quotedPath("probe.so"));
  // Symbols that hold a function of the module become nil, `alias` included. Inside the list in
  // `saved` the functions remain, but calling them fails.
  EXPECT_EQ(eval("(list echo direct alias c:twice (gxa) exits)"), "(nil nil nil nil nil 1)");
  EXPECT_THAT(failure("twice"), HasSubstr("Unknown command"));
  EXPECT_THAT(linkerEvents, ElementsAre("+PROBE", "-PROBE"));

  // Loading the file again makes new functions. The new echo replaces the dead one just assigned,
  // while the two in `saved` stay dead.
  eval("(setq echo (car saved)) (xload \"./probe.so\")");
  EXPECT_EQ(failure("((car saved) 1)"), kNotLoaded);
  EXPECT_EQ(failure("((cadr saved) 1)"), kNotLoaded);
  EXPECT_EQ(eval("(echo 1)"), "1");
  // For the built-in car the answer is the same 5100, yet car still works.
  EXPECT_EQ(eval("(list (unregister \"C:Twice\") (unregister \"car\") c:twice (car '(1)))"),
            "(5100 5100 nil 1)");
  EXPECT_THAT(failure("twice"), HasSubstr("Unknown command"));
  EXPECT_EQ(eval("(list (unload \"probe\") (gxa))"), "(5100 nil)");
  EXPECT_EQ(failure("(xunload \"probe\")"), kNotLoaded);
  EXPECT_EQ(eval("(xunload \"probe\" (+ 1 2))"), "3");
}

TEST_F(AddOn, CompiledCodeCallsItsFunctions) {
  writeFile("m.fas", assemble(R"(
      defun CALLS { enter  int 1 str b call 2 ECHO  real 2.5 #81 1 DIRECT  call 0 PARAMETER
                    quote NAME call 1 ECHO  try 0 MISSING  list 5 ret }
      defun CANCELS { enter  try 0 CANCEL ret }
      defun UNLOADS { enter  str probe call 1 UNLOAD  int 1 call 1 ECHO  list 2 ret })"));
  eval(R"((xload "probe") (load "m.fas"))");
  // The try around MISSING turns its error into nil. The quoted symbol arrives as the text NAME,
  // whereas the interpreted (echo 'symbol) is refused.
  EXPECT_EQ(eval("(calls)"), R"(((1 "b") 2.5 70000 "NAME" nil))");
  // A user break passes through the try that would stop an error.
  EXPECT_EQ(failure("(cancels)"), "User break.");
  EXPECT_EQ(eval("(unloads)"), "(5100 nil)");
}

TEST_F(AddOn, FunctionsThatAContainerExportsGoWithIt) {
  const std::string source =
      R"((xload "probe") (foreach name '(echo direct c:twice) (vl-acad-defun name)))";
  writeFile("app.vlx", vlxFile({{.type = 0, .name = "a", .data = source}}));
  eval(R"((load "app.vlx"))");
  EXPECT_EQ(eval("twice"), "2");
  // Unloading the container clears the three names it exported. The function `twice` was not among
  // them and still answers 2.
  EXPECT_EQ(eval(R"((list (vl-unload-vlx "app") echo direct c:twice (twice)))"),
            "(T nil nil nil 2)");
  EXPECT_THAT(failure("twice"), HasSubstr("Unknown command"));
}

TEST_F(AddOn, AFailedLoadLeavesTheListAsItWas) {
  writeFile("text.so", "no module");
  writeFile("short.so", readFile("probe.so").substr(0, 5000));
  // With init at -1 probe refuses to start. The loaded tally is the list that has to stay intact.
  eval("(xload \"tally\") (setq init -1)");
  const struct {
    std::string name, message;
    int number;
  } cases[] = {{"absent", kNotLoaded, 73},
               {"probe.arx", kInvalidModule, 76},
               {"", kInvalidModule, 76},
               {"text", kInvalidModule, 76},
               {"short", kInvalidModule, 76},
               {"application", kInvalidModule, 76},
               {"probe", "Error: Calling DLL function.", 76},
               {"TALLY", "Error: DLL already loaded.", 74}};
  for (const auto& [name, message, number] : cases) {
    SCOPED_TRACE(name);
    // The same failure is seen as an error, as the value of the fallback expression and as a
    // return code.
    EXPECT_EQ(failure("(xload \"" + name + "\")"), message);
    EXPECT_EQ(eval("(xload \"" + name + "\" (+ 1 2))"), "3");
    EXPECT_EQ(engine().LIEF_xload(CVyString::fromUtf8(name).c_str()), GXA_ERROR);
    EXPECT_EQ(errorNumber(), number);
    EXPECT_EQ(eval("(list (gxa) echo direct)"), "((" + quotedPath("tally.so") + ") nil nil)");
  }
  EXPECT_EQ(failure("(xload 5)"), "Error: Invalid parameter.");
}

TEST_F(AddOn, AModuleThatUnloadsItselfAsItStartsIsNotLoaded) {
  eval("(xload \"tally\") (setq unload-itself 1)");
  EXPECT_EQ(eval("(xload \"probe\" \"refused\")"), "\"refused\"");
  EXPECT_EQ(failure("(xload \"probe\")"), kInvalidModule);
  EXPECT_EQ(engine().LIEF_xload(u"probe"), GXA_ERROR);
  EXPECT_EQ(errorNumber(), 76);
  // Three attempts to load made three starts, and as many exits.
  EXPECT_EQ(eval("(list (gxa) echo direct inits exits)"),
            "((" + quotedPath("tally.so") + ") nil nil 3 3)");
  EXPECT_EQ(linkerEvents.back(), "-PROBE");
}

TEST_F(AddOn, ThePolicySeesTheFileThatWouldBeLoaded) {
  // The name is given without an extension, so a policy that tests for .so shows that it gets the
  // path that was found. The linker reports nothing, as the refusal comes before any load.
  host->settings().loadPolicy = [](const CVyString& path) { return !path.ends_with(u".so"); };
  EXPECT_THAT(failure("(xload \"probe\")"), HasSubstr("Error: Loading program."));
  EXPECT_EQ(engine().LIEF_xload(u"probe"), GXA_ERROR);
  EXPECT_EQ(document().api().DrxLoad(u"application"), HostCode::Error);
  EXPECT_THAT(linkerEvents, testing::IsEmpty());
}

TEST_F(AddOn, TheEditionDecidesWhichAnswerIsAcceptance) {
  // Fails means that xload raises an error. Declines means that the library is released again,
  // though its functions can still be called. Stays means that it remains loaded.
  enum Outcome { Fails, Declines, Stays };
  // One answer can mean opposite things: 1 is acceptance without `pwEdition` and failure with it,
  // while 28 is acceptance with it and a refusal to stay without.
  const std::tuple<bool, int, Outcome> cases[] = {
      {false, 1, Stays}, {false, 0, Declines}, {false, 28, Declines}, {false, -1, Fails},
      {true, 28, Stays}, {true, 27, Declines}, {true, 26, Fails},     {true, 1, Fails}};
  for (const auto& [pwEdition, answer, outcome] : cases) {
    SCOPED_TRACE(testing::Message() << pwEdition << ' ' << answer);
    host->settings().pwEdition = pwEdition;
    linkerEvents.clear();
    run("(setq init " + std::to_string(answer) + ") (xload \"probe\")");
    EXPECT_EQ(succeeded, outcome != Fails);
    EXPECT_EQ(linkerEvents.back(), outcome == Stays ? "+PROBE" : "-PROBE");
    if (outcome == Fails) continue;
    EXPECT_EQ(eval("(echo 5)"), "5");
    EXPECT_EQ(eval("(xunload \"probe\") (list echo direct)"), "(nil nil)");
  }
}

TEST_F(AddOn, AModuleThatFailsToUnloadStaysUntilTheEnd) {
  eval("(xload \"probe\") (xload \"tally\") (setq exit -1)");
  // An exit that answers -1 keeps probe in the list. Closing everything still succeeds, and tally
  // is the last to be released.
  EXPECT_EQ(failure("(xunload \"probe\")"), "Error: Calling DLL function.");
  EXPECT_EQ(engine().LIEF_xunload(u"probe"), GXA_ERROR);
  EXPECT_EQ(errorNumber(), 80);
  EXPECT_EQ(eval("(length (gxa))"), "2");
  EXPECT_TRUE(host->closeAll());
  EXPECT_EQ(linkerEvents.back(), "-TALLY");
}

TEST_F(AddOn, AModuleServesTheDocumentThatCallsIt) {
  ConsoleDocument& first = document();
  host->newDocument();
  writeFile("all.lsp", "(xload \"probe\") (setq saved (list direct))");
  // Both documents load probe through vl-load-all, but the unloading concerns the second one
  // alone.
  eval("(vl-load-all \"all\") (xunload \"probe\")");
  EXPECT_EQ(failure("((car saved) 1)"), kNotLoaded);
  host->activate(first);
  EXPECT_EQ(eval("(list inits exits (echo 1) ((car saved) 2))"), "(1 nil 1 2)");
  // One load served both documents, and there is no release while the first still uses the
  // library.
  EXPECT_THAT(linkerEvents, ElementsAre("+PROBE"));
}

TEST_F(AddOn, ApplicationModulesBelongToTheHost) {
  using Kind = CVyAppLoadResult::Kind;
  CVyAppLoader& loader = *host->GetAppLoader();
  writeFile("good.lsp", "(setq loaded 1)");
  writeFile("bad.lsp", "(car 1)");
  const std::pair<const char16_t*, Kind> cases[] = {
      {u"good.lsp", Kind::Loaded}, {u"bad.lsp", Kind::LoadError}, {u"absent.lsp", Kind::NotFound},
      {u"absent", Kind::NotFound}, {u"probe", Kind::LoadError},   {u"application", Kind::Loaded}};
  for (const auto& [path, kind] : cases) EXPECT_EQ(loader.Load(&document(), path)->GetKind(), kind);

  const std::string listed = "(" + quotedPath("application.so") + ")";
  // What the loader loads is listed by arx and not by drx, and `DrxUnload` refuses it below.
  EXPECT_EQ(eval("(list loaded (identity 2) (arx) (drx))"), "(1 2 " + listed + " nil)");
  eval("(setq saved identity)");
  EXPECT_EQ(document().api().DrxUnload(u"application"), HostCode::Error);
  EXPECT_TRUE(loader.Unload(&document(), u"APPLICATION"));
  EXPECT_EQ(eval("(list identity (arx))"), "(nil nil)");
  EXPECT_EQ(failure("(saved 1)"), kNotLoaded);

  // The answer is the name as it was given, or nil on failure. A wrong type of argument raises an
  // error instead.
  EXPECT_EQ(eval(R"((mapcar 'drxload '("application.so" "absent")))"), R"(("application.so" nil))");
  EXPECT_EQ(eval("(drx)"), listed);
  EXPECT_EQ(eval(R"((mapcar 'drxunload '("application" "application")))"),
            R"(("application" nil))");
  EXPECT_EQ(eval(R"((mapcar 'arxload '("absent" "probe" "application")))"),
            R"((nil nil "application"))");
  EXPECT_EQ(eval(R"((mapcar 'arxunload '("absent" "application")))"), R"((nil "application"))");
  EXPECT_EQ(failure("(arxload 1)"), "Error: Invalid parameter.");
}

// From here on the test itself plays the module.

TEST_F(AddOn, ReadsAndSetsSymbols) {
  // While this object lives, calls of the module interface from the test are served by this engine
  // and document.
  const ModuleCaller caller(&engine(), &document());
  eval("(xload \"probe\") (setq empty nil symbol 'unbound pair '(1 . \"b\"))");
  HostChain value(document().api());
  // 83 is for a name that LISP has not met, 84 for a value that is a symbol. The 0 after them
  // shows that an error number does not linger.
  const std::pair<const char16_t*, int> refused[] = {
      {u"unheard-of", 83}, {u"symbol", 84}, {u"empty", 0}, {u"unbound", 0}, {nullptr, 0}};
  for (const auto& [name, number] : refused) {
    EXPECT_EQ(gxa_getsym(name, value.out()), GXA_ERROR);
    EXPECT_EQ(gxa_errno(), number);
    EXPECT_FALSE(value);
  }
  ASSERT_EQ(gxa_getsym(u"echo", value.out()), GXA_OK);
  EXPECT_EQ(value->type, GXA_FUNCTION);
  EXPECT_TRUE(textOf(*value).ends_with(u"/probe.so"));

  ASSERT_EQ(gxa_getsym(u"pair", value.out()), GXA_OK);
  EXPECT_EQ(gxa_putsym(u"copy", value), GXA_OK);
  EXPECT_EQ(eval("!copy"), "(1 . \"b\")");
  // Starting at the second buffer leaves the closing marker without its opening one.
  EXPECT_EQ(gxa_putsym(u"copy", value->next), GXA_ERROR);
}

TEST_F(AddOn, ChainsFromTheHostKeepTheirDotsInPlace) {
  struct Printers : ConsoleAPI {
    using ConsoleAPI::ConsoleAPI;
    // Hands LISP a chain of any shape through an ordinary function, with `take` giving the buffers
    // away.
    HostCode GetPrinterList(gxa_resbufW** names) override {
      HostChain chain(*this);
      for (const int type : types) chain.append(type);
      *names = chain.take();
      return HostCode::Ok;
    }
    std::vector<int> types;
  };
  std::vector<int>& types = useAPI<Printers>().types;
  types = {GXA_LIST_BEGIN, GXA_SHORT, GXA_DOT, GXA_SHORT, GXA_LIST_END};
  EXPECT_EQ(eval("(getprinterlist)"), "((0 . 0))");
  types = {GXA_LIST_BEGIN, GXA_SHORT, GXA_DOT, GXA_SHORT, GXA_SHORT, GXA_LIST_END};
  EXPECT_EQ(failure("(getprinterlist)"), kInvalidParameter);

  const ModuleCaller caller(&engine(), &document());
  HostChain value(document().api());
  for (const int type : {GXA_LIST_BEGIN, GXA_DOT, GXA_LIST_END}) value.append(type);
  EXPECT_EQ(gxa_putsym(u"pair", value), GXA_ERROR);
}

TEST_F(AddOn, RegistersOnlyWhatItCan) {
  const auto ownName = [] {
    gxa_resbufW* name = gxa_newrb(GXA_TEXT);
    name->value.text = gxa_newstring(GetLisp(ACTIVE_DOCUMENT())->GetFuncName().c_str());
    return gxa_retresbuf(name);
  };
  // Must come before `caller` exists, as this is the case without an engine.
  EXPECT_EQ(gxa_regfunc(u"name", ownName), GXA_ERROR) << "no engine is calling";
  const ModuleCaller caller(&engine(), &document());
  EXPECT_EQ(gxa_register(u"name", u"probe_echo"), GXA_ERROR) << "no module is loaded";

  eval("(xload \"probe\")");
  // A name of 99 characters is accepted. One of 100, or none, is refused, and then there is
  // nothing to unregister either.
  for (const auto& [length, code] : {std::pair{99, GXA_OK}, {100, GXA_ERROR}, {0, GXA_ERROR}}) {
    const std::u16string name(length, u'x');
    EXPECT_EQ(gxa_register(name.c_str(), u"probe_echo"), code);
    EXPECT_EQ(gxa_regfunc(name.c_str(), ownName), code);
    EXPECT_EQ(gxa_unregister(name.c_str()), code);
  }
  EXPECT_EQ(gxa_regfunc(u"c:name", ownName), GXA_OK);
  EXPECT_EQ(eval("(invoke \"c:name\")"), "\"C:NAME\"");
  eval("(xunload \"probe\")");
  // The function lives in the test and was registered by its pointer, so it outlasts probe.
  EXPECT_EQ(eval("name"), "\"C:NAME\"");
}

TEST_F(AddOn, TheLatestRegistrationHolds) {
  eval("(xload \"probe\") (setq saved (list echo))");
  {
    const ModuleCaller caller(&engine(), &document());
    EXPECT_EQ(gxa_register_param(u"parameter", u"probe_parameter", 5), GXA_OK);
  }
  EXPECT_EQ(eval("(parameter)"), "5");

  // A copy under another name is a module of its own with the same function names. Loading it
  // takes those names over, so unloading probe leaves them alone, and 70000 replaces the 5 set
  // above.
  QFile::copy("probe.so", "other.so");
  eval("(xload \"other\") (xunload \"probe\")");
  EXPECT_EQ(eval("(list (echo 1) (parameter) (length (gxa)))"), "(1 70000 1)");
  EXPECT_EQ(failure("((car saved) 1)"), kNotLoaded);
}

TEST_F(AddOn, ListsModulesWithTheirNotificationEntries) {
  const ModuleCaller caller(&engine(), &document());
  HostChain list(document().api());
  EXPECT_EQ(gxa_loaded(), nullptr);
  EXPECT_EQ(gxa_module_infos(list.out()), GXA_NO_RESULT);
  ASSERT_EQ(gxa_xload(u"probe"), GXA_OK);
  *list.out() = gxa_loaded();
  EXPECT_TRUE(textOf(*list).ends_with(u"/probe.so"));

  ASSERT_EQ(gxa_module_infos(list.out()), GXA_OK);
  // The buffer after the path carries the notification entry as a pair of numbers. The wide one is
  // the address of a function, which here turns 41 into 42. It can be called while the module is
  // loaded.
  const auto [narrow, wide] = list->next->value.name;
  EXPECT_EQ(narrow, 0u);
  EXPECT_EQ(reinterpret_cast<int (*)(int, gxa_resbufW*)>(wide)(41, list), 42);
}

TEST_F(AddOn, PassesBytesFromModuleToModule) {
  const ModuleCaller caller(&engine(), &document());
  eval("(xload \"probe\")");
  HostChain call(document().api()), result(document().api());
  call.appendText(u"echo");
  // A reference into the chain, so the length changed below applies to the next call.
  gxa_binaryW& chunk = call.append(GXA_BINARY)->value.binary = {1, gxa_newbinary(1)};
  // 200 is above 127, so the byte has to come back without a change of sign.
  chunk.bytes[0] = 200;
  ASSERT_EQ(gxa_invoke(call, result.out()), GXA_OK);
  EXPECT_EQ(result->value.binary.bytes[0], 200);
  chunk.length = -1;
  EXPECT_EQ(gxa_invoke(call, result.out()), GXA_ERROR);
}

TEST_F(AddOn, ClearsTheSelectionSetsOfADocument) {
  const ModuleCaller caller(&engine(), &document());
  // The number from ssdbno selects the document whose sets are cleared, so own + 1 must leave
  // these alone.
  const int own = std::stoi(eval("(setq set (ssadd) sets (list set (ssadd))) (ssdbno set)"));
  // Taken now, because the symbol is nil by the time the host is asked for the set.
  const SelectionName name = selectionName(symbolValue(engine().findSymbol(u"SET")));
  EXPECT_EQ(gxa_clear_selection_sets(own + 1), GXA_OK);
  EXPECT_EQ(eval("(type set)"), "PICKSET");
  EXPECT_EQ(gxa_clear_selection_sets(own), GXA_OK);
  // Unlike the functions of an unloaded module, selection sets become nil inside lists too.
  EXPECT_EQ(eval("(cons set sets)"), "(nil nil nil)");
  EXPECT_EQ(document().api().GetSSPtr(name), nullptr);

  eval("(setq set (ssadd))");
  EXPECT_EQ(gxa_clear_selection_sets(-1), GXA_OK);
  EXPECT_EQ(eval("!set"), "nil");
}

}  // namespace
