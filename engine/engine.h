// The engine: a table of contents, one section a topic.
//
// Operations answer a status and hand over cells through `tagnode**` slots. A cell stored there is
// new and the caller's; after a failure the slot holds nothing that needs releasing, unless the
// operation says otherwise. owners.h has the scoped owners to receive cells with.
#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/builtin_holder.h"
#include "engine/environment.h"
#include "engine/vylisp.h"
#include "host/api.h"
#include "host/kernel.h"

class AddOns;
class FewArguments;
struct ArrayBudget;
class VARIANT;
class CVyVlxSessionManager;

inline constexpr char16_t kCtrlC = 3, kCtrlZ = 26, kEscape = 27;

/// The bits of the option word, which `settrace` sets.
namespace Option {

enum : std::uint16_t {
  EchoLevel = 0x07,  // 1: a transcript with markers; more: raw output
  FirstFailureHistory = 0x08,
  FullHistory = 0x10,
  TraceCalls = 0x20,
  StepByKey = 0x40,
  StepByPause = 0x80,
  ResultAsBuffer = 0x1000,
};

}  // namespace Option

/// Whether two numbers count as the same.
struct NearlyEqual {
  double tolerance = 1e-10;
  bool operator()(double a, double b) const { return a == b || std::abs(a - b) <= tolerance; }
};

enum class PrintForm {
  Quoted,   // as the reader would read it back
  Display,  // strings without quote marks and escapes
};

/// Whether console output goes out at once, or may wait in the output line for more.
enum class Flush { Now, Later };

/// A call of a builtin in progress. These form a stack that lives on the machine's.
struct ActiveCall {
  const tagnode* symbol;    // null when the function position names none
  const tagnode* function;  // the function cell
  const ActiveCall* outer;
};

class CVyLISPImpl final : public CVyLISP {
 public:
  CVyLISPImpl();
  CVyLISPImpl(const CVyLISPImpl&) = delete;
  ~CVyLISPImpl() override;

  /// Translates a message of the engine.
  static QString tr(const char* text);

  // ---- The host's operations (vylisp.h) -------------------------------------------------------

  /// Between `SetKernelAndInit` and `UninitializeLisp`. Outside that the host's operations refuse,
  /// and touch no kernel.
  bool isStarted() const { return initDone_ && kernel_; }

  int LIEF_ClearAllAS(int document) override;
  int LIEF_GetGXADllInfos(gxa_resbufW** out) override;
  gxa_resbufW* LIEF_getargs() override;
  int LIEF_getsym(const char16_t* name, gxa_resbufW** value) override;
  int LIEF_invoke(const gxa_resbufW* call, gxa_resbufW** result) override;
  int LIEF_load_lisp(const char16_t* path) override;
  int LIEF_xload(const char16_t* path) override;
  int LIEF_xunload(const char16_t* name) override;
  int LIEF_retresbuf(gxa_resbufW* chain) override;
  gxa_resbufW* LIEF_loaded() override;
  int LIEF_putsym(const char16_t* name, const gxa_resbufW* value) override;
  int LIEF_register(const char16_t* name, const char16_t* exportName) override;
  int LIEF_register_param(const char16_t* name, const char16_t* exportName,
                          std::uint64_t parameter) override;
  int LIEF_unregister(const char16_t* name) override;
  int LIEF_regfunc(const char16_t* name, int (*function)()) override;

  LispStatus LILI_WorkQLispRBW(WideView text, gxa_resbufW** result) override;
  void SetKernelAndInit(CVyLISPKernel* kernel) override;
  CVyLISPKernel* GetKernel() override { return kernel_; }
  void* GetActiveDialog() override;
  LispStatus SetActiveDialog(void* handle) override;
  void RemoveActiveDialog() override;
  void RemoveAllDialogs() override;
  void ExecuteLisp(const CVyString& text, OdSmartPtr<OdResBuf>& out, bool wantResult) override;
  void DoStartup() override;
  LispStatus UninitializeLisp() override;
  int GetGXAModules(std::vector<CVyString>& paths) override;
  CVyString GetFuncName() override;
  void RunStartupRoutine() override;

  // ---- Start-up (lifecycle.cpp, records.cpp, predefined.cpp) ----------------------------------

