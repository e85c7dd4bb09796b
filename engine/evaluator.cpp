// The evaluator: forms, calls and dynamic binding.
//
// `LISF_Calculate` is the whole way of a call, with everything that a trace, the history or a
// debugger can watch. While none of them does, `evaluateCall` goes straight to the function.

#include <cassert>

#include "builtins/unknown_names.h"
#include "compiled/compiled.h"
#include "debugger/debugger.h"
#include "engine/owners.h"
#include "platform/os/stack.h"

namespace {

using enum Node_Type;

[[gnu::cold, gnu::noinline]] LispStatus undefinedFunction(const tagnode* symbol) {
  if (auto* recorder = GetUnknownCommandRecorder()) {
    recorder->UnknownLISPFunction(symbolName(symbol));
  }
  return LispStatus::NoFunction;
}

/// The argument positions from `first` to `last`, counted from 1, are evaluated.
struct EvaluatedPositions {
  int first, last;
};

constexpr EvaluatedPositions evaluatedPositions(BuiltinKind kind) {
  if (evaluatesAll(kind)) return {1, INT32_MAX};
  switch (kind) {
    case BuiltinKind::AllButFirst: return {2, INT32_MAX};
    case BuiltinKind::FirstOnly: return {1, 1};
    case BuiltinKind::SecondOnly: return {2, 2};
    default: return {0, 0};
  }
}

/// Binds the names of a parameter list until the scope ends.
class ParameterBindings {
 public:
  ParameterBindings(CVyLISPImpl& engine, const tagnode* parameters, const tagnode* localsMarker)
      : engine_(engine),
        list_(const_cast<tagnode*>(parameters)),
        marker_(localsMarker),
        base_(engine.bindingDepth()) {}
  ParameterBindings(const ParameterBindings&) = delete;
  ~ParameterBindings() { engine_.unbindDownTo(base_); }

  /// The arguments themselves become the values. A missing one is nil, a surplus one stays in the
  /// chain, and the locals start unbound.
  LispStatus bind(Chain& arguments) {
    return bind([&] { return arguments ? arguments.takeFirst() : nullptr; });
  }

  /// The same with the values that `take` hands over one by one, and then null. A local of a
  /// parameter's name still holds the argument, and of a name given twice the last value holds.
  LispStatus bind(auto take) {
    const tagnode* name = firstElement(list_);
    for (; name && name->car != marker_; name = name->cdr) {
      if (!isSymbol(name)) return LispStatus::InvalidParameter;
      tagnode* value = take();
      if (!value) VY_TRY(engine_.LISV_newNodeNIL(&value));
      VY_TRY(engine_.LIAF_setVarLokalEinz(name->car, value));
    }
    return name ? bindLocals(engine_, list_, name, base_) : LispStatus::Ok;
  }

 private:
  /// The locals, after the marker where `names` begins, start unbound. Apart from the parameters,
  /// and given all it needs, so that a call without locals keeps its registers.
  [[gnu::noinline]] static LispStatus bindLocals(CVyLISPImpl& engine, tagnode* list,
                                                 const tagnode* names, std::size_t base) {
    const tagnode* marker = names->car;
    if (hasPlainLocals(list, marker)) [[likely]] {
      for (const tagnode* name = names->cdr; name; name = name->cdr) {
        VY_TRY(engine.LIAF_setVarLokalEinz(name->car));
      }
      return LispStatus::Ok;
    }
    for (const tagnode* name = names; name; name = name->cdr) {
      if (!isSymbol(name)) return LispStatus::InvalidParameter;
      if (name->car == marker || engine.boundSince(base, name->car)) continue;
      VY_TRY(engine.LIAF_setVarLokalEinz(name->car));
    }
    return LispStatus::Ok;
  }

  /// Whether the locals are symbols that no other name of the list names, after the only marker:
  /// then each is bound without a search. The list's cell remembers it after the first call.
  static bool hasPlainLocals(tagnode* list, const tagnode* marker) {
    return (list->flags & CellFlag::PlainLocals) || provePlainLocals(list, marker);
  }

  [[gnu::noinline]] static bool provePlainLocals(tagnode* list, const tagnode* marker) {
    int markers = 0;
    for (const tagnode* name = list->car; name; name = name->cdr) {
      if (!isSymbol(name) || (name->car == marker && ++markers > 1)) return false;
      for (const tagnode* other = list->car; other != name; other = other->cdr) {
        if (other->car == name->car) return false;
      }
    }
    list->flags |= CellFlag::PlainLocals;
    return true;
  }

