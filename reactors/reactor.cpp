#include "reactors/reactor.h"

#include "engine/engine.h"
#include "engine/number_syntax.h"
#include "engine/owners.h"
#include "host/services.h"
#include "reactors/manager.h"
#include "reactors/persistence.h"

namespace {

std::uint64_t reactorCount = 0;

bool isAboutLisp(int event) {
  return event == Event::LispWillStart || event == Event::LispEnded ||
         event == Event::LispCancelled;
}

/// Whether a reaction may call what the name holds in the document's engine: a function that is
/// given the values of its arguments. A special form would run the event's arguments as a program,
/// and the name may come from a drawing.
bool isCallable(CVyDocument& document, WideView name) {
  const auto* engine = static_cast<const CVyLISPImpl*>(GetLisp(&document));
  CVyString symbolName(name);  // as the reader spells it: only ASCII letters change case
  for (char16_t& c : symbolName) c = c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c;
  const tagnode* symbol = engine ? engine->findSymbol(symbolName) : nullptr;
  const tagnode* value = symbol ? symbolValue(symbol) : nullptr;
  return isBuiltin(value) ? evaluatesAll(value->as.record->kind) : isFunction(value);
}

void evaluateCallback(CVyDocument& document, const CVyString& expression) {
  CVySystemServices& services = *GetVySystemServices();
  if (services.GetActiveVyExecutionContext()->IsLispActive()) {
    const auto permission = services.GetLispHelper()->EnableLisp(&document);
    document.GetEvaluator()->EvaluateLisp(expression);
  } else {
    services.PostLispExpression(&document, CVyString(expression + u'\n'));
  }
}

}  // namespace

bool isFunctionName(WideView name) {
  const auto endsToken = [](char16_t c) {
    return c <= u' ' || WideView(u"\"'();").find(c) != WideView::npos;
  };
  return !name.empty() && name[0] != u'.' && std::ranges::none_of(name, endsToken) &&
         !equalsIgnoringCase(name, u"nil") && !LIIS_isVorzGZahl(name) && !LIIS_isVorzZahl(name);
}

CVyVLReactor::CVyVLReactor(CVyVLRManager& manager, int type)
    : manager_(manager), id_(ReactorId(++reactorCount)), type_(type) {}

bool CVyVLReactor::IsSupported(int event) const {
  return std::ranges::binary_search(GetSupportedEventsOfType(type_), event);
}

void CVyVLReactor::SetReaction(int event, WideView function) {
  if (!IsSupported(event) || !isFunctionName(function)) return;
  reactions_[event] = function;
  ApplyState();
}

void CVyVLReactor::SetData(ReactorData data) {
  data_ = std::move(data);
  ApplyState();
}

void CVyVLReactor::SetAdded(bool added) {
  added_ = added;
  ApplyState();
}

void CVyVLReactor::SetAllDocuments(bool allDocuments) {
  allDocuments_ = allDocuments;
  ApplyState();
}

void CVyVLReactor::SetPersistent(bool persistent) {
  if (std::exchange(persistent_, persistent) != persistent) ApplyState(true);
}

void CVyVLReactor::SetAttached(bool attach) {
  if (attach != attached_ && listen(attach)) attached_ = attach;
}

void CVyVLReactor::ApplyState(bool forceSave) {
  SetAttached(added_ && !reactions_.empty());
  if (persistent_ || forceSave) SaveManagerReactors(manager_);
}

QString CVyVLReactor::GetCallbackTemplate() const {
  return "(%1 (vlr-current-reactor) (vlr-current-parameters))(princ)";
}

void CVyVLReactor::Fire(int event, ParameterChain parameters) {
  if (!allDocuments_ && &manager_.GetDocument() != ACTIVE_DOCUMENT()) return;
  // The record of the reactors is their own bookkeeping, and no change of a program's.
  if (manager_.recordUse == CVyVLRManager::RecordUse::Writing) return;
  // A callback is LISP that starts and ends too.
  if (isAboutLisp(event) && manager_.GetCurrentReactor()) return;
  const auto reaction = reactions_.find(event);
  if (reaction == reactions_.end()) return;

  const CVyVLRManager::Reaction running(manager_, *this);
  if (!running.mayRun()) return;
  // Checked here, as the call is made, since the symbol may change meanwhile.
  if (!isCallable(manager_.GetDocument(), reaction->second)) {
    manager_.reportFailure(LispStatus::NoFunction);
    return;
  }
  const ScopedValue ownEvent(currentEvent_, event);
  const ScopedValue ownParameters(currentParameters_, std::move(parameters));
  evaluateCallback(manager_.GetDocument(), GetCallbackTemplate().arg(reaction->second.qt()));
}
