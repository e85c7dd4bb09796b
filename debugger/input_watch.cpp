#include "debugger/input_watch.h"

#include "debugger/debugger.h"

void CVyInputWatch::Attach() {
  document_ = ACTIVE_DOCUMENT();
  if (document_) document_->GetCommandContext()->AddInputContextReactor(this);
}

void CVyInputWatch::Detach() {
  CVyDocumentManager& documents = *GetVySystemServices()->GetDocumentManager();
  for (int i = 0; i < documents.GetDocumentCount(); ++i) {
    if (documents.GetDocument(i) != document_) continue;
    document_->GetCommandContext()->RemoveInputContextReactor(this);
  }
  document_ = nullptr;
}

void CVyInputWatch::OnBeginInput(InputRequest) {
  CVyMainFrame* window = GetVySystemServices()->GetMainFrame();
  if (window && !GetDAPDebugger().GetStackFrames().empty()) window->MaximizeAndRaise();
}