  CVyLISPImpl& engine_;
  tagnode* list_;  // not constant: its cell remembers what a look at its names proved
  const tagnode* marker_;
  std::size_t base_;  // the bindings that were there before
};

/// Puts values that are known already to the test of a builtin's descriptors.
LispStatus testArguments(const tagFNCINFO& record, tagnode* arguments) {
  ArgumentTest test(record);
  for (const tagnode* argument : chain(arguments)) {
    VY_TRY(test.expectMore());
    VY_TRY(test.accept(argument->type));
  }
  return test.finish();
}

}  // namespace

/// The values of the arguments of a call that has few, until the call ends. A variable can hold
/// any cell that is in no chain, so a value that is such a cell already is not copied.
class FewArguments {
 public:
  static constexpr int kMost = 6;

  explicit FewArguments(CVyLISPImpl& engine) : engine_(engine) {}
  FewArguments(const FewArguments&) = delete;
  ~FewArguments() {
    for (int i = taken_; i < count_; ++i) engine_.release(values_[i]);
  }

  /// Evaluates the forms, as many as there is room for, and leaves `forms` at the first of those
  /// left over.
  LispStatus evaluate(const tagnode*& forms) {
    for (; forms && count_ < kMost; forms = forms->cdr) VY_TRY(hold(engine_.evaluate(forms)));
    return LispStatus::Ok;
  }

  /// Hands the values over to a chain, as cells of its own.
  LispStatus handOver(ListBuilder& chain) {
    while (taken_ < count_) VY_TRY(engine_.store(Operand::adopt(values_[taken_++]), chain.next()));
    return LispStatus::Ok;
  }

  /// Values that are known already, as `apply` has them: a cell in a chain is copied, any other
  /// shared.
  LispStatus hold(std::span<const tagnode* const> values) {
    for (const tagnode* value : values) {
      tagnode* cell;
      if (value->cdr) {
        VY_TRY(engine_.LISV_newNodeCopyTyp(&cell, value));
      } else {
        cell = share(const_cast<tagnode*>(value));
      }
      values_[count_++] = cell;
    }
    return LispStatus::Ok;
  }

  /// Hands the next value over; null after the last.
  tagnode* take() { return taken_ < count_ ? values_[taken_++] : nullptr; }

 private:
  LispStatus hold(Operand value) {
    tagnode* cell = value.isCell() ? value.cell() : nullptr;
    // Stored by way of a local, so that the values are not given away to the call.
    if (!cell || cell->cdr) VY_TRY(engine_.store(value, &cell));
    values_[count_++] = cell;
    return LispStatus::Ok;
  }

  CVyLISPImpl& engine_;
  std::array<tagnode*, kMost> values_;
  int count_ = 0;
  int taken_ = 0;
};

// ---- Operands ---------------------------------------------------------------------------------

[[gnu::noinline]] Operand CVyLISPImpl::evaluateAtom(const tagnode* form) {
  if (form->type != VAR) {
    const bool isForm =
        !isBuiltin(form) && !isType(form, Node_Type::FILE, DIALOG, VLERROR, FASFUNC);
    return isForm ? Operand::of(form) : LispStatus::InvalidParameter;
  }
  const tagnode* value = symbolValue(form->car);
  // Menu macros write a cancel as the bare word. The name is read unit by unit: every unbound
  // variable, which is nil, comes this way.
  const char16_t* name = wideUnits(form->car->as.symbol.name);
  if (value || name[0] != u'^' || name[1] != u'C' || name[2] != 0) return Operand::of(value);
  tagnode* text;
  VY_TRY(LISV_newNodeWString(&text, u"^C"));
  return Operand::adopt(text);
}

// What `store` cannot hand over as it is: a cell that is shared or in a chain is copied.
[[gnu::noinline, gnu::flatten]] LispStatus CVyLISPImpl::storeAny(Operand value, tagnode** out) {
  if (value.isCell()) {
    const Chain original(*this, value.cell());
    return LISV_newNodeCopyTyp(out, original);
  }
  if (value.failed()) return value.failure();
  if (value.isNumber()) return LISV_newNodeDoublF(out, value.number());
  return value.isNil() ? LISV_newNodeNIL(out) : LISV_newNodeBoolF(out, true);
}