  LispStatus LILI_InitQLisp();
  LispStatus LILI_LoadStartup();
  /// Gives each named record of a table its symbol.
  LispStatus LISF_ErzIntFnkt(std::span<const tagFNCINFO> table);
  /// Defines the predefined symbols.
  LispStatus LISF_ErzIntVAR(std::span<const tagVARINFO> table);

  // ---- The cell store (store.h, store.cpp) ----------------------------------------------------

  /// Takes a cell with one reference and nothing in it.
  LispStatus LISV_getNode(tagnode** out, Node_Type type);
  /// Gives up one reference to a cell, and frees the cells along its chain that nobody else holds.
  void release(tagnode* cell);
  /// Releases what a slot holds and empties it.
  void LISV_clear_Result(tagnode** slot) { release(std::exchange(*slot, nullptr)); }
  /// A shallow copy without successor. Every spelling of nil copies as NIL.
  LispStatus LISV_newNodeCopy(tagnode** out, const tagnode* source);
  /// The same, but refuses null and the cells that are no values.
  LispStatus LISV_newNodeCopyTyp(tagnode** out, const tagnode* source);

  int getFreeNodesCount() const;
  /// The cells in use, apart from the symbols themselves and their index.
  int valueCellCount() const;
  /// Keeps the store from growing past so many cells.
  void limitCells(int most) { cellLimit_ = most; }
  /// Visits every cell in use. The visitor may change a cell, but takes and frees none.
  void forEachCell(const std::function<void(tagnode*)>& visit);

  // ---- Making values (store.h, constructors.cpp) ----------------------------------------------

  LispStatus LISV_newNodeNIL(tagnode** out) { return LISV_getNode(out, Node_Type::NIL); }
  /// The value that prints as nothing.
  LispStatus LISV_newNodeNichts(tagnode** out) { return LISV_getNode(out, Node_Type::NOTHING); }
  /// A list without elements yet.
  LispStatus LISV_newNodeOpenBracket(tagnode** out) { return LISV_getNode(out, Node_Type::LIST); }
  LispStatus LISV_newNodeIntF(tagnode** out, std::int32_t value);
  LispStatus LISV_newNodeDoublF(tagnode** out, double value);
  LispStatus LISV_newNodeBoolF(tagnode** out, bool value);
  LispStatus LISV_newNodeULongF(tagnode** out, std::uint64_t value);
  LispStatus LISV_newNodeEname(tagnode** out, const EntityName& name);
  /// A selection set. The cell takes a host reference of its own.
  LispStatus LISV_newNodeAS(tagnode** out, const SelectionName& name);
  LispStatus LISV_newNodeVariantBool(tagnode** out, std::int16_t value);
  LispStatus LISV_newNodeVariantNull(tagnode** out);

  /// Strings from code-page and from wide text, which ends at its first zero. The `Str` forms
  /// print bare, the `String` forms between quote marks.
  LispStatus LISV_newNodeAStr(tagnode** out, std::string_view bytes);
  LispStatus LISV_newNodeAString(tagnode** out, std::string_view bytes);
  LispStatus LISV_newNodeWStr(tagnode** out, WideView text);
  LispStatus LISV_newNodeWString(tagnode** out, WideView text);
  /// The same for a string that keeps the place where it was read: its text never lies in the
  /// cell, whose room the place takes.
  LispStatus newPlacedString(tagnode** out, WideView text);
  LispStatus LISV_newNodeVLError(tagnode** out, WideView message);
  /// A string of parts of others' texts joined, which prints between quote marks. Counted in bytes,
  /// it is made from their code-page forms, counted in wide units from their wide forms.
  LispStatus newJoinedText(tagnode** out, std::span<const TextPart> parts, TextUnits units);
  LispStatus newTextPart(tagnode** out, const TextPart& part, TextUnits units);
  /// The code-page texts of a chain of strings joined, up to its first cell that is no string.
  LispStatus newJoinedText(tagnode** out, const tagnode* strings);
  /// A plain string with each unit put through a table whose entries are plain too.
  LispStatus newTranslatedText(tagnode** out, const tagnode* string, const AsciiTable& table);

