// Runs of the machine, with their frames, variables and definitions.

#include "compiled/fas_vm.h"

#include "platform/os/stack.h"

namespace {

/// Whether a value may take a builtin's place.
bool replacesBuiltin(const tagnode* value) {
  return isBuiltin(value) || isType(value, Node_Type::FASFUNC);
}

std::int32_t offsetIn(const tagnode* cell) {
  return isNumber(cell) ? CVyLISPImpl::LIAF_FloattoLong(number(cell)).value_or(-1) : 0;
}

}  // namespace

/// One run of code, perhaps inside another. It has its own result register, and takes what it left
/// on the stack with it. Unless it finishes, it also undoes its frames, bindings and iterators.
class CVyFasVM::Run {
 public:
  Run(CVyFasVM& machine, Segment& segment)
      : machine_(machine),
        current_(machine.current_, &segment),
        register_(machine.result_, &result_),
        stopped_(machine.stopped_, false) {}

  ~Run() {
    machine_.stack_.truncate(stackSize_);
    if (finished_) return;
    while (machine_.frames_.size() > frameCount_) machine_.leaveFrame();
    const int outer = machine_.frames_.empty() ? 0 : machine_.frames_.back().firstBinding;
    machine_.UnwindBindings(std::max(bindingCount_, outer));
    machine_.iterators_.truncate(iteratorCount_);
    machine_.entering_ = false;
  }

  LispStatus enter() {
    if (stackIsLow()) return LispStatus::TooDeep;
    machine_.entering_ = true;
    return machine_.Execute();
  }

  LispStatus finish(tagnode** result) {
    VY_TRY(machine_.detach(std::move(result_), result));
    finished_ = true;
    return LispStatus::Ok;
  }

 private:
  CVyFasVM& machine_;
  Chain result_{machine_.engine_};
  ScopedValue<Segment*> current_;
  ScopedValue<Chain*> register_;
  ScopedValue<bool> stopped_;
  const std::size_t frameCount_ = machine_.frames_.size();
  const int stackSize_ = machine_.stack_.size();
  const int bindingCount_ = int(machine_.bindings_.size());
  const int iteratorCount_ = machine_.iterators_.size();
  bool finished_ = false;
};

CVyFasVM::CVyFasVM(CVyLISPImpl& engine, std::string mainCode, std::string secondCode)
    : engine_(engine), segments_{{engine, std::move(mainCode)}, {engine, std::move(secondCode)}} {}

LispStatus CVyFasVM::RunTopLevel(tagnode** result) {
  Run run(*this, segments_[0]);
  VY_TRY(PushTrue());
  VY_TRY(run.enter());
  // Code that returns early is a prologue, and the module proper follows it.
  if (!current_->cursor.atEnd()) VY_TRY(run.enter());
  return run.finish(result);
}

LispStatus CVyFasVM::CallFunction(const FasFunctionRecord& record, const CellSlots& arguments,
                                  tagnode** result) {
  if (arguments.size() < record.fewestArguments) return LispStatus::MissingParameter;
  if (record.mostArguments > 0 && arguments.size() > record.mostArguments) {
    return LispStatus::TooManyParameters;
  }
  VY_TRY(checkpoint());
  Segment& segment = segments_[record.segment];
  const ScopedValue callersPlace(segment.cursor, segment.cursor);
  segment.cursor.Seek(record.start);

  Run run(*this, segment);
  frameBase_ = stack_.size();
  for (tagnode* argument : arguments) stack_.push(hold(argument));
  VY_TRY(run.enter());
  return run.finish(result);
}

void CVyFasVM::releaseCells() {
  frames_.clear();
  bindings_.clear();
  for (CellSlots* row :
       {&stack_, &locals_, &iterators_, &segments_[0].table, &segments_[1].table}) {
    row->truncate(0);
  }
}

LispStatus CVyFasVM::pushOrNil(Chain entry) {
  if (!entry) return PushNil();
  stack_.push(std::move(entry));
  return LispStatus::Ok;
}