// Takes over what a call has stored. A value that needs no cell gives its cell back.
Operand CVyLISPImpl::load(LispStatus status, tagnode* result) {
  if (status == LispStatus::Ok && result && !isType(result, INT, REAL, BOOL, NIL) &&
      !(isListCell(result) && !result->car)) [[likely]] {
    return Operand::adopt(result);
  }
  const Chain owner(*this, result);
  return status == LispStatus::Ok ? Operand::of(result) : status;
}

// ---- Calls ------------------------------------------------------------------------------------

// Both are read at once, so that an unwatched call falls straight through: a branch for each cost
// a tight loop a tenth of its time.
inline bool CVyLISPImpl::isWatched() const { return (options != 0) | CVyDAPDebugger::IsActive(); }

[[gnu::noinline]] Operand CVyLISPImpl::evaluateCall(const tagnode* head) {
  if (!isWatched() && breakCountdown_ > 0 && !stackMayBeLow() && head->type == VAR) [[likely]] {
    tagnode* function = symbolValue(head->car);
    if (isType(function, SUBR_F, SUBR_V)) [[likely]] {
      --breakCountdown_;
      const auto shortcut = function->as.builtin.shortcut;
      return shortcut ? shortcut(*this, head, *function->as.record) : callInFull(head);
    }
    if (isUserFunction(function)) {
      --breakCountdown_;
      return callUserFunction(head, function);
    }
  }
  return evaluateWatched(head);
}

[[gnu::noinline]] Operand CVyLISPImpl::evaluateWatched(const tagnode* head) {
  const bool debugging = CVyDAPDebugger::IsActive();
  if (debugging) GetDAPDebugger().OnEvalList(*this, head);
  tagnode* result;
  const LispStatus status = LISF_Calculate(head, &result);
  if (debugging && CVyDAPDebugger::IsActive()) {
    status == LispStatus::Ok ? GetDAPDebugger().OnValue(*this, result)
                             : GetDAPDebugger().OnError(status);
  }
  return load(status, result);
}

[[gnu::noinline, gnu::flatten]] Operand CVyLISPImpl::callInFull(const tagnode* head) {
  const Chain function(*this, share(symbolValue(head->car)));
  Chain arguments(*this);
  VY_TRY(collectArguments(*function->as.record, head->cdr, arguments.out()));
  tagnode* result = nullptr;
  const LispStatus status = runBuiltin(head, function, arguments, &result);
  return load(status, result);
}

Operand CVyLISPImpl::callWith(const tagnode* head, const tagFNCINFO& record,
                              std::span<const Operand> values) {
  ListBuilder arguments(*this);
  LispStatus status = LispStatus::Ok;
  for (const Operand value : values) status = firstFailure(status, store(value, arguments.next()));
  VY_TRY(status);
  VY_TRY(testArguments(record, arguments.first()));
  const tagnode function{.type = SUBR_V, .as = {.builtin = {&record, record.shortcut}}};
  tagnode* result = nullptr;
  status = runBuiltin(head, &function, arguments.first(), &result);
  return load(status, result);
}

[[gnu::noinline]] LispStatus CVyLISPImpl::LISF_Calculate(const tagnode* head, tagnode** result,
                                                         Head position) {
  *result = nullptr;
  if (stackIsLow()) return LispStatus::TooDeep;
  VY_TRY(pollUserBreak());
  if (!head) return LispStatus::EmptyNodePointer;
  if (diagnostics() & Option::TraceCalls) [[unlikely]] {
    // A break in the pause after the line is the user's, and no fault of the trace.
    if (const LispStatus traced = LIIO_PrintTrace(head); traced != LispStatus::Ok) {
      return traced == LispStatus::UserBreak ? traced : LispStatus::TraceFailed;
    }
  }

  Chain function(*this), arguments(*this);
  LispStatus status = LISF_CalculateKomm(head, function.out(), position);
  if (status == LispStatus::Ok) status = dispatch(head, function, arguments.out(), result);
  if (status != LispStatus::Ok) [[unlikely]] {
    LISV_clear_Result(result);
    (void)LIAF_setHist(head, arguments, Option::FirstFailureHistory | Option::FullHistory);
  }
  return status;
}