  /// A reference to a symbol, given its cell or its exact name.
  LispStatus LISV_newNodeVar(tagnode** out, tagnode* symbol);
  LispStatus LISV_newNodeV(tagnode** out, WideView name);
  /// The form (QUOTE value), with a copy of the value.
  LispStatus LISV_newNodeCopyElementQut(tagnode** out, const tagnode* value);
  /// A builtin. The record must outlive the cell and its copies.
  LispStatus LISV_newNodeFun(tagnode** out, const tagFNCINFO* record);
  /// An open file, which is closed with the last copy of the cell.
  LispStatus LISV_newNodeFILE(tagnode** out, std::unique_ptr<CVyLispIODevice> device);
  LispStatus LISV_newNodeDlg(tagnode** out, void* handle);
  LispStatus LISV_newNodeVLReactor(tagnode** out, ReactorId reactor);

  /// Lists of reals, a list of four such rows, and a list of byte values.
  LispStatus LISV_newNodeNDListe(tagnode** out, std::span<const double> values);
  LispStatus LISV_newNode2DListe(tagnode** out, const Point& point);
  LispStatus LISV_newNode3DListe(tagnode** out, const Point& point);
  LispStatus LISV_newNodeMatrix(tagnode** out, const Matrix& matrix);
  LispStatus LISV_newNodeBinListe(tagnode** out, const gxa_binaryW& chunk);

  // ---- Symbols (symbols.cpp) ------------------------------------------------------------------

  /// The one SYM cell of a name, case counting. It stays the engine's: do not release it.
  LispStatus LISV_newNodeSym(tagnode** out, WideView name);
  /// Gives the symbols of many names the values that `valueOf` makes for each, by its place among
  /// the names. The symbols are made in one walk along the list: the hundreds of a start would
  /// each walk a good part of it.
  LispStatus defineSymbols(std::span<const WideView> names,
                           const std::function<LispStatus(std::size_t, tagnode**)>& valueOf);
  /// Null when no symbol has that name.
  tagnode* findSymbol(WideView name) const;
  /// The place of the symbol that names a type, null until it is first asked for.
  tagnode*& typeSymbol(Node_Type type) { return typeSymbols_[int(type)]; }
  /// All symbols, sorted by name.
  ChainRange symbols() const { return chain(symbols_); }
  /// Hands a cell without successor, or null, to a symbol and releases the value it had.
  void setValue(tagnode* symbol, tagnode* value) {
    release(std::exchange(symbol->as.symbol.value, value));
  }
  /// Takes the value of every symbol away.
  void LISV_clear_Symbols();

  /// Rebuilds the index, a balanced tree over about every tenth symbol.
  LispStatus LISV_Akt_BinBaum();
  /// Where in the list to start looking: the last indexed symbol not after the name, else the
  /// first.
  tagnode* LISV_GetSymbPointer(WideView name) const;

  /// The names under which functions were defined, by the identity of their definition.
  void LIEF_RegisterLispFunction(WideView name, const void* key) { functionNames_[key] = name; }
  void forgetFunctionName(const void* key) { functionNames_.erase(key); }
  const std::map<const void*, CVyString>& functionNames() const { return functionNames_; }

  // ---- Predicates and comparisons (comparisons.cpp) -------------------------------------------

  static bool LIIS_isAtom(const tagnode* cell) { return cell && !firstElement(cell); }
  /// A list or nil, but no function made by `defun`.
  static bool LIIS_isListe(const tagnode* cell) {
    return isListCell(cell) ? !(cell->flags & CellFlag::FunctionBody) : isNil(cell);
  }
  /// A point: a list of two or three numbers.
  static bool LIIS_isPunkt(const tagnode* cell);

  /// The tests of `=` and `/=` on two values.
  static LispStatus LIIS_isEq(const tagnode* a, const tagnode* b, bool& equal);
  static LispStatus LIIS_isNeq(const tagnode* a, const tagnode* b, bool& different);
  /// Structural equality; with `fuzz`, numbers may differ by that much. A long comparison counts
  /// towards the next question about a user break.
  LispStatus LIIS_isEqual(const tagnode* a, const tagnode* b, bool& equal,
                          std::optional<double> fuzz = std::nullopt) {
    // Integers are the keys of most searches.
    if (a->type != Node_Type::INT || b->type != Node_Type::INT || fuzz)
      return equalValues(a, b, equal, fuzz);
    equal = integer(a) == integer(b);
    return LispStatus::Ok;
  }