LispStatus CVyFasVM::detach(Chain entry, tagnode** out) {
  if (isType(entry, Node_Type::SYM)) return engine_.LISV_newNodeVar(out, entry);
  if (entry && (entry->refCount > 1 || entry->cdr)) return engine_.LISV_newNodeCopy(out, entry);
  return entry.finish(out);
}

// Frames

LispStatus CVyFasVM::EnterFunction(int localsLow, int parameters, int, int localsHigh) {
  if (!std::exchange(entering_, false)) {
    skipBody();
    return LispStatus::Ok;
  }
  FasFrame frame{.base = frameBase_,
                 .firstLocal = locals_.size(),
                 .firstBinding = int(bindings_.size()),
                 .undeclaredParameters = parameters};
  // Only the outermost call finds its arguments in its locals. The others must take them.
  if (frames_.empty() && parameters > 0) {
    stack_.popInto(locals_, parameters);
    frame.base = stack_.size();
  }
  frames_.push_back(frame);
  const int ownLocals = (localsHigh >> 1) << 8 | localsLow;  // the lowest bit is a flag
  locals_.grow(frame.firstLocal + parameters + ownLocals);
  return LispStatus::Ok;
}

LispStatus CVyFasVM::DeclareParameter(int index) {
  tagnode* symbol = symbolIn(GetConstant(index));
  if (!symbol || frames_.empty() || frames_.back().undeclaredParameters == 0) {
    return PushConstant(index);
  }
  saveBinding(symbol, index);
  --frames_.back().undeclaredParameters;
  return PushValue(index);
}

LispStatus CVyFasVM::TakeArguments(int count) {
  if (frames_.empty()) return LispStatus::Ok;
  const FasFrame& frame = frames_.back();
  locals_.grow(frame.firstLocal + count);
  while (count > 0 && stack_.size() > frame.base) VY_TRY(SetLocal(--count));

  int position = 0;
  for (const SavedBinding& binding : std::span(bindings_).subspan(frame.firstBinding)) {
    if (binding.parameterSlot < 0) continue;
    VY_TRY(assign(symbolIn(GetConstant(binding.parameterSlot)), hold(local(position++))));
  }
  return LispStatus::Ok;
}

void CVyFasVM::saveBinding(tagnode* symbol, int parameterSlot) {
  bindings_.push_back({symbol, hold(symbolValue(symbol)), parameterSlot});
}

void CVyFasVM::UnwindBindings(int kept) {
  for (; std::ssize(bindings_) > kept; bindings_.pop_back()) {
    engine_.setValue(bindings_.back().symbol, bindings_.back().value.take());
  }
}

void CVyFasVM::leaveFrame() {
  if (frames_.empty()) return;
  UnwindBindings(frames_.back().firstBinding);
  locals_.truncate(frames_.back().firstLocal);
  frames_.pop_back();
}

// Ways out. Those that only stop leave the frame and its bindings in place.

LispStatus CVyFasVM::SetResult() {
  *result_ = stack_.pop();
  return LispStatus::Ok;
}

LispStatus CVyFasVM::Stop() {
  stopped_ = true;
  return SetResult();
}

LispStatus CVyFasVM::StopIfTrue() { return isTrue(stack_.top()) ? Stop() : Drop(); }
LispStatus CVyFasVM::StopIfNil() { return isTrue(stack_.top()) ? Drop() : Stop(); }

LispStatus CVyFasVM::Return() {
  leaveFrame();
  return Stop();
}

LispStatus CVyFasVM::DropAndReturn(int count) {
  stack_.truncate(stack_.size() - count - 2);
  return Return();
}

// Locals

bool CVyFasVM::hasLocal(int index) const {
  return !frames_.empty() && frames_.back().firstLocal + index < locals_.size();
}

tagnode* CVyFasVM::local(int index) const {
  return frames_.empty() ? nullptr : locals_[frames_.back().firstLocal + index];
}