LispStatus CVyLISPImpl::LISF_CalculateKomm(const tagnode* head, tagnode** function, Head position) {
  if (!head) return LispStatus::EmptyNode;
  if (isSymbol(head)) {
    tagnode* value = symbolValue(head->car);
    if (!value) return undefinedFunction(head->car);
    if (isFunction(value)) {
      *function = share(value);
      return LispStatus::Ok;
    }
    if (value->type != LIST) return LispStatus::InvalidParameter;
    // The form may assign to the very symbol that holds it.
    const Chain form(*this, share(value));
    return LISF_Calculate(form->car, function);
  }
  // A list written there is a call whose value is the function, though it may look like one.
  if (head->type == LIST && (position == Head::Form || !isFunction(head))) {
    return LISF_Calculate(head->car, function);
  }
  return isFunction(head) ? LISV_newNodeCopy(function, head) : LispStatus::InvalidParameter;
}

// Leaves in `arguments` those that were made, also after a failure: the history wants them.
LispStatus CVyLISPImpl::dispatch(const tagnode* head, const tagnode* function, tagnode** arguments,
                                 tagnode** result) {
  if (isBuiltin(function)) {
    VY_TRY(collectArguments(*function->as.record, head->cdr, arguments));
    return callBuiltin(head, function, *arguments, result);
  }
  if (!isFunction(function)) return LispStatus::NoFunction;
  VY_TRY(evaluateArguments(head->cdr, arguments));
  if (function->type == FASFUNC) return callCompiled(symbolOf(head), function, *arguments, result);
  ListBuilder copies(*this);
  VY_TRY(copies.appendCopies(chain(*arguments)));
  return store(runUserFunction(head, function, copies.take(), true), result);
}