  // ---- Input (input.cpp) ----------------------------------------------------------------------

  enum class ReadMode {
    Peek,      // gives 0 at the end of the line
    Take,      // goes on to the next line as needed
    PeekNext,  // likewise, but leaves the character in place
  };
  /// The next character of the current environment.
  LispStatus LIIO_chareinW(char16_t* character, ReadMode mode);
  /// One character or line for a program: from a FILE cell, or from the user without one.
  LispStatus LIIO_GetCharW(char16_t* character, const tagnode* file);
  LispStatus LIIO_GetSingleLineW(const tagnode* file, CVyString& line);

  /// The source id of a file, by its UTF-8 path, and the path of an id or an empty one.
  int RegisterLispFilename(const std::string& name);
  std::string GetLispFilename(int id) const;
  /// The id of the innermost file that is being loaded, or -1.
  int currentSourceId() const;

  // ---- The reader (reader.cpp) ----------------------------------------------------------------

  /// Reads the next list of a source, past blanks and comments. Null at the end of the input.
  LispStatus LIPA_Startparse(tagnode** out);
  /// Reads the list that starts at the current character.
  LispStatus LIPA_parse(tagnode** out);
  /// Skips blanks up to the end of the line, and gives the character then current.
  LispStatus LIPA_skipBlank(char16_t* current);
  /// Reads the first expression of a text, which may be an atom; nil when there is none.
  LispStatus readFromText(tagnode** out, WideView text,
                          tagEnvironment::Kind kind = tagEnvironment::Kind::String);

  // ---- The printer (printer.cpp, output.cpp) --------------------------------------------------

  /// Appends the printed form of one value. It may stop once `out` is longer than `enough`.
  LispStatus LIPA_Generate(const tagnode* value, PrintForm form, CVyString& out,
                           std::size_t enough = kMaxTextLength);
  /// Escapes a text so that it can stand between quote marks in a generated expression.
  static CVyString LIPA_DoSprite(WideView text);
  /// Prints a value to a FILE cell, or to the console without one.
  LispStatus LIIO_Print(const tagnode* value, PrintForm form, const tagnode* file = nullptr,
                        Flush flush = Flush::Now);
  /// The printed form, cut short with "..." when it does not fit `maxLength`.
  LispStatus LIIO_Print2String(CVyString& out, const tagnode* value, std::size_t maxLength,
                               PrintForm form);
  /// Writes a text to a FILE cell, or to the console without one.
  LispStatus LIIO_PutPromptFile(const tagnode* file, WideView text, Flush flush = Flush::Now);
  /// Writes a text to the console, after a prompt that only a transcript shows.
  LispStatus LIIO_PutPrompt(WideView text, WideView prompt = {}, Flush flush = Flush::Now);
  LispStatus LIIO_Print_CRLF(const tagnode* file) { return LIIO_PutPromptFile(file, u"\r\n"); }

  // ---- The evaluator (evaluator.h, evaluator.cpp) ---------------------------------------------

  /// Evaluates one form, or several in order for the value of the last.
  Operand evaluate(const tagnode* form);
  Operand evaluateBody(const tagnode* forms);
  /// End an operand: as a cell of the caller's own, unless it is a failure, or unused.
  LispStatus store(Operand value, tagnode** out);
  void discard(Operand value);
  /// The ways out of a builtin's shortcut: before it has evaluated anything, and with all the
  /// arguments.
  Operand callInFull(const tagnode* head);
  Operand callWith(const tagnode* head, const tagFNCINFO& record,
                   std::span<const Operand> arguments);
  Operand callWith(const tagnode* head, const tagFNCINFO& record,
                   std::initializer_list<Operand> arguments) {
    return callWith(head, record, std::span(arguments.begin(), arguments.end()));
  }
  /// Notes for the backtrace that a failure has passed through the call of a symbol, or of null.
  void noteFailedCall(const tagnode* symbol);
  /// Makes what a builtin has answered a cell of the caller's own: a builtin may answer a cell of
  /// its arguments, shared, which is copied here once it is to stand on its own.
  LispStatus ownResult(tagnode** result);

