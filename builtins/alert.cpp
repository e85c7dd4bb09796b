#include <QCoreApplication>

#include "builtins/builtin.h"
#include "debugger/debugger.h"
#include "host/user_io.h"

namespace {

CVyMessageBox::Icon iconNamed(const CVyString& name) {
  using enum CVyMessageBox::Icon;
  if (name == u"STOP") return Stop;
  if (name == u"QUESTION") return Question;
  if (name == u"EXCLAMATION") return Exclamation;
  return name == u"INFORMATION" ? Information : None;
}

/// Scripts that run unattended turn the boxes off.
bool boxesAreOff(CVyDocument& document) {
  constexpr int kNoAlertBoxes = 4;
  const OdSmartPtr<OdResBuf> variable = document.GetSysVar(u"QAFLAGS");
  const auto* flags = variable ? std::get_if<std::int32_t>(&variable->value()) : nullptr;
  return flags && (*flags & kNoAlertBoxes);
}

}  // namespace

LispStatus CLispImpl::f_alert(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto permission = enableOutput(*engine);
  if (CVyDAPDebugger::IsActive()) QCoreApplication::processEvents();
  const auto [message, title, icon] = unpack<3>(args);
  const CVyMessageBox box{iconNamed(upperCased(textOrNull(icon))), title ? text(title) : u"Alert",
                          text(message)};

  if (CVyDocument* active = ACTIVE_DOCUMENT(); active && boxesAreOff(*active)) {
    active->GetUserIO()->Alert(box.title + u":\n" + box.text);
    return answerNil(result, *engine);
  }
  // Boxes are shown over a document; a host with none at hand has nowhere to show one.
  CVyDocument* document = api(*engine).GetDocument();
  if (!document) return answerNil(result, *engine);
  return answer(result, *engine, document->GetUserIO()->Show(box));
}