LispStatus CVyLISPImpl::evaluateArguments(const tagnode* forms, tagnode** arguments) {
  for (; forms; forms = forms->cdr, arguments = &(*arguments)->cdr) {
    VY_TRY(LISF_CalculateSingle(forms, arguments));
  }
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::collectArguments(const tagFNCINFO& record, tagnode* forms,
                                         tagnode** arguments) {
  // The plain shapes, tested as the general test would, with one step for each value.
  if (const std::uint32_t classes = record.shape.eachOf) {
    for (; forms; forms = forms->cdr, arguments = &(*arguments)->cdr) {
      VY_TRY(LISF_CalculateSingle(forms, arguments));
      if (!(classesOf((*arguments)->type) & classes)) return LispStatus::InvalidParameter;
    }
    return LispStatus::Ok;
  }
  if (record.shape.plain) {
    const tagPARBESCHR* descriptor = record.descriptors.data();
    const tagPARBESCHR* const end = descriptor + record.descriptors.size();
    std::uint16_t matched = 0;
    for (; forms; forms = forms->cdr, arguments = &(*arguments)->cdr) {
      if (descriptor == end) return LispStatus::TooManyParameters;
      VY_TRY(LISF_CalculateSingle(forms, arguments));
      if (!(classesOf((*arguments)->type) & descriptor->mask)) return LispStatus::InvalidParameter;
      if (++matched == descriptor->count) ++descriptor, matched = 0;
    }
    const bool complete = descriptor == end || (descriptor + 1 == end && descriptor->optional);
    return complete ? LispStatus::Ok : LispStatus::MissingParameter;
  }
  const auto [first, last] = evaluatedPositions(record.kind);
  ArgumentTest test(record);
  for (int position = 1; forms && position <= last; ++position, forms = forms->cdr) {
    VY_TRY(test.expectMore());
    VY_TRY(position < first ? LISV_newNodeCopyTyp(arguments, forms)
                            : LISF_CalculateSingle(forms, arguments));
    VY_TRY(test.accept((*arguments)->type));
    arguments = &(*arguments)->cdr;
  }
  // The forms that are left need no copies: the chain goes on into the call itself.
  *arguments = share(forms);
  for (const tagnode* form : chain(forms)) {
    VY_TRY(test.expectMore());
    VY_TRY(test.accept(isNil(form) ? NIL : form->type));
  }
  return test.finish();
}

LispStatus CVyLISPImpl::callBuiltin(const tagnode* head, const tagnode* function,
                                    tagnode* arguments, tagnode** result) {
  VY_TRY(runBuiltin(head, function, arguments, result));
  return ownResult(result);
}

// The result may be a cell of the arguments. An operand can hold it as it is.
LispStatus CVyLISPImpl::runBuiltin(const tagnode* head, const tagnode* function, tagnode* arguments,
                                   tagnode** result) {
  if (options & Option::FullHistory) VY_TRY(LIAF_setHist(head, arguments, Option::FullHistory));
  const CallScope call(*this, symbolOf(head), function);
  VY_TRY(call.end(guarded([&] { return function->as.record->function(result, arguments, this); })));
  return *result ? LispStatus::Ok : LISV_newNodeNIL(result);
}

LispStatus CVyLISPImpl::ownResult(tagnode** result) {
  tagnode* cell = *result;
  if (!cell || (cell->refCount <= 1 && !cell->cdr)) return LispStatus::Ok;
  const Chain shared(*this, std::exchange(*result, nullptr));
  return LISV_newNodeCopyTyp(result, shared);
}

[[gnu::noinline, gnu::flatten]] Operand CVyLISPImpl::callUserFunction(const tagnode* head,
                                                                      tagnode* function) {
  // The call may assign to the very symbol that holds the function.
  const Chain held(*this, share(function));
  FewArguments arguments(*this);
  const tagnode* left = head->cdr;
  VY_TRY(arguments.evaluate(left));
  if (left || !tracedSymbols.empty()) [[unlikely]] {
    ListBuilder all(*this);
    VY_TRY(arguments.handOver(all));
    VY_TRY(evaluateArguments(left, all.next()));
    return runUserFunction(head, function, all.take(), false);
  }
  return runUserFunction(head, function, arguments);
}

// As the whole call does it, for a call that nothing traces.
Operand CVyLISPImpl::runUserFunction(const tagnode* head, const tagnode* function,
                                     FewArguments& arguments) {
  const tagnode* parameters = function->car;
  ParameterBindings bindings(*this, parameters, localsMarker_);
  const LispStatus bound = bindings.bind([&] { return arguments.take(); });
  const Operand value = bound == LispStatus::Ok ? evaluateBody(parameters->cdr) : bound;
  if (value.failed()) [[unlikely]] {
    noteFailedCall(symbolOf(head));
  }
  return value;
}

// Takes the chain of arguments over.
Operand CVyLISPImpl::runUserFunction(const tagnode* head, const tagnode* function, tagnode* values,
                                     bool watched) {
  Chain arguments(*this, values);
  const bool traced = !tracedSymbols.empty() && LIAF_startTrace(symbolOf(head), arguments);
  const tagnode* parameters = function->car;
  ParameterBindings bindings(*this, parameters, localsMarker_);
  const Operand value = [&]() -> Operand {
    VY_TRY(bindings.bind(arguments));
    if (!watched) return evaluateBody(parameters->cdr);
    const DebugFrame frame(*this, head, parameters);
    return LISF_CalcDefunFunction(parameters->cdr);
  }();
  if (value.failed()) [[unlikely]] {
    noteFailedCall(symbolOf(head));
  }
  return traced ? LIAF_endTrace(value) : value;
}

Operand CVyLISPImpl::LISF_CalcDefunFunction(const tagnode* body) {
  for (; body; body = body->cdr) {
    if (CVyDAPDebugger::IsActive()) GetDAPDebugger().OnBeforeForm(body);
    const Operand value = evaluate(body);
    if (!body->cdr || value.failed()) return value;
    discard(value);
  }
  return Operand::nil();
}

// While nothing watches, the values go to the function as they are; else through the evaluator,
// quoted. A builtin takes them in a chain of copies, as a trace shows them.
[[gnu::flatten]] Operand CVyLISPImpl::apply(const tagnode* head,
                                            std::span<const tagnode* const> values) {
  tagnode* function = isSymbol(head) ? symbolValue(head->car) : const_cast<tagnode*>(head);
  const bool user = isUserFunction(function);
  const bool takesValues =
      user || (isBuiltin(function) && function->as.record->kind == BuiltinKind::All);
  if (!takesValues || isWatched() || stackMayBeLow()) [[unlikely]] {
    return applyQuoted(head, values);
  }
  VY_TRY(pollUserBreak());
  const Chain held(*this, share(function));
  if (user && tracedSymbols.empty() && values.size() <= FewArguments::kMost) [[likely]] {
    FewArguments arguments(*this);
    VY_TRY(arguments.hold(values));
    return runUserFunction(head, function, arguments);
  }
  ListBuilder call(*this);
  for (const tagnode* value : values) VY_TRY(call.appendCopy(value));
  if (user) return runUserFunction(head, function, call.take(), false);
  VY_TRY(testArguments(*function->as.record, call.first()));
  tagnode* result = nullptr;
  const LispStatus status = runBuiltin(head, function, call.first(), &result);
  return load(status, result);
}

[[gnu::noinline]] Operand CVyLISPImpl::applyQuoted(const tagnode* head,
                                                   std::span<const tagnode* const> values) {
  ListBuilder call(*this);
  VY_TRY(call.appendCopy(head));
  for (const tagnode* value : values) VY_TRY(LISV_newNodeCopyElementQut(call.next(), value));
  tagnode* result;
  const LispStatus status = LISF_Calculate(call.first(), &result, Head::Value);
  return load(status, result);
}

tagnode* CVyLISPImpl::prepareFunction(const tagnode* function) {
  const tagnode* head = isType(function, LIST) ? function->car : nullptr;
  const tagnode* maker = isSymbol(head) ? symbolValue(head->car) : nullptr;
  if (!isWatched() && isBuiltin(maker) && maker->as.record->kind == BuiltinKind::Lambda) {
    if (const Operand made = callInFull(head); made.isCell()) return made.cell();
    forgetFailure();  // the first call will meet it again
  }
  return share(const_cast<tagnode*>(function));
}

// ---- Dynamic binding --------------------------------------------------------------------------

// The values that bindings hide wait on a stack of their own, so that a binding makes no cell.
// Bindings end in the reverse order of their start, whatever way a call ends, so the newest value
// saved is always that of the binding that ends.
LispStatus CVyLISPImpl::LIAF_setVarLokalEinz(tagnode* symbol, tagnode* value) {
  if (savedTop_ == savedEnd_) [[unlikely]] {
    if (const LispStatus grown = growSavedValues(); grown != LispStatus::Ok) {
      release(value);
      return grown;
    }
  }
  *savedTop_++ = {symbol, std::exchange(symbol->as.symbol.value, value)};
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::growSavedValues() {
  return guarded([this] {
    const std::size_t depth = bindingDepth();
    const std::size_t room = 2 * depth + 64;
    auto grown = std::make_unique_for_overwrite<SavedValue[]>(room);
    std::copy_n(savedValues_.get(), depth, grown.get());
    savedValues_ = std::move(grown);
    savedTop_ = savedValues_.get() + depth;
    savedEnd_ = savedValues_.get() + room;
    return LispStatus::Ok;
  });
}

bool CVyLISPImpl::boundSince(std::size_t depth, const tagnode* symbol) const {
  return std::ranges::find(savedValues_.get() + depth, savedTop_, symbol, &SavedValue::symbol) !=
         savedTop_;
}

void CVyLISPImpl::LIAF_resetVarLokalEinz(tagnode* symbol) {
  const SavedValue saved = *--savedTop_;
  assert(saved.symbol == symbol);
  setValue(symbol, saved.value);
}

void CVyLISPImpl::unbindDownTo(std::size_t depth) {
  const SavedValue* floor = savedValues_.get() + depth;
  while (savedTop_ > floor) LIAF_resetVarLokalEinz(savedTop_[-1].symbol);
}

LispStatus CVyLISPImpl::LIAF_setzeVariableEinz(tagnode* symbol, const tagnode* value) {
  // A number or short text takes the place of one that only the variable holds: a loop over such
  // elements then makes no cell for each.
  using enum Node_Type;
  tagnode* held = symbol->as.symbol.value;
  if (isType(value, INT, REAL, STR_SHORT) && isType(held, INT, REAL, STR_SHORT) &&
      held->refCount == 1 && !((value->flags | held->flags) & CellFlag::Payload)) {
    *held = *value;
    held->refCount = 1;
    held->cdr = nullptr;
    return LispStatus::Ok;
  }
  tagnode* copy;
  VY_TRY(value ? LISV_newNodeCopyTyp(&copy, value) : LISV_newNodeNIL(&copy));
  setValue(symbol, copy);
  return LispStatus::Ok;
}
