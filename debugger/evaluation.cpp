#include "debugger/evaluation.h"

#include "debugger/console_output.h"
#include "debugger/variables.h"
#include "host/app_loader.h"
#include "host/services.h"

namespace {

using When = CVyDAPDebugger::When;

CVyDebugOutput::Sink appendTo(CVyString& printed, bool consume) {
  return [&printed, consume](const CVyString& text) {
    printed += text;
    return consume;
  };
}

/// Not through `ExecuteLisp`, which would show the value on the host's command line.
CVyString evaluateList(const CVyString& expression) {
  CVyLISPImpl* engine = activeEngine();
  CVyDocument* document = engine ? api(*engine).GetDocument() : nullptr;
  if (!document) return u"nil";
  const DocumentHold hold(document);
  HostChain value(api(*engine));
  OdSmartPtr<OdResBuf> result;
  const LispStatus status = engine->LILI_WorkQLispRBW(expression, value.out());
  if (status != LispStatus::Ok) {
    result = OdResBuf::newRb(status == LispStatus::UserBreak ? GXA_CANCELLED : GXA_ERROR);
  } else if (!value || api(*engine).ResbufToOdResBuf(value, result) != HostCode::Ok) {
    result = OdResBuf::newRb(GXA_NO_RESULT);
  }
  CVyDatabase* database = api(*engine).GetDatabase();
  return database ? database->GetUnitsFormatter()->FormatValue(*result) : u"nil";
}

std::string valueOfVariable(const QString& name) {
  const auto variable = GetVariableValue(name);
  return variable ? variable->value : "nil";
}

LoadStatus statusOf(const std::optional<CVyAppLoadResult>& result) {
  switch (result ? result->GetKind() : CVyAppLoadResult::Kind::LoadError) {
    case CVyAppLoadResult::Kind::LoadError: return LoadStatus::LoadError;
    case CVyAppLoadResult::Kind::NotFound: return LoadStatus::NotFound;
    default: return LoadStatus::Loaded;
  }
}

}  // namespace

std::optional<std::string> Evaluate(const std::string& expression) {
  const QString typed = QString::fromStdString(expression).trimmed();
  if (!typed.startsWith('(') && !typed.startsWith('!') && typed.contains(' ')) return std::nullopt;

  return GetDAPDebugger().onMainThread(When::Always, [typed] {
    if (!typed.startsWith('(')) return '\n' + valueOfVariable(typed.mid(typed.startsWith('!')));
    CVyString printed;
    const CVyDebugOutput capture(appendTo(printed, true), true);
    const CVyString value = evaluateList(typed);
    return printed.utf8_str() + '\n' + value.utf8_str();
  });
}

LoadOutcome LoadLispFile(const std::string& path) {
  const auto load = [file = CVyString::fromUtf8(path)] {
    CVyString printed;
    const CVyDebugOutput capture(appendTo(printed, false), true);
    const auto result = GetVySystemServices()->GetAppLoader()->Load(ACTIVE_DOCUMENT(), file);
    return LoadOutcome{statusOf(result), printed.utf8_str()};
  };
  const auto outcome = GetDAPDebugger().onMainThread(When::NotStopped, load);
  return outcome.value_or(LoadOutcome{LoadStatus::Busy});
}
