// What a host and its modules, built apart from the engine, rely on.

#include <gtest/gtest.h>

#include <cstring>

#include "console/host.h"
#include "engine/vylisp.h"
#include "host/api.h"

namespace {

/// A console without a person: it keeps what is written, and has nothing to read.
class Transcript final : public Terminal {
 public:
  bool isInteractive() const override { return false; }
  bool atEnd() const override { return true; }
  bool takeBreak() override { return false; }

  std::string output;

 protected:
  void put(std::string_view bytes) override { output += bytes; }
  std::optional<std::string> getLine() override { return std::nullopt; }
};

// GoogleTest builds the fixture anew for each test, so each one has its own terminal, host and
// document.
class Host : public testing::Test {
 protected:
  /// The printed value, or the message of the failure.
  std::string eval(const std::string& text) {
    // Output gathers until it is cleared, so without this the answer would include what earlier
    // calls printed.
    terminal.output.clear();
    const bool done = document.evaluate(CVyString::fromUtf8(text));
    const std::string& output = terminal.output;
    // Cuts blanks and line breaks at both ends: "\n42\n" gives start 1 and end 2, hence "42". If
    // nothing else was printed, start is npos and the answer is "".
    const std::size_t start = output.find_first_not_of(" \n"), end = output.find_last_not_of(" \n");
    const std::string shown = start == output.npos ? "" : output.substr(start, end - start + 1);
    return (done ? "" : "failed: ") + shown;
  }