  /// Evaluates one form into a cell.
  LispStatus LISF_CalculateSingle(const tagnode* form, tagnode** result);
  /// What stands in function position: a form as written, or a value that a program hands over
  /// to be called. A list there is a call that computes the function, but a value that is a
  /// function already is called as it is.
  enum class Head { Form, Value };
  /// Applies the call whose function position is `head`, with the argument forms behind it.
  LispStatus LISF_Calculate(const tagnode* head, tagnode** result, Head position = Head::Form);
  /// Finds the function that a function position stands for. The cell given may be shared.
  LispStatus LISF_CalculateKomm(const tagnode* head, tagnode** function,
                                Head position = Head::Form);
  /// Calls a function value, or a symbol's function, with arguments that are not evaluated again.
  LispStatus apply(const tagnode* function, std::span<const tagnode* const> arguments,
                   tagnode** result);
  Operand apply(const tagnode* function, std::span<const tagnode* const> arguments);
  /// What to give `apply` again and again: the function of a lambda form, made once, or else the
  /// value itself. The caller releases it.
  tagnode* prepareFunction(const tagnode* function);

  /// Dynamic binding: saves the value of a symbol and gives it the value, which it takes over
  /// (unbound for null), and undoes that.
  LispStatus LIAF_setVarLokalEinz(tagnode* symbol, tagnode* value = nullptr);
  void LIAF_resetVarLokalEinz(tagnode* symbol);
  /// How many bindings are in force, and the undoing of the newest until so many are left.
  std::size_t bindingDepth() const { return std::size_t(savedTop_ - savedValues_.get()); }
  void unbindDownTo(std::size_t depth);
  /// Whether one of the bindings from that depth on is of the symbol.
  bool boundSince(std::size_t depth, const tagnode* symbol) const;
  LispStatus growSavedValues();
  /// The symbols of the names, each in the place of its name, made in one walk along the list.
  LispStatus newSymbols(std::span<const WideView> names, std::span<tagnode*> out);
  /// Sets a symbol to a copy of the value, or to nil for null.
  LispStatus LIAF_setzeVariableEinz(tagnode* symbol, const tagnode* value);

  /// Counts one step of work, and now and then asks whether the user wants to break.
  LispStatus pollUserBreak() { return --breakCountdown_ < 0 ? askForUserBreak() : LispStatus::Ok; }
  /// Asks at once.
  static LispStatus checkUserBreak();
  /// The innermost call, which for a running builtin is its own; null outside any.
  const ActiveCall* activeCall() const { return activeCall_; }

  // ---- Requests (driver.cpp) ------------------------------------------------------------------

  /// Evaluates a command line for its effect.
  LispStatus LILI_WorkQLisp(WideView text);
  /// As `LILI_WorkQLispRBW`, for a text that is all there is: an expression that it leaves open
  /// fails, where one typed at the command line has the user asked for the rest.
  LispStatus workOnWholeText(WideView text, gxa_resbufW** result);
  /// Evaluates all expressions of the current environment, and gives the last value.
  LispStatus LILI_ProcessNext(tagnode** result);
  /// Evaluates one expression that was read, echoing it first if that is asked for.
  LispStatus LIPA_Calculate(const tagnode* expression, tagnode** result);

  // ---- Statuses and their messages (messages.cpp) ---------------------------------------------

  /// The translated message of a failure, with the name of the file that failed to load.
  CVyString failureMessage(LispStatus status);
  /// Whoever stops a failure from travelling on says so here.
  void forgetFailure();
  /// Reports the end of a request: the message, if any, and the statistics in a transcript.
  LispStatus LILI_Say_Statistik(LispStatus status, WideView message);
  /// Prints the statistics of the store.
  LispStatus LILI_Say_Statistik2();
  /// Turns a host's answer into a status, or into a result: a typed keyword, or nil.
  LispStatus LIAF_transGXAStatus(tagnode** result, HostCode code);
  /// The same, but a general error is nil.
  LispStatus LIAF_transGXAStatusAllg(tagnode** result, HostCode code);

  CVyString failedFile;  // what a failed load leaves for the message

  // ---- Trace, history and backtrace (trace.cpp) -----------------------------------------------

