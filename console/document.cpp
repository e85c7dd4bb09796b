#include "console/document.h"

#include "console/api/api.h"
#include "console/host.h"

ConsoleDocument::ConsoleDocument(ConsoleHost& host)
    : host_(host),
      api_(std::make_unique<ConsoleAPI>(*this)),
      engine_(CreateVyLISP(), DeleteVyLISP) {
  if (!engine_) throw std::bad_alloc();
}

ConsoleDocument::~ConsoleDocument() = default;

void ConsoleDocument::replaceAPI(std::unique_ptr<ConsoleAPI> api) { api_ = std::move(api); }

CVyAPI* ConsoleDocument::GetAPI() { return api_.get(); }

void ConsoleDocument::startEngine() {
  engine_->SetKernelAndInit(this);
  // The engine turns "!x" into a call of this function, and leaves it to the host to define.
  evaluate(u"(defun !DO_PRINT (value) value) (princ)");
}

void ConsoleDocument::runStartup() {
  engine_->DoStartup();
  engine_->RunStartupRoutine();
}

bool ConsoleDocument::close() {
  if (references_ > 1) {
    --references_;
    return true;
  }
  host_.detachDatabase(*this);
  const bool clean = engine_->UninitializeLisp() == LispStatus::Ok;
  delete this;
  return clean;
}

bool ConsoleDocument::evaluate(const CVyString& text) {
  OdSmartPtr<OdResBuf> result;
  engine_->ExecuteLisp(text, result, false);
  return result && result->restype() != GXA_ERROR && result->restype() != GXA_CANCELLED;
}

bool ConsoleDocument::load(const CVyString& path) {
  return evaluate("(load \"" + path.qt().replace('\\', "\\\\").replace('"', "\\\"") +
                  "\") (princ)");
}

OdSmartPtr<OdRxModule> ConsoleDocument::LoadModule(const CVyString& path) {
  return odrxDynamicLinker()->loadModule(path);
}

int ConsoleDocument::RegisterCommand(const CVyString& name, CommandOrigin) {
  if (name.empty()) return 1;
  lispCommands_.insert(name);
  return 0;
}

int ConsoleDocument::UnregisterCommand(const CVyString& name) {
  lispCommands_.erase(name);
  return 0;
}
