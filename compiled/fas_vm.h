// The machine that runs the bytecode of one FAS module.
//
// Its stack, locals and tables own what they hold, and an entry may be empty, which counts as nil.
// Cells are shared freely among them, and a symbol may stand there as its bare SYM cell. A cell
// that leaves for a list, a variable or a caller goes through `detach`.
#pragma once

#include <set>

#include "compiled/cell_slots.h"
#include "compiled/fas_stream.h"

/// A compiled function.
struct FasFunctionRecord {
  std::int32_t start;  // where its entry instruction is
  int segment;
  const tagnode* symbol;  // what it was defined as, if anything
  int fewestArguments = 0;
  int mostArguments = 0;  // no limit when 0

  auto operator<=>(const FasFunctionRecord&) const = default;
};

/// An operand that is a run of texts.
using FasTexts = QVarLengthArray<std::string_view, 8>;

class CVyFasVM {
 public:
  CVyFasVM(CVyLISPImpl& engine, std::string mainCode, std::string secondCode);
  CVyFasVM(const CVyFasVM&) = delete;

  CVyLISPImpl& engine() const { return engine_; }

  LispStatus RunTopLevel(tagnode** result);
  LispStatus CallFunction(const FasFunctionRecord& record, const CellSlots& arguments,
                          tagnode** result);
  /// Gives up every cell. Only between runs.
  void releaseCells();

 private:
  class Run;
  struct Instruction;

  struct Segment {
    Segment(CVyLISPImpl& engine, std::string bytes) : code(std::move(bytes)), table(engine) {}

    const std::string code;
    CVyFasStream cursor{code};
    CellSlots table;  // constants and symbols
  };

  /// The locals and the bindings of all frames lie in two rows, the current frame's last.
  struct FasFrame {
    int base;  // where its own values begin on the stack
    int firstLocal;
    int firstBinding;
    int undeclaredParameters;
  };

  struct SavedBinding {
    tagnode* symbol;
    Chain value;
    int parameterSlot;  // where the table has the symbol; -1 unless it was declared a parameter
  };

  // The shapes of instruction handlers. opcodes.def says where their operands come from.
  using Plain = LispStatus();
  using WithNumber = LispStatus(int);
  using WithNumbers = LispStatus(int, int);

  // ---- Frames, variables and definitions (fas_vm.cpp)

  LispStatus EnterFunction(int localsLow, int parameters, int mostArguments, int localsHigh);
  WithNumber DeclareParameter, TakeArguments, DropAndReturn;
  Plain Return, SetResult, Stop, StopIfTrue, StopIfNil;
  WithNumber PushLocal, PushLocalOrNil, SetLocal, SetLocalNil, ClearLocal;
  WithNumber PushValue, PushConstant, SetVariable, SetGlobal, DefineGlobal;
  WithNumbers FillTable;
  Plain MakeFunction;

  tagnode* GetConstant(int index) const { return current_->table[index]; }
  bool hasLocal(int index) const;
  tagnode* local(int index) const;
  LispStatus assign(tagnode* symbol, Chain value);
  void saveBinding(tagnode* symbol, int parameterSlot = -1);
  void UnwindBindings(int kept);
  void leaveFrame();
  void registerName(tagnode* entry, const tagnode* function);

  // ---- The loop, and the instructions that work on the stack (fas_instructions.cpp)

  LispStatus Execute();
  void skipBody();
  /// Fills them in from the entry instruction, if the record starts at one.
  void readArgumentLimits(FasFunctionRecord& record) const;
  /// Where a loop or a recursion can be stopped, by the user or for want of room.
  LispStatus checkpoint();

  Plain Nothing, PushNil, PushTrue, Duplicate, Drop, DropNine, DropLeavingValue, NilForTwo;
  WithNumber PushInteger, NilForMany;
  LispStatus PushReal(std::string_view digits);
  LispStatus PushStrings(const FasTexts& strings);
  LispStatus PushSymbols(const FasTexts& names);
  WithNumber Jump, JumpIfNil, JumpIfTrue, JumpOrDropNil, JumpOrDropTrue;
  WithNumbers JumpWithValues;
  Plain Not, IsAtom, IsSymbol, First, Rest, Cons;
  WithNumber Second, MakeList;
  Plain Add, Subtract, Multiply, Divide, Remainder, Increment, Decrement;
  Plain LessOrEqual, GreaterOrEqual, Less, Greater;

  LispStatus pushTruth(bool truth);
  LispStatus arithmetic(auto operation);
  LispStatus compare(auto relation);

  // ---- Calls (fas_calls.cpp)

  WithNumber TryCallFromStack, CallFromStack;
  WithNumbers TryCallSymbol, CallSymbol, CallSymbolLong;

  /// The failures that a call passes over. Each includes those before it.
  enum class Tolerance { None, NoFunction, NoFunctionOrBadArgument, AnyError };
  LispStatus callPopped(int count, Tolerance tolerance);
  LispStatus callSlot(int count, int index, Tolerance tolerance);
  LispStatus callAndPush(Chain name, int count, Tolerance tolerance);
  LispStatus CallByName(tagnode* entry, const CellSlots& arguments, tagnode** result);
  LispStatus callValueOf(tagnode* symbol, const CellSlots& arguments, tagnode** result);
  LispStatus callBuiltin(const tagnode* symbol, const tagnode* function, const CellSlots& arguments,
                         tagnode** result);
  LispStatus CollectInit(Chain collection, tagnode** result);
  LispStatus CollectNext(tagnode** result);
  LispStatus CollectRelease(tagnode** result);
  LispStatus BindAlist(Chain names, tagnode** result);

  // ---- Cells

  /// The SYM cell that an entry is or refers to; null for any other entry.
  static tagnode* symbolIn(tagnode* entry) {
    return isType(entry, Node_Type::SYM) ? entry : symbolOf(entry);
  }
  /// The name of a symbol or the text of a string; empty for any other entry.
  static WideView SymbolName(tagnode* entry) {
    if (const tagnode* symbol = symbolIn(entry)) return symbolName(symbol);
    return isString(entry) ? text(entry) : WideView();
  }
  Chain hold(tagnode* entry) const { return Chain(engine_, share(entry)); }
  /// An entry, with a symbol standing for its value.
  Chain valueIn(tagnode* entry) const {
    const tagnode* symbol = symbolIn(entry);
    return hold(symbol ? symbolValue(symbol) : entry);
  }
  LispStatus pushOrNil(Chain entry);
  /// Makes an entry a value that nobody else holds and that stands in no chain.
  LispStatus detach(Chain entry, tagnode** out);

  CVyLISPImpl& engine_;
  Segment segments_[2];
  std::set<FasFunctionRecord> records_;

  CellSlots stack_{engine_};
  CellSlots locals_{engine_};
  std::vector<FasFrame> frames_;
  std::vector<SavedBinding> bindings_;
  CellSlots iterators_{engine_};  // for each collection being walked, the items that are left

  // The run in progress.
  Segment* current_ = &segments_[0];
  Chain* result_ = nullptr;
  bool stopped_ = false;
  bool entering_ = false;  // the next entry instruction opens a frame, and does not skip its body
  int frameBase_ = 0;      // the size of the stack before the latest call's arguments
};