  /// Prints the innermost `count` calls of the last failed request, or all when it is below 1.
  LispStatus BT_PrintCallStack(int count);

  std::uint16_t options = 0;
  std::uint16_t traceWait = 5;  // seconds
  std::vector<const tagnode*> tracedSymbols;
  bool backtraceOnFailure = false;

  // ---- Result buffers (resbuf_conversion.cpp) -------------------------------------------------

  // Buffers are appended to the chain given, also when the conversion fails on the way.

  /// A value and those after it, with nested lists between markers.
  LispStatus LIAF_convLispPar2Resbuf(const tagnode* values, HostChain& out);
  /// The reverse: a chain of values, or NOTHING for no buffers. After a failure `out` holds the
  /// values made so far.
  LispStatus LIAF_convResbuf2LispPar(tagnode** out, const gxa_resbufW* buffers);
  /// One value into a fresh buffer, whose type the value chooses.
  LispStatus LIAF_convLisp2Resbuf2(const tagnode* value, gxa_resbufW& buffer);
  /// One value into a fresh buffer, as the group code needs it.
  LispStatus LIAF_convLisp2Resbuf(const tagnode* value, gxa_resbufW& buffer, int groupCode);
  /// One buffer as one value.
  LispStatus LIAF_convResbuf2Lisp(tagnode** out, const gxa_resbufW& buffer);
  /// The elements of an association list, from the one given on, keyed by their group codes.
  LispStatus LIAF_convLListe2Resbuf(const tagnode* first, HostChain& out);
  LispStatus LIAF_convResbuf2LListe(tagnode** out, const gxa_resbufW* buffers);
  /// Asks the host whether an entity name is still good; the second makes nil of one that is not.
  HostCode LIAF_lisp_entcheck(const tagnode* entity);
  void LIAF_gxa_entcheck(gxa_resbufW& buffer);

  /// A point from a list of two or three numbers.
  static LispStatus LIAF_getPkt(const tagnode* list, Point& point, bool* is2D = nullptr);
  /// A non-empty list of points, and a non-empty filter list.
  LispStatus LIAF_getPktL(const tagnode* list, HostChain& out);
  LispStatus LIAF_getFltL(const tagnode* list, HostChain& out);
  /// Overwrites the places of `matrix` for which a list of rows has numbers.
  static LispStatus LIAF_convLispMatrix2GxaMatrix(const tagnode* rows, Matrix& matrix);
  /// A real truncated to an integer, if it is in range.
  static std::optional<std::int32_t> LIAF_FloattoLong(double value);

  // ---- Automation (activex/) ------------------------------------------------------------------

  /// Defines the automation builtins, and what the standard type libraries describe.
  LispStatus LoadComExtension();
  bool IsCOMExtensionLoaded() const { return comExtensionLoaded_; }
  /// Makes a name in upper case the function that calls the member it names.
  LispStatus DefineVLAFunc(const CVyString& name);
  /// For hosts that ask. No name is set apart: these functions are builtins like any other.
  static bool IsVLAFunc(const CVyString&) { return false; }
  /// An imported library, and its prefixes for methods, properties and constants.
  using TypeLibInfo = std::array<CVyString, 4>;
  void AddTypeLibInfo(TypeLibInfo info);

  /// Each cell takes a reference of its own.
  LispStatus LISV_newNodeDispatch(tagnode** out, IDispatch* object);
  LispStatus LISV_newNodeVARIANT(tagnode** out, const VARIANT& value);
  LispStatus LISV_newNodeSAFEARRAY(tagnode** out, SAFEARRAY* array);
  /// Arrays are shared in both directions. A list of one type may become a new array, and an
  /// array nested lists.
  LispStatus LISV_NodeToVARIANT(const tagnode* cell, VARIANT& out, bool nilAsFalse, bool allowList);
  LispStatus LISV_newNodeFromVARIANT(tagnode** out, const VARIANT& value, bool expandArrays);
  /// Whether there is an object, and it still answers.
  static bool LISV_IsValidDispatchPtr(IDispatch* object);

  static CVyString LISV_IDispatchToString(IDispatch* object);
  /// The verbose form is the printer's; the other shows the value alone.
  CVyString LISV_VariantToString(const VARIANT& value, bool verbose);

