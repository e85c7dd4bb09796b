// The automation bridge against objects and libraries that the console's own cannot stand in for.

#include "activex/automation.h"

#include "platform/ole/registers.h"
#include "platform/sdk/vl_object.h"
#include "tests/support/engine_test.h"

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

namespace {

using Arguments = std::span<const VARIANT>;

/// An object whose members a test writes. It describes itself only when it is given a type.
struct Probe final : IDispatch {
  using Body = std::function<HRESULT(Arguments, VARIANT&, EXCEPINFO&)>;

  const ITypeInfo* GetTypeInfo() override { return type ? &*type : nullptr; }
  HRESULT GetIDsOfNames(WideView name, DISPID& member) override {
    for (member = 0; member < std::ssize(members); ++member) {
      if (equalsIgnoringCase(members[member].first, name)) return S_OK;
    }
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID member, INVOKEKIND, Arguments arguments, VARIANT& result,
                 EXCEPINFO& exception) override {
    return members.at(member).second(arguments, result, exception);
  }

  std::optional<ITypeInfo> type;
  std::vector<std::pair<CVyString, Body>> members;
};

class Automation : public EngineTest {
 public:
  Automation() { eval("(setq probe (vlax-get-or-create-object \"Test.Probe\"))"); }
  void TearDown() override {
    probe = nullptr;
    EngineTest::TearDown();
  }

  void define(WideView name, Probe::Body body) { probe->members.emplace_back(name, body); }
  void define(WideView name, VARIANT value) {
    define(name, [value](Arguments, VARIANT& result, EXCEPINFO&) { return result = value, S_OK; });
  }