  // The order of these members matters. The host refers to the terminal and the document comes
  // from the host, so the terminal must be built first and destroyed last.
  Transcript terminal;
  ConsoleHost host{terminal};
  ConsoleDocument& document = host.newDocument();
};

// ---- The table of virtual functions

/// The place of a virtual function in its table. In the ABI of GCC and Clang a pointer to a
/// virtual member function holds one more than the offset of its place, in bytes.
template <class Member>
std::ptrdiff_t slotOf(Member member) {
  // Such a pointer is two words here, the place and an adjustment of this. On an ABI with another
  // size the test fails to compile instead of reading nonsense.
  static_assert(sizeof member == 2 * sizeof(std::ptrdiff_t));
  std::ptrdiff_t words[2];
  std::memcpy(words, &member, sizeof member);
  // With pointers of 8 bytes, the third function lies at offset 16 and is held as 17, so (17 - 1)
  // / 8 gives slot 2.
  return (words[0] - 1) / std::ptrdiff_t(sizeof(void*));
}

/// Calls the function in a slot of an engine's table, as a host that knows only the places would.
template <class Result, class... Arguments>
Result callSlot(CVyLISP* engine, int slot, Arguments... arguments) {
  // The object begins with the pointer to its table, so the engine's address is read as the
  // address of that pointer.
  void* const* table = *reinterpret_cast<void* const* const*>(engine);
  // The engine goes first because this ABI passes this as a hidden first argument. Nothing is
  // converted on the way: the argument types deduced from the call must be exactly those of the
  // function in the slot, which is why callers cast where needed.
  return reinterpret_cast<Result (*)(CVyLISP*, Arguments...)>(table[slot])(engine, arguments...);
}

TEST_F(Host, FindsEachOperationInItsSlot) {
#define PLACE(name) \
  std::pair { slotOf(&CVyLISP::name), #name }
  // The order of this list is the expected layout: the position of an entry is the slot it must
  // have. Hosts already built call by these numbers, so a new function may not be put between the
  // others.
  const std::pair<std::ptrdiff_t, const char*> places[] = {
      PLACE(LIEF_ClearAllAS),     PLACE(LIEF_GetGXADllInfos), PLACE(LIEF_getargs),
      PLACE(LIEF_getsym),         PLACE(LIEF_invoke),         PLACE(LIEF_load_lisp),
      PLACE(LIEF_xload),          PLACE(LIEF_xunload),        PLACE(LIEF_retresbuf),
      PLACE(LIEF_loaded),         PLACE(LIEF_putsym),         PLACE(LIEF_register),
      PLACE(LIEF_register_param), PLACE(LIEF_unregister),     PLACE(LIEF_regfunc),
      PLACE(LILI_WorkQLispRBW),   PLACE(SetKernelAndInit),    PLACE(GetKernel),
      PLACE(GetActiveDialog),     PLACE(SetActiveDialog),     PLACE(RemoveActiveDialog),
      PLACE(RemoveAllDialogs),    PLACE(ExecuteLisp),         PLACE(DoStartup),
      PLACE(UninitializeLisp),    PLACE(GetGXAModules),       PLACE(GetFuncName),
      PLACE(RunStartupRoutine)};
#undef PLACE
  // The 28 entries take slots 0 to 27, which leaves 28 and 29 for the destructor.
  for (std::ptrdiff_t slot = 0; const auto& [found, name] : places)
    EXPECT_EQ(found, slot++) << name;

  // A host that knows only the places calls through them.
  CVyLISP* engine = GetLisp(&document);
  // Slot 17 is GetKernel in the list above; 19, 18 and 21 set, get and remove dialogs.
  EXPECT_EQ(callSlot<CVyLISPKernel*>(engine, 17), &document);
  int handle = 0;
  EXPECT_EQ(callSlot<LispStatus>(engine, 19, static_cast<void*>(&handle)), LispStatus::Ok);
  EXPECT_EQ(callSlot<void*>(engine, 18), &handle);
  callSlot<void>(engine, 21);
  EXPECT_EQ(engine->GetActiveDialog(), nullptr);
  // The destructor follows in two places: the one that destroys, then the one that also frees.
  callSlot<void>(CreateVyLISP(), 29);
}

// A function inserted in the middle of the kernel class would shift those behind it, and an
// engine's call through slot 5 would no longer reach GetErrNo.
TEST(Kernel, HasEachOperationInItsSlot) {
  // The engine calls the kernel of a host built elsewhere by these places.
  EXPECT_EQ(slotOf(&CVyLISPKernel::SetCommandActive), 0);
  EXPECT_EQ(slotOf(&CVyLISPKernel::RegisterCommand), 1);
  EXPECT_EQ(slotOf(&CVyLISPKernel::UnregisterCommand), 2);
  EXPECT_EQ(slotOf(&CVyLISPKernel::SetFunctionHelp), 3);
  EXPECT_EQ(slotOf(&CVyLISPKernel::LoadModule), 4);
  EXPECT_EQ(slotOf(&CVyLISPKernel::GetErrNo), 5);
  EXPECT_EQ(slotOf(&CVyLISPKernel::SetErrNo), 6);
  EXPECT_EQ(slotOf(&CVyLISPKernel::GetAPI), 7);
}

// ---- An engine outside its life

/// A kernel that counts how often the engine touches it.
class CountingKernel final : public CVyLISPKernel {
 public:
  // The kernel is only referred to, so it must outlive this wrapper.
  explicit CountingKernel(CVyLISPKernel& kernel) : kernel_(kernel) {}

  int RegisterCommand(const CVyString& name, CommandOrigin origin) override {
    return touched().RegisterCommand(name, origin);
  }
  int UnregisterCommand(const CVyString& name) override {
    return touched().UnregisterCommand(name);
  }
  bool SetCommandActive(const CVyString& name, bool active) override {
    return touched().SetCommandActive(name, active);
  }
  int SetFunctionHelp(const CVyString& name, const CVyString& file,
                      const CVyString& topic) override {
    return touched().SetFunctionHelp(name, file, topic);
  }
  OdSmartPtr<OdRxModule> LoadModule(const CVyString& path) override {
    return touched().LoadModule(path);
  }
  HostError GetErrNo() override { return touched().GetErrNo(); }
  void SetErrNo(HostError error) override { touched().SetErrNo(error); }
  CVyAPI* GetAPI() override { return touched().GetAPI(); }

  int touches = 0;

 private:
  // Every override reaches the wrapped kernel through here, so no call can be forwarded without
  // being counted. An override added later must do the same.
  CVyLISPKernel& touched() {
    ++touches;
    return kernel_;
  }

  CVyLISPKernel& kernel_;
};

// A real function to register, so that the refusal cannot be blamed on a null pointer.
int noFunction() { return GXA_OK; }

/// Calls every operation, and expects each to refuse.
void expectRefusals(CVyLISP& engine) {
  // The buffers are well formed, each a chain of one with a null next, so that a refusal is due to
  // the state of the engine and not to its arguments.
  gxa_resbufW text{}, number{};
  text.type = GXA_TEXT;
  text.value.text = const_cast<char16_t*>(u"echo");
  number.type = GXA_SHORT;
  gxa_resbufW* out = nullptr;

  EXPECT_EQ(engine.LIEF_ClearAllAS(-1), GXA_ERROR);
  EXPECT_EQ(engine.LIEF_GetGXADllInfos(&out), GXA_ERROR);
  EXPECT_EQ(engine.LIEF_getargs(), nullptr);
  EXPECT_EQ(engine.LIEF_getsym(u"acline", &out), GXA_ERROR);
  EXPECT_EQ(engine.LIEF_invoke(&text, &out), GXA_ERROR);
  EXPECT_EQ(engine.LIEF_load_lisp(u"start.lsp"), GXA_ERROR);
  EXPECT_EQ(engine.LIEF_xload(u"" PROBE_MODULE), GXA_ERROR);
  EXPECT_EQ(engine.LIEF_xunload(u"probe"), GXA_ERROR);
  EXPECT_EQ(engine.LIEF_retresbuf(nullptr), GXA_ERROR);
  EXPECT_EQ(engine.LIEF_loaded(), nullptr);
  EXPECT_EQ(engine.LIEF_putsym(u"x", &number), GXA_ERROR);
  EXPECT_EQ(engine.LIEF_register(u"f", u"probe_echo"), GXA_ERROR);
  EXPECT_EQ(engine.LIEF_register_param(u"f", u"probe_parameter", 1), GXA_ERROR);
  EXPECT_EQ(engine.LIEF_unregister(u"f"), GXA_ERROR);
  EXPECT_EQ(engine.LIEF_regfunc(u"f", noFunction), GXA_ERROR);
  // None of the refusing calls may have written to the result pointer.
  EXPECT_EQ(out, nullptr);

  EXPECT_NE(engine.LILI_WorkQLispRBW(u"(+ 1 2)", &out), LispStatus::Ok);
  EXPECT_EQ(out, nullptr);
  OdSmartPtr<OdResBuf> result;
  // ExecuteLisp returns no status, so the refusal arrives as a result buffer of type GXA_ERROR,
  // which the engine must supply even though result starts out null.
  engine.ExecuteLisp(u"(+ 1 2)", result, true);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->restype(), GXA_ERROR);
  engine.ExecuteLisp(u"(+ 1 2)", result, false);
  EXPECT_EQ(result->restype(), GXA_ERROR);

  int handle = 0;
  EXPECT_NE(engine.SetActiveDialog(&handle), LispStatus::Ok);
  EXPECT_EQ(engine.GetActiveDialog(), nullptr);
  // These return nothing, so here they only have to come back. That they did nothing shows in the
  // caller, which checks the terminal and the count of touches.
  engine.RemoveActiveDialog();
  engine.RemoveAllDialogs();
  engine.DoStartup();
  engine.RunStartupRoutine();
  std::vector<CVyString> modules;
  EXPECT_EQ(engine.GetGXAModules(modules), GXA_ERROR);
  EXPECT_TRUE(modules.empty());
  EXPECT_TRUE(engine.GetFuncName().empty());
  // Ending an engine that is not running fails and leaves it as it was, so the caller can run all
  // these checks twice in a row.
  EXPECT_NE(engine.UninitializeLisp(), LispStatus::Ok);
}

TEST_F(Host, AnEngineRefusesEverythingBeforeItsStartAndAfterItsEnd) {
  // Declared before the engine so that it is destroyed after it. The engine may still use its
  // kernel while it is being deleted.
  CountingKernel kernel(document);
  const std::unique_ptr<CVyLISP, decltype(&DeleteVyLISP)> engine(CreateVyLISP(), DeleteVyLISP);
  ASSERT_TRUE(engine);
  terminal.output.clear();
  {
    SCOPED_TRACE("before its start");
    expectRefusals(*engine);
    // A null kernel does not count as a start: the same refusals must follow.
    engine->SetKernelAndInit(nullptr);
    expectRefusals(*engine);
  }
  EXPECT_EQ(engine->GetKernel(), nullptr);
  EXPECT_EQ(terminal.output, "");

  engine->SetKernelAndInit(&kernel);
  EXPECT_EQ(engine->GetKernel(), &kernel);
  gxa_resbufW* value = nullptr;
  // Leaves a loaded module and the variable x behind, so that the end has something to clear away.
  ASSERT_EQ(engine->LILI_WorkQLispRBW(u"(setq x (xload \"" PROBE_MODULE "\")) (* 6 7)", &value),
            LispStatus::Ok);
  ASSERT_TRUE(value);
  EXPECT_EQ(value->value.int16, 42);
  // The chain belongs to the caller and goes back through the host's API. It must be released
  // before LIEF_getsym stores another one in the same pointer.
  document.GetAPI()->RelRb(value);
  EXPECT_EQ(engine->LIEF_getsym(u"x", &value), GXA_OK);
  document.GetAPI()->RelRb(value);
  ASSERT_EQ(engine->UninitializeLisp(), LispStatus::Ok);

  // Taken after the end, since the shutdown itself may call the kernel. That the count is above
  // zero shows that the calls do pass through the wrapper; without this the later comparison would
  // prove nothing.
  const int touches = kernel.touches;
  EXPECT_GT(touches, 0);
  terminal.output.clear();
  {
    SCOPED_TRACE("after its end");
    expectRefusals(*engine);
  }
  EXPECT_EQ(kernel.touches, touches);
  EXPECT_EQ(terminal.output, "");

  // A new life starts afresh.
  engine->SetKernelAndInit(&kernel);
  ASSERT_EQ(engine->LILI_WorkQLispRBW(u"(list x (* 6 7))", &value), LispStatus::Ok);
  ASSERT_TRUE(value);
  // The list is (nil 42): its opening marker comes first and x second. x is nil, so the value from
  // the first life is gone.
  EXPECT_EQ(value->next->type, GXA_NIL);
  document.GetAPI()->RelRb(value);
  EXPECT_EQ(engine->UninitializeLisp(), LispStatus::Ok);
}

// ---- Modules built against the installed header

TEST_F(Host, RefusesAChainWithAMisplacedDot) {
  ASSERT_EQ(eval("(xload \"" PROBE_MODULE "\")"), "\"" PROBE_MODULE "\"");
  // In the refused chains the dot is followed by two values, stands alone, has nothing after it,
  // or is outside a list. A dot needs a value before it and exactly one after it. That one may be
  // a list, which then continues the outer one: (0 . (0)) prints as (0 0).
  const std::pair<const char*, const char*> cases[] = {
      {"5016 5003 5018 5003 5003 5017", "failed: Error: Invalid parameter."},
      {"5016 5018 5017", "failed: Error: Invalid parameter."},
      {"5016 5003 5018 5017", "failed: Error: Invalid parameter."},
      {"5018 5003", "failed: Error: Invalid parameter."},
      {"5016 5003 5003 5018 5003 5017", "(0 0 . 0)"},
      {"5016 5003 5018 5016 5003 5017 5017", "(0 0)"}};
  for (const auto& [types, answer] : cases) {
    EXPECT_EQ(eval(std::string("(buffers ") + types + ")"), answer) << types;
  }
}

TEST_F(Host, AModuleThatUnloadsItselfAsItStartsIsNotLoaded) {
  eval("(setq unload-itself 1)");
  // With a second argument, xload returns it in place of failing; without one, the same refusal is
  // an error.
  EXPECT_EQ(eval("(xload \"" PROBE_MODULE "\" \"refused\")"), "\"refused\"");
  EXPECT_EQ(eval("(xload \"" PROBE_MODULE "\")"), "failed: Error: Invalid DLL name.");
  // The refused module may leave neither its name in the list of modules nor its function defined.
  EXPECT_EQ(eval("(list (gxa) echo)"), "(nil nil)");
  eval("(setq unload-itself nil)");
  // Once the variable is cleared the same module loads, so the refusals left nothing in its way.
  // The length shows that both calls succeeded without printing a path.
  EXPECT_EQ(eval("(length (list (xload \"" PROBE_MODULE "\") (gxa)))"), "2");
}

TEST_F(Host, RunsTheModuleOfTheDocument) {
  eval("(xload \"" TWICE_MODULE "\")");
  // 40000 and its double do not fit in 16 bits, so they must travel as long integers both ways. An
  // argument of the wrong type, or none, gives nil.
  EXPECT_EQ(eval("(list (twice 21) (twice 40000) (twice 1.5) (twice \"a\") (twice))"),
            "(42 80000 3.0 nil nil)");
}

}  // namespace
