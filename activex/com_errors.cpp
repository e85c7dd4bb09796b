// The texts of failed automation calls.

#include "activex/bridge.h"

CVyString comErrorText(const EXCEPINFO& exception) {
  if (exception.scode == E_NOTIMPL) return CVyLISPImpl::tr("Error: Not implemented.");
  // invokeMember takes the empty text as its cue to use the text of the HRESULT instead.
  if (exception.bstrDescription.empty()) return {};
  return CVyLISPImpl::tr("Error %1: %2.")
      .arg(exception.bstrSource.qt(), exception.bstrDescription.qt());
}

CVyString comErrorText(HRESULT result) {
  if (result == E_NOTIMPL) return CVyLISPImpl::tr("Not implemented.");
  return CVyLISPImpl::tr("Error: %1.").arg(systemMessage(result).qt());
}

CVyString comErrorText(HRESULT result, WideView member) {
  return CVyLISPImpl::tr("Error %1: %2.").arg(systemMessage(result).qt(), toQString(member));
}

LispStatus LISV_PrintErrorMessage(CVyLISPImpl& engine, CVyString text) {
  // Stored before it is printed, so a failing console cannot lose the text. The quotes belong to
  // the console line alone; lastComError stays without them.
  engine.lastComError = std::move(text);
  return display(engine, u'"' + engine.lastComError + u'"');
}
