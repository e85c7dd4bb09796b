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

/// Without a trace of the failure in the engine, which may be stopped in the middle of another.
std::string readerMessage(LispStatus status) {
  return CVyLISPImpl::tr(statusText(status)).toStdString();
}

/// Reads a text as a request would, only without evaluating what it read.
LispStatus readWhole(CVyLISPImpl& engine, const CVyString& text) {
  const InputScope input(engine, text + u'\n');
  Chain expression(engine);
  char16_t next;
  VY_TRY(engine.LIPA_skipBlank(&next));
  while (next != 0) {
    VY_TRY(engine.LIPA_parse(expression.out()));
    VY_TRY(engine.LIPA_skipBlank(&next));
  }
  return LispStatus::Ok;
}

/// Not through `ExecuteLisp`, which would show the value on the host's command line.
Evaluation evaluateList(const CVyString& expression) {
  CVyLISPImpl* engine = activeEngine();
  CVyDocument* document = engine ? api(*engine).GetDocument() : nullptr;
  if (!document) return {"\nnil"};
  // So that nothing of a text that cannot be read runs.
  if (const LispStatus status = readWhole(*engine, expression); status != LispStatus::Ok) {
    return Evaluation{.result = readerMessage(status), .unreadable = true};
  }

  const DocumentHold hold(document);
  CVyString printed;
  const CVyDebugOutput capture(appendTo(printed, true), true);
  HostChain value(api(*engine));
  OdSmartPtr<OdResBuf> result;
  const LispStatus status = engine->workOnWholeText(expression, value.out());
  if (status != LispStatus::Ok) {
    result = OdResBuf::newRb(status == LispStatus::UserBreak ? GXA_CANCELLED : GXA_ERROR);
  } else if (!value || api(*engine).ResbufToOdResBuf(value, result) != HostCode::Ok) {
    result = OdResBuf::newRb(GXA_NO_RESULT);
  }
  CVyDatabase* database = api(*engine).GetDatabase();
  const CVyString shown = database ? database->GetUnitsFormatter()->FormatValue(*result) : u"nil";
  return {printed.utf8_str() + '\n' + shown.utf8_str()};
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

std::optional<Evaluation> Evaluate(const std::string& expression) {
  const QString typed = QString::fromStdString(expression).trimmed();
  if (!typed.startsWith('(') && !typed.startsWith('!') && typed.contains(' ')) return std::nullopt;

  return GetDAPDebugger().onMainThread(When::Always, [typed] {
    if (typed.startsWith('(')) return evaluateList(typed);
    return Evaluation{'\n' + valueOfVariable(typed.mid(typed.startsWith('!')))};
  });
}

std::optional<Evaluation> LookUp(const std::string& name) {
  CVyLISPImpl* engine = activeEngine();
  if (!engine) return std::nullopt;
  // Which names no variable, but may be meant as an expression. Names are not read, which would
  // make a symbol of each.
  const QString text = QString::fromStdString(name);
  if (text.trimmed().startsWith('(')) {
    if (const LispStatus status = readWhole(*engine, CVyString(text)); status != LispStatus::Ok) {
      return Evaluation{.result = readerMessage(status), .unreadable = true};
    }
  }
  const auto variable = GetVariableValue(text);
  if (!variable) return std::nullopt;
  return Evaluation{variable->value, variable->type};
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