  ComPtr<Probe> probe = makeCounted<Probe>();
  Registration probeClass{u"Test.Probe", [this] { return probe; }};
};

TEST_F(Automation, ResultsOfEveryType) {
  const std::pair<VARIANT, const char*> cases[] = {
      {VARIANT::ofInteger(-1, VT_I2), "-1"},
      {VARIANT::ofInteger(7, VT_I8), "7"},
      {VARIANT::ofInteger((1LL << 32) + 1, VT_I8), "4294967297.0"},
      {VARIANT::ofReal(1.5, VT_DATE), "1.5"},
      {VARIANT::ofBool(1), ":vlax-false"},
      {VARIANT::zero(VT_NULL), ":vlax-null"},
      {VARIANT::ofInteger(5, VT_UINT), "nil"},
      {VARIANT::ofArray(nullptr), "nil"},
  };
  for (const auto& [value, printed] : cases) {
    probe->members.clear();
    define(u"X", value);
    EXPECT_EQ(eval("(vlax-get probe 'x)"), printed);
  }
  define(u"Nobody", VARIANT::ofObject(nullptr));
  EXPECT_EQ(eval("(type (vlax-get probe 'nobody))"), "nil");
}

TEST_F(Automation, RawResultsFollowTheirDeclaredTypes) {
  const ComPtr<SAFEARRAY> array = SAFEARRAY::Create(VT_R8, {{{2, 0}}});
  define(u"Whole", VARIANT::ofArray(array));
  define(u"Plain", VARIANT::ofArray(array));
  probe->type = {.functions = {{u"Whole", 0, INVOKE_PROPERTYGET, VT_VARIANT},
                               {u"Plain", 1, INVOKE_PROPERTYGET, VT_ARRAY | VT_R8}}};
  EXPECT_EQ(eval("(list (vlax-get-property probe 'whole) (vlax-get-property probe 'plain) "
                 "(vlax-get probe 'whole))"),
            "(#<variant 8197 ...>  #<safearray ...> (0.0 0.0))");

  // A variant of a type that LISP has no value for.
  for (const VARIANT& value : {VARIANT::ofInteger(2, VT_I8), VARIANT::ofReal(1.5, VT_DATE)}) {
    probe->members.clear();
    define(u"Whole", value);
    EXPECT_EQ(eval("(setq v (vlax-get-property probe 'whole)) (list (vlax-variant-type v) "
                   "(vlax-variant-value v) (vlax-variant-change-type v vlax-vbString))"),
              "(0 nil #<variant 8  >)");
  }
}

TEST_F(Automation, ArgumentsGoInOrderAndListsAsArrays) {
  std::vector<int> types;
  define(u"Take", [&](Arguments arguments, VARIANT&, EXCEPINFO&) {
    for (const VARIANT& argument : arguments) types.push_back(argument.vt());
    return S_OK;
  });
  eval("(vlax-invoke probe 'take nil '(1 2) (list nil T) (list :vlax-null) \"a\")");
  eval("(vlax-put probe 'take nil (list nil nil))");
  EXPECT_THAT(types, ElementsAre(VT_BOOL, VT_ARRAY | VT_I4, VT_ARRAY | VT_BOOL, VT_ARRAY | VT_NULL,
                                 VT_BSTR, VT_EMPTY, VT_ARRAY | VT_NULL));
  EXPECT_THAT(failure("(vlax-invoke probe 'take '(1 2.0))"), HasSubstr("no force conversion"));
  EXPECT_THAT(failure("(vlax-invoke probe 'take '((1)))"), HasSubstr("no force conversion"));
}

TEST_F(Automation, QuotedSymbolsReceiveWhatTheTypeInformationAllows) {
  HRESULT outcome = E_FAIL;
  define(u"Fill", [&](Arguments arguments, VARIANT&, EXCEPINFO&) {
    for (const VARIANT& argument : arguments) {
      if (argument.holder()) *argument.holder() = VARIANT::ofInteger(9);
    }
    return outcome;
  });
  const auto call = "(vlax-invoke probe 'fill 'a 'b 'c) (list a b c)";
  probe->type = {
      .functions = {
          {u"Fill", 0, INVOKE_FUNC, VT_EMPTY, {VT_BYREF | VT_I4, VT_BYREF | VT_VARIANT, VT_I4}}}};
  eval("(setq a 1 b '(2) c T)");
  EXPECT_EQ(failure(call), "Error: Unspecified error.");
  EXPECT_EQ(eval("(list a b c)"), "(1 (2) T)");

  outcome = S_OK;
  EXPECT_EQ(eval(call), "(9 #<variant 3 9 >  :vlax-true)");
  probe->type.reset();
  eval("(setq a 1 b '(2))");
  EXPECT_EQ(eval(call), "(1  #<safearray ...>  :vlax-true)");
}

TEST_F(Automation, FailuresHaveTheirTexts) {
  const auto failing = [&](HRESULT outcome, EXCEPINFO said) {
    probe->members.clear();
    define(u"Go", [=](Arguments, VARIANT&, EXCEPINFO& out) { return out = said, outcome; });
    return failure("(vlax-invoke probe 'go)");
  };
  EXPECT_EQ(failing(DISP_E_EXCEPTION, {u"Pump", u"100%1 dry"}), "Error Pump: 100%1 dry.");
  EXPECT_EQ(failing(E_INVALIDARG, {u"Pump", u"dry"}), "Error: The parameter is incorrect.");
  EXPECT_EQ(failing(DISP_E_EXCEPTION, {.scode = E_NOTIMPL}), "Error: Not implemented.");
  EXPECT_EQ(failing(E_NOTIMPL, {}), "Not implemented.");
  EXPECT_EQ(failing(HRESULT(0x80001234), {}), "Error: Unknown error 0x80001234.");
  EXPECT_EQ(failing(E_FAIL, {u"", std::u16string(400, u'x')}).size(), 300u);

  define(u"Com", [](auto&&...) -> HRESULT { throw _com_error{{.scode = E_FAIL}}; });
  define(u"Other", [](auto&&...) -> HRESULT { throw 1; });
  EXPECT_EQ(failure("(vlax-get probe 'com)"), "Error: Unspecified error.");
  EXPECT_EQ(failure("(vlax-get probe 'other)"), "");
  EXPECT_EQ(failure("(vlax-typeinfo-available-p probe)"), "\"Error: Element not found.\"");
  EXPECT_THAT(eval("(vlax-dump-object probe)"), EndsWith("nil"));

  probe->type = {
      u"IProbe",
      u"",
      {{u"Other", 2, INVOKE_PROPERTYGET}, {u"Go", 0, INVOKE_PROPERTYGET, VT_I4, {VT_I4}}}};
  EXPECT_THAT(eval("(vlax-dump-object probe T)"),
              HasSubstr(";   Go = Parameterized properties not displayed\n"
                        ";   Other = Function calling throw exception\n; No Methods."));
}

TEST_F(Automation, ACollectionNeedsNoEnumerator) {
  std::vector<std::int64_t> asked;
  define(u"Count", VARIANT::ofInteger(3));
  EXPECT_EQ(failure("(vlax-for x probe x)"), "Error: Invalid parameter.");
  define(u"Item", [&](Arguments arguments, VARIANT& item, EXCEPINFO&) {
    asked.push_back(arguments[0].integer());
    item =
        asked.back() == 1 ? VARIANT::ofText(u"no object") : VARIANT::ofObject(makeCounted<Probe>());
    return S_OK;
  });
  EXPECT_EQ(eval("(setq n 0) (vlax-for x probe (setq n (1+ n)))"), "2");
  EXPECT_THAT(asked, ElementsAre(0, 1, 2));

  terminal.breakAfterPolls = 0;
  EXPECT_EQ(failure("(vlax-for x probe (setq n (1+ n)))"), "User break.");
  EXPECT_EQ(eval("(list n (type x))"), "(3 VLA-OBJECT)");
}

TEST_F(Automation, AnImportDefinesFunctionsAndConstantsInOneEngine) {
  const ITypeLib library = {{.functions = {{u"Run", 0, INVOKE_FUNC},
                                           {u"Size", 1, INVOKE_PROPERTYGET},
                                           {.name = u"Secret", .hidden = true}}},
                            {.constants = {{u"Big", 70'000}, {u"Minus", -1}, {u"BIG", 1}}}};
  const Registration first(u"pump.tlb", library), second(u"other.tlb", library);
  define(u"Run", VARIANT::ofText(u"ran"));
  define(u"Size", VARIANT::ofInteger(4));

  eval(R"((vlax-import-type-library :constants-prefix "early" :tlb-filename "Pump.tlb"
                                    :methods-prefix 'xl- :properties-prefix ""))");
  EXPECT_EQ(eval("(list (xl-run probe) (vla-get-size probe) vla-put-size xl-secret big minus)"),
            "(\"ran\" 4 nil nil 70000 -1)");
  eval(R"((vlax-import-type-library :tlb-filename "other.tlb" :methods-prefix "x"))");
  eval(R"((vlax-import-type-library :tlb-filename "pump.tlb" :constants-prefix "p"))");
  EXPECT_EQ(eval("(list (xrun probe) pbig)"), "(nil 70000)");
  EXPECT_THAT(engine().importedTypeLibraries,
              ElementsAre(ElementsAre(u"OTHER.TLB", u"X", u"VLA-", u""),
                          ElementsAre(u"PUMP.TLB", u"VLA-", u"VLA-", u"P")));
  EXPECT_THAT(failure("(vlax-import-type-library :tlb-filename \"no\")"), HasSubstr("null"));
  EXPECT_THAT(failure("(vlax-import-type-library :tlb-filename)"), HasSubstr("Missing"));

  host->newDocument();
  EXPECT_EQ(eval("(list xl-run (type vla-addline) acred)"), "(nil SUBR 1)");
  EXPECT_FALSE(engine().IsVLAFunc(u"VLA-ADDLINE"));  // not even for one that is
}

TEST_F(Automation, EachEngineHasAnArrayBudgetOfItsOwn) {
  // Half the budget and one element more, which a second array of the same engine cannot have.
  const std::string half = "(setq kept (vlax-make-safearray 2 '(0 . 2097152)))";
  eval(half);
  EXPECT_EQ(failure(half), "Error: No more HEAP.");
  host->newDocument();
  EXPECT_EQ(eval(half), "#<safearray ...>");
}

TEST_F(Automation, TheObjectsOfAClosedDocumentAreReleased) {
  ConsoleDocument& first = document();
  eval(R"((setq other (vla-add (vla-get-documents (vlax-get-acad-object)))
                line (vlax-invoke (vla-get-modelspace other) 'addline '(0 0) '(1 1))))");
  ASSERT_EQ(host->GetDocumentCount(), 2);
  host->close(static_cast<ConsoleDocument&>(*host->GetDocument(1)));
  ASSERT_EQ(&document(), &first);
  EXPECT_EQ(eval("(list (vlax-object-released-p other) line)"), "(T  #<VLA-OBJECT 00000000>)");
  EXPECT_THAT(failure("(vla-get-length line)"), HasSubstr("null interface pointer"));
}

TEST_F(Automation, LispDataKeepsItsStoredNotation) {
  eval(R"((vlax-ldata-put "D" "k" '(1 2.5 "x" (a 4.0) (7 . 0.5))))");
  OdDbDictionary& dictionary = document().database().namedObjects().subdictionary(u"D");
  OdVLObject entry = OdVLObject::cast(dictionary.getAt(u"k")).value();
  EXPECT_EQ(entry.getData(), R"(( 1 &VLO-R . 0"x"( A &VLO-R . 1)( 7 . &VLO-R . 2)))");
  EXPECT_THAT(entry.getValues(), ElementsAre(2.5, 4.0, 0.5));

  entry.set("(&VLO-R . 5)", {});
  EXPECT_EQ(eval("(vlax-ldata-get \"D\" \"k\")"), "(&VLO-R . 5)");
  for (const std::string& broken : {std::string("( 1 \"open\\"), std::string(1'000'000, '(')}) {
    entry.set(broken, {});
    failure("(vlax-ldata-get \"D\" \"k\")");
    EXPECT_EQ(eval("(vlax-ldata-list \"D\")"), "nil");
  }
}

TEST_F(Automation, TheExampleWalksModelSpace) {
  eval(R"((setq space (vla-get-modelspace (vla-get-activedocument (vlax-get-acad-object))))
          (vla-addline space '(0 0) '(5 1)) (vla-addline space '(0 0) '(1 1))
          (vla-addcircle space '(0 0) 2))");
  ASSERT_TRUE(document().load(u"" SOURCE_FOLDER "/examples/inventory.lsp"));
  EXPECT_THAT(eval("(inventory)"),
              testing::MatchesRegex(
                  R"(2 x \w*Line.1 x \w*Circle.from \(-2.0 -2.0 0.0\) to \(5.0 2.0 0.0\))"));
}

}  // namespace