  CVyString lastComError;  // the message of `LispStatus::ComError`
  /// What the engine's arrays may still hold: its own, so that one document's arrays cannot
  /// refuse another's. Made with the first array.
  std::shared_ptr<ArrayBudget> arrayBudget;
  std::vector<TypeLibInfo> importedTypeLibraries;

  // ---- Files (device.cpp) ---------------------------------------------------------------------

  /// Opens a FILE cell for "w", "a" or, with any other mode, for reading. A relative name starts
  /// in the user's documents folder.
  LispStatus LIFI_open(const CVyString& name, tagnode** file, WideView mode);
  /// Closes the device of a FILEDESC cell, if it is still open.
  static LispStatus LIFI_close(tagnode* descriptor);
  LispStatus LIFI_findfile(const CVyString& name, CVyString& found);
  /// Finds a source, asks the load policy and opens it.
  LispStatus LIFI_startload(const CVyString& name, tagnode** file);
  static bool isLoadAllowed(const CVyString& path);

  // ---- Add-on modules (add_ons.h) -------------------------------------------------------------

  AddOns& addOns() { return *addOns_; }
  /// Takes the function of a module from the symbol of that name, if it holds one.
  LispStatus LISV_UnregFunction(WideView name);

  // ---- Compiled code (compiled/) --------------------------------------------------------------

  /// The register of loaded VLX containers, made on first use.
  CVyVlxSessionManager& vlxSessionManager();

  std::vector<std::unique_ptr<CVyFasVM>> fasMachines;  // one for each FAS module ever loaded

  // ---- Dialogs (dialog_stack.h) ---------------------------------------------------------------

  /// Takes a dialog off the stack, with those inside it. Nothing happens if it has gone already.
  void removeDialog(DialogHandle handle);

  LispStatus dialogError = LispStatus::Ok;  // how an action failed, until its dialog has ended

  // ---- The host's command line, commands and folders (host_io.cpp) ----------------------------

  LispStatus LIEF_VTIO_Write(WideView text);
  /// Replaces the hook that sees what any engine prints, and answers whether it has consumed it.
  static void SetDebugConsoleOutput(std::function<bool(const CVyString&)> hook);
  /// Empty when the user cancels.
  std::optional<CVyString> LIEF_VTIO_GetString(WideView prompt);
  std::optional<char16_t> LIEF_VTIO_GetChar();
  CVyString LIEF_VTU_RealToStr(double value);
  LispStatus LIEF_VTCMD_RegisterCmd(WideView name, CommandOrigin origin);
  LispStatus LIEF_VTCMD_UnregCmd(WideView name);

 private:
  friend class CallScope;
  friend class DialogCell;
  friend class InputScope;
  friend class Reader;

  // The store.
  LispStatus LISV_getNewFreeNodes();
  LispStatus takeCell(tagnode** out);
  void LISV_freeNode(tagnode* cell);
  void releaseDeep(tagnode* cell);
  void warnOfFreeCell();
  LispStatus copyPayload(tagnode* copy);
  void releasePayload(tagnode* cell);
  void LISV_Free_Qlisp();

  LispStatus equalValues(const tagnode* a, const tagnode* b, bool& equal,
                         std::optional<double> fuzz);

  // Input and output.
  LispStatus LIIO_FillBufferW();
  LispStatus readProtectedBody();
  LispStatus askForLine(CVyString& line);
  LispStatus LIIO_Write(WideView text, Flush flush);
  CVyString describeAtom(const tagnode* atom);

  // The evaluator.
  LispStatus askForUserBreak();
  LispStatus dispatch(const tagnode* head, const tagnode* function, tagnode** arguments,
                      tagnode** result);
  LispStatus evaluateArguments(const tagnode* forms, tagnode** arguments);
  LispStatus collectArguments(const tagFNCINFO& record, tagnode* forms, tagnode** arguments);
  bool isWatched() const;
  Operand evaluateCall(const tagnode* head);
  Operand evaluateWatched(const tagnode* head);
  Operand evaluateAtom(const tagnode* form);
  LispStatus storeAny(Operand value, tagnode** out);
  Operand load(LispStatus status, tagnode* result);
  Operand callUserFunction(const tagnode* head, tagnode* function);
  Operand applyQuoted(const tagnode* head, std::span<const tagnode* const> values);
  Operand runUserFunction(const tagnode* head, const tagnode* function, tagnode* arguments,
                          bool watched);
  Operand runUserFunction(const tagnode* head, const tagnode* function, FewArguments& arguments);
  LispStatus callBuiltin(const tagnode* head, const tagnode* function, tagnode* arguments,
                         tagnode** result);
  LispStatus runBuiltin(const tagnode* head, const tagnode* function, tagnode* arguments,
                        tagnode** result);
  Operand LISF_CalcDefunFunction(const tagnode* body);

