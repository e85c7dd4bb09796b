// Requests: from a text of the host to its printed value, its result or its failure.

#include "debugger/debugger.h"
#include "engine/owners.h"
#include "host/services.h"
#include "platform/os/stack.h"

void CVyLISPImpl::ExecuteLisp(const CVyString& text, OdSmartPtr<OdResBuf>& out, bool wantResult) {
  out = nullptr;
  (void)guarded([&] {
    const LispStatus status = guarded([&] {
      if (!isStarted()) return LispStatus::EnvironmentError;
      // A host may have no document at hand: the request still runs, and its value is shown
      // only where a drawing can format it.
      CVyDocument* document = api(*this).GetDocument();
      const DocumentHold hold(document);
      HostChain result(api(*this));
      VY_TRY(LILI_WorkQLispRBW(text, wantResult ? result.out() : nullptr));
      if (result && (!document || document->WantsLispResult()) &&
          api(*this).ResbufToOdResBuf(result, out) == HostCode::Ok) {
        if (CVyDatabase* database = api(*this).GetDatabase()) {
          const CVyString shown = database->GetUnitsFormatter()->FormatValue(*out);
          GetVySystemServices()->PrintMessage(shown.EncodeHTML(), nullptr);
        }
      }
      return LispStatus::Ok;
    });
    if (status != LispStatus::Ok) {
      out = OdResBuf::newRb(status == LispStatus::UserBreak ? GXA_CANCELLED : GXA_ERROR);
    } else if (!out) {
      out = OdResBuf::newRb(GXA_NO_RESULT);
    }
    return status;
  });
}

LispStatus CVyLISPImpl::LILI_WorkQLisp(WideView text) {
  HostChain unwanted(api(*this));
  return LILI_WorkQLispRBW(text, options & Option::ResultAsBuffer ? unwanted.out() : nullptr);
}

LispStatus CVyLISPImpl::LILI_WorkQLispRBW(WideView text, gxa_resbufW** result) {
  return workOn(text, result, tagEnvironment::Kind::Console);
}

LispStatus CVyLISPImpl::workOnWholeText(WideView text, gxa_resbufW** result) {
  return workOn(text, result, tagEnvironment::Kind::String);
}

LispStatus CVyLISPImpl::workOn(WideView text, gxa_resbufW** result, tagEnvironment::Kind input) {
  if (result) *result = nullptr;
  // A request that runs inside a program, from a callback, may take a break that is owed to that
  // program: it asks the host again at its next poll.
  const struct AskSoon {
    int& countdown;
    bool inside;
    ~AskSoon() {
      if (inside) countdown = 0;
    }
  } askSoon{breakCountdown_, activeCall_ != nullptr};
  return guarded([&] {
    if (!isStarted()) return LispStatus::EnvironmentError;
    const ScopedValue ownState(request_, {});
    const ScopedValue ownCalls(activeCall_, nullptr);

    CVyString line = text;
    if (const auto start = text.find_first_not_of(u" \t\n\v\r");  // the reader's blanks
        start != text.npos && text[start] == u'!') {
      line = u"(!DO_PRINT " + line.substr(start + 1) + u")";
    }
    VY_TRY(LIIO_PutPrompt({}, u"\nWorkQLisp Start: ", Flush::Later));
    const LispStatus status = LILI_Process(line, result, input);
    return status == LispStatus::Ok ? LILI_Say_Statistik(status, {})
                                    : reportFailure(status, result);
  });
}

LispStatus CVyLISPImpl::reportFailure(LispStatus status, gxa_resbufW** result) {
  backtrace_ = request_.failedCalls;
  const CVyString message = failureMessage(status);
  const tagnode* handler = findSymbol(u"*ERROR*");
  if (!handler || !isFunction(symbolValue(handler))) {
    (void)LILI_Say_Statistik(status, message);
    if (backtraceOnFailure) (void)BT_PrintCallStack(0);
    return status;
  }

  (void)LILI_Say_Statistik(status, {});
  const LispStatus handled = LILI_Process(u"(*ERROR* \"" + LIPA_DoSprite(message) + u"\")", result,
                                          tagEnvironment::Kind::Console);
  if (handled != LispStatus::Ok && handled != LispStatus::HandlerExit) {
    (void)LIIO_PutPrompt(u"*Cancel*");
  }
  forgetFailure();
  return firstFailure(handled, status);
}

LispStatus CVyLISPImpl::LILI_Process(WideView text, gxa_resbufW** result,
                                     tagEnvironment::Kind input) {
  if (text.size() + 1 >= kLineCapacity) return LispStatus::LineTooLong;
  const InputScope scope(*this, CVyString(text) + u'\n', input);
  Chain expression(*this), value(*this);
  const LispStatus status = guarded([&] {
    char16_t next;
    VY_TRY(LIPA_skipBlank(&next));
    while (next != 0) {
      VY_TRY(LIPA_parse(expression.out()));
      VY_TRY(LIPA_Calculate(expression, value.out()));
      VY_TRY(LIPA_skipBlank(&next));
    }
    if (value) VY_TRY(deliver(value, result));
    value.out();
    GetDAPDebugger().OnRequestEnd();
    return std::exchange(request_.releaseFailure, LispStatus::Ok);
  });

  if (status != LispStatus::Ok &&
      (diagnostics() & (Option::FirstFailureHistory | Option::FullHistory))) {
    (void)LIIO_PrintHist();
    if (expression) (void)LIIO_Print(expression, PrintForm::Quoted, nullptr, Flush::Later);
  }
  for (tagnode* entry : std::exchange(request_.history, {})) release(entry);
  return firstFailure(status, LIIO_PutPrompt({}));
}

LispStatus CVyLISPImpl::deliver(const tagnode* value, gxa_resbufW** result) {
  if (!result || *result) return LIIO_Print(value, PrintForm::Quoted, nullptr, Flush::Later);
  HostChain converted(api(*this));
  const LispStatus status = LIAF_convLispPar2Resbuf(value, converted);
  // A debug client only wants to see the value, also one that no buffer can hold, such as a symbol.
  if (status != LispStatus::Ok && CVyDAPDebugger::IsEvaluating()) return deliver(value, nullptr);
  VY_TRY(status);
  *result = converted.take();
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LILI_ProcessNext(tagnode** result) {
  if (stackIsLow()) return LispStatus::TooDeep;
  Chain expression(*this), value(*this);
  while (true) {
    VY_TRY(LIPA_Startparse(expression.out()));
    if (!expression) return value.finish(result);
    VY_TRY(LIPA_Calculate(expression, value.out()));
  }
}

LispStatus CVyLISPImpl::LIPA_Calculate(const tagnode* expression, tagnode** result) {
  if (echoLevel() > 0) {
    CVyString echo;
    VY_TRY(LIPA_Generate(expression, PrintForm::Quoted, echo));
    VY_TRY(LIIO_PutPrompt({}, echo));
  }
  return LISF_Calculate(expression->car, result);
}