LispStatus CVyFasVM::PushLocal(int index) {
  if (!hasLocal(index)) return PushNil();
  stack_.push(hold(local(index)));
  return LispStatus::Ok;
}

LispStatus CVyFasVM::PushLocalOrNil(int index) { return pushOrNil(hold(local(index))); }

LispStatus CVyFasVM::SetLocal(int index) {
  if (frames_.empty()) return Drop();
  locals_.set(frames_.back().firstLocal + index, stack_.pop());
  return LispStatus::Ok;
}

LispStatus CVyFasVM::SetLocalNil(int index) {
  if (!hasLocal(index)) return LispStatus::Ok;
  VY_TRY(PushNil());
  return SetLocal(index);
}

LispStatus CVyFasVM::ClearLocal(int index) {
  if (hasLocal(index)) locals_.set(frames_.back().firstLocal + index, Chain(engine_));
  return LispStatus::Ok;
}

// Tables and variables

LispStatus CVyFasVM::FillTable(int first, int count) {
  CellSlots& table = segments_[isTrue(stack_.pop())].table;
  // Each slot is a step of work, so that the user can break even a loop of long fills.
  while (count-- > 0) {
    table.set(first + count, stack_.pop());
    VY_TRY(engine_.pollUserBreak());
  }
  return LispStatus::Ok;
}

LispStatus CVyFasVM::PushConstant(int index) { return pushOrNil(hold(GetConstant(index))); }
LispStatus CVyFasVM::PushValue(int index) { return pushOrNil(valueIn(GetConstant(index))); }

// An empty entry leaves the symbol unbound; without a symbol the value is dropped.
LispStatus CVyFasVM::assign(tagnode* symbol, Chain value) {
  if (!symbol) return LispStatus::Ok;
  tagnode* own = nullptr;
  if (value) VY_TRY(detach(std::move(value), &own));
  engine_.setValue(symbol, own);
  return LispStatus::Ok;
}

LispStatus CVyFasVM::SetVariable(int index) {
  tagnode* symbol = symbolIn(GetConstant(index));
  if (symbol && isBuiltin(symbolValue(symbol)) && !replacesBuiltin(stack_.top())) return Drop();
  return assign(symbol, stack_.pop());
}

LispStatus CVyFasVM::SetGlobal(int index) {
  return assign(symbolIn(segments_[0].table[index]), stack_.pop());
}

// Definitions

LispStatus CVyFasVM::DefineGlobal(int index) {
  VY_TRY(SetGlobal(index));
  if (tagnode* symbol = symbolIn(segments_[0].table[index])) {
    registerName(symbol, symbolValue(symbol));
  }
  return LispStatus::Ok;
}

LispStatus CVyFasVM::MakeFunction() {
  const Chain name = stack_.pop();
  tagnode* symbol = symbolIn(name);
  FasFunctionRecord record{
      .start = offsetIn(stack_.pop()), .segment = isTrue(stack_.pop()), .symbol = symbol};
  readArgumentLimits(record);

  Chain function(engine_);
  VY_TRY(engine_.LISV_getNode(function.out(), Node_Type::FASFUNC));
  // A definition that runs again, as a lambda in a loop does, finds its record.
  function->as.compiled = {.record = &*records_.insert(record).first, .machine = this};
  if (symbol && !isBuiltin(symbolValue(symbol))) VY_TRY(assign(symbol, hold(function)));
  registerName(name, function);
  return pushOrNil(std::move(function));
}

void CVyFasVM::registerName(tagnode* entry, const tagnode* function) {
  const WideView name = SymbolName(entry);
  if (name.empty()) return;
  // The definition stands even when the host refuses the command.
  if (name.starts_with(u"C:")) {
    (void)engine_.LIEF_VTCMD_RegisterCmd(name.substr(2), CommandOrigin::Lisp);
  }
  if (const void* key = definitionOf(function)) engine_.LIEF_RegisterLispFunction(name, key);
}