  // Requests.
  LispStatus workOn(WideView text, gxa_resbufW** result, tagEnvironment::Kind input);
  LispStatus LILI_Process(WideView text, gxa_resbufW** result, tagEnvironment::Kind input);
  LispStatus deliver(const tagnode* value, gxa_resbufW** result);
  LispStatus reportFailure(LispStatus status, gxa_resbufW** result);

  // Diagnostics. All are silent once a protected source has been read.
  std::uint16_t diagnostics() const { return protectedSourceRead_ ? 0 : options; }
  int echoLevel() const { return diagnostics() & Option::EchoLevel; }
  bool LIAF_startTrace(const tagnode* symbol, tagnode* arguments);
  Operand LIAF_endTrace(Operand value);
  LispStatus LIIO_PrintTrace(const tagnode* head);
  LispStatus LIAF_setHist(const tagnode* head, tagnode* arguments, std::uint16_t when);
  LispStatus LIIO_PrintHist();

  /// What belongs to one request, and is set aside while another runs inside it.
  struct RequestState {
    std::vector<tagnode*> history;
    std::vector<const tagnode*> failedCalls;     // their symbols, innermost first
    LispStatus releaseFailure = LispStatus::Ok;  // a file that closed badly with its last cell
    int failedParseLevel = 0;  // how deep in lists the reader was when it failed, if it did
  };

  // What every call touches comes first.
  tagnode* freeList_ = nullptr;
  const ActiveCall* activeCall_ = nullptr;
  int breakCountdown_ = 1;
  bool protectedSourceRead_ = false;
  tagnode* quoteSymbol_ = nullptr;
  std::array<tagnode*, int(Node_Type::FREE)> typeSymbols_{};
  tagnode* localsMarker_ = nullptr;  // the symbol "/"
  struct SavedValue {
    tagnode* symbol;
    tagnode* value;  // null for unbound
  };
  // The values that the bindings in force hide, the newest last: a stack that grows by doubling.
  std::unique_ptr<SavedValue[]> savedValues_;
  SavedValue* savedTop_ = nullptr;
  SavedValue* savedEnd_ = nullptr;

  CVyLISPKernel* kernel_ = nullptr;
  bool initDone_ = false;
  RequestState request_;
  std::unique_ptr<AddOns> addOns_;

  std::vector<std::unique_ptr<tagnode[]>> blocks_;
  int iNodes = 0;
  int cellLimit_ = 64 << 20;  // a runaway program fails before the host runs out of memory

  tagnode* symbols_ = nullptr;
  int symbolCount_ = 0;
  tagnode* indexNodes_ = nullptr;
  tagnode* indexRoot_ = nullptr;
  int excessSteps_ = 0;  // what searches have walked beyond their due since the last rebuild
  std::map<const void*, CVyString> functionNames_;

  bool comExtensionLoaded_ = false;
  std::map<CVyString, tagFNCINFO> automationRecords_;  // of the VLA- functions, by name

  tagEnvironment* environment_ = nullptr;
  int iParseLevel = 0;
  std::vector<std::string> sourceFiles_;

  CVyString outputLine_;
  enum class Transcript { Start, Output, Prompt } transcript_ = Transcript::Start;
  int traceDepth_ = 0;
  std::vector<const tagnode*> backtrace_;

  tagnode* dialogs_ = nullptr;
  std::unique_ptr<CVyVlxSessionManager> vlxSessions_;
};

/// The function interface of an engine's document. The host may change it between calls.
inline CVyAPI& api(CVyLISPImpl& engine) { return *engine.GetKernel()->GetAPI(); }

#include "engine/evaluator.h"
