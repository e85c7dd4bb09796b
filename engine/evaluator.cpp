// The evaluator: forms, calls and dynamic binding.

#include "builtins/unknown_names.h"
#include "compiled/compiled.h"
#include "debugger/debugger.h"
#include "engine/owners.h"
#include "platform/os/stack.h"

namespace {

using enum Node_Type;

const tagnode* symbolOf(const tagnode* head) { return isSymbol(head) ? head->car : nullptr; }

[[gnu::cold]] LispStatus undefinedFunction(const tagnode* symbol) {
  if (auto* recorder = GetUnknownCommandRecorder())
    recorder->UnknownLISPFunction(symbolName(symbol));
  return LispStatus::NoFunction;
}

/// Tells a function value from a call that computes one: `((x) x)` from `((f 1) 2)`.
bool isLambdaList(const tagnode* list) {
  return isUserFunction(list) && list->car->cdr &&
         std::ranges::all_of(elements(list->car), isSymbol);
}

/// The argument positions from `first` to `last`, counted from 1, are evaluated.
struct EvaluatedPositions {
  int first, last;
};

constexpr EvaluatedPositions evaluatedPositions(BuiltinKind kind) {
  switch (kind) {
    case BuiltinKind::All:
    case BuiltinKind::Automation:
    case BuiltinKind::AddOn:
    case BuiltinKind::Drx: return {1, INT32_MAX};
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
      : engine_(engine), first_(firstElement(parameters)), end_(first_), marker_(localsMarker) {}
  ParameterBindings(const ParameterBindings&) = delete;

  ~ParameterBindings() {
    for (const tagnode* name = first_; name != end_; name = name->cdr) {
      if (name->car != marker_) engine_.LIAF_resetVarLokalEinz(name->car);
    }
  }

  /// A missing argument is nil, a surplus one is ignored, and the locals start unbound.
  LispStatus bind(const tagnode* argument) {
    for (bool isLocal = false; end_;) {
      if (!isSymbol(end_)) return LispStatus::InvalidParameter;
      tagnode* symbol = end_->car;
      isLocal |= symbol == marker_;
      if (symbol != marker_) VY_TRY(engine_.LIAF_setVarLokalEinz(symbol));
      end_ = end_->cdr;
      if (isLocal) continue;
      VY_TRY(engine_.LIAF_setzeVariableEinz(symbol, argument));
      if (argument) argument = argument->cdr;
    }
    return LispStatus::Ok;
  }

 private:
  CVyLISPImpl& engine_;
  const tagnode* first_;
  const tagnode* end_;  // the first name that is not bound yet
  const tagnode* marker_;
};

/// Applies a call while a debugger listens.
[[gnu::noinline]] LispStatus calculateWatched(CVyLISPImpl& engine, const tagnode* head,
                                              tagnode** result) {
  CVyDAPDebugger& debugger = GetDAPDebugger();
  debugger.OnEvalList(engine, head);
  const LispStatus status = engine.LISF_Calculate(head, result);
  if (!CVyDAPDebugger::IsActive()) return status;
  status == LispStatus::Ok ? debugger.OnValue(engine, *result) : debugger.OnError(status);
  return status;
}

}  // namespace

LispStatus CVyLISPImpl::LISF_CalculateSingle(const tagnode* form, tagnode** result) {
  if (!form) return LispStatus::EmptyNode;
  switch (form->type) {
    case VAR:
      if (const tagnode* value = symbolValue(form->car)) return LISV_newNodeCopyTyp(result, value);
      // Menu macros write a cancel as the bare word.
      if (symbolName(form->car) == u"^C") return LISV_newNodeWString(result, u"^C");
      return LISV_newNodeNIL(result);
    case LIST:
      if (!form->car) return LISV_newNodeNIL(result);
      if (CVyDAPDebugger::IsActive()) return calculateWatched(*this, form->car, result);
      return LISF_Calculate(form->car, result);
    case Node_Type::FILE:
    case SUBR_F:
    case SUBR_V:
    case EXSUBR:
    case DRXSUBR:
    case DIALOG:
    case VLERROR:
    case FASFUNC: return LispStatus::InvalidParameter;
    default: return LISV_newNodeCopyTyp(result, form);
  }
}

LispStatus CVyLISPImpl::LISF_Calculate(const tagnode* head, tagnode** result) {
  *result = nullptr;
  if (stackIsLow()) return LispStatus::TooDeep;
  VY_TRY(pollUserBreak());
  if (!head) return LispStatus::EmptyNodePointer;
  if ((diagnostics() & Option::TraceCalls) && LIIO_PrintTrace(head) != LispStatus::Ok) {
    return LispStatus::TraceFailed;
  }

  Chain function(*this), arguments(*this);
  LispStatus status = LISF_CalculateKomm(head, function.out());
  if (status == LispStatus::Ok) status = dispatch(head, function, arguments.out(), result);
  if (status != LispStatus::Ok) [[unlikely]] {
    LISV_clear_Result(result);
    (void)LIAF_setHist(head, arguments, Option::FirstFailureHistory | Option::FullHistory);
  }
  return status;
}

LispStatus CVyLISPImpl::LISF_CalculateKomm(const tagnode* head, tagnode** function) {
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
  if (head->type == LIST && !isLambdaList(head)) return LISF_Calculate(head->car, function);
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
  return callUserFunction(head, function, *arguments, result);
}

LispStatus CVyLISPImpl::evaluateArguments(const tagnode* forms, tagnode** arguments) {
  for (; forms; forms = forms->cdr, arguments = &(*arguments)->cdr) {
    VY_TRY(LISF_CalculateSingle(forms, arguments));
  }
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::collectArguments(const tagFNCINFO& record, tagnode* forms,
                                         tagnode** arguments) {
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
  if (options & Option::FullHistory) VY_TRY(LIAF_setHist(head, arguments, Option::FullHistory));
  const CallScope call(*this, symbolOf(head), function);
  VY_TRY(call.end(guarded([&] { return function->as.record->function(result, arguments, this); })));
  return *result ? LispStatus::Ok : LISV_newNodeNIL(result);
}

LispStatus CVyLISPImpl::callUserFunction(const tagnode* head, const tagnode* function,
                                         tagnode* arguments, tagnode** result) {
  const tagnode* parameters = function->car;
  ParameterBindings bindings(*this, parameters, localsMarker_);
  VY_TRY(bindings.bind(arguments));

  const bool traced = !tracedSymbols.empty() && LIAF_startTrace(symbolOf(head), arguments);
  const DebugFrame frame(*this, head, parameters);
  const CallScope call(*this, symbolOf(head), function);
  const LispStatus status = call.end(LISF_CalcDefunFunction(parameters->cdr, result));
  if (traced) LIAF_endTrace(*result);
  return status;
}

LispStatus CVyLISPImpl::LISF_CalcDefunFunction(const tagnode* body, tagnode** result) {
  Chain value(*this);
  for (const tagnode* form = body; form; form = form->cdr) {
    if (CVyDAPDebugger::IsActive()) GetDAPDebugger().OnBeforeForm(form);
    VY_TRY(LISF_CalculateSingle(form, value.out()));
  }
  return value.finish(result);
}

LispStatus CVyLISPImpl::apply(const tagnode* function, std::span<const tagnode* const> arguments,
                              tagnode** result) {
  ListBuilder call(*this);
  VY_TRY(call.appendCopy(function));
  for (const tagnode* argument : arguments)
    VY_TRY(LISV_newNodeCopyElementQut(call.next(), argument));
  return LISF_Calculate(call.first(), result);
}

// A symbol keeps the values that its bindings hide in its car, newest first.
LispStatus CVyLISPImpl::LIAF_setVarLokalEinz(tagnode* symbol) {
  tagnode* saved;
  VY_TRY(LISV_getNode(&saved, VAR));
  saved->car = std::exchange(symbol->as.symbol.value, nullptr);
  saved->cdr = std::exchange(symbol->car, saved);
  return LispStatus::Ok;
}

void CVyLISPImpl::LIAF_resetVarLokalEinz(tagnode* symbol) {
  tagnode* saved = std::exchange(symbol->car, symbol->car->cdr);
  tagnode* value = saved->car;
  LISV_freeNode(saved);
  setValue(symbol, value);
}

LispStatus CVyLISPImpl::LIAF_setzeVariableEinz(tagnode* symbol, const tagnode* value) {
  tagnode* copy;
  VY_TRY(value ? LISV_newNodeCopyTyp(&copy, value) : LISV_newNodeNIL(&copy));
  setValue(symbol, copy);
  return LispStatus::Ok;
}
