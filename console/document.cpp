/*
 * Ties one drawing to its own engine, and serves that engine as kernel, evaluator and document.
 * Text to evaluate goes through `request`, which turns the engine's result into a code; `runLisp`
 * adds the editor's notifications and `load` builds on that. The object is reference counted and
 * deletes itself when `close` gives up the last reference.
 */
#include "console/document.h"

#include "console/api/api.h"
#include "console/host.h"
#include "platform/sdk/dxf.h"

// The function interface receives the document before `engine_` exists, so its constructor must
// not use the engine.
ConsoleDocument::ConsoleDocument(ConsoleHost& host, std::unique_ptr<ConsoleDatabase> database,
                                 CVyString path)
    : host_(host),
      database_(std::move(database)),
      path_(std::move(path)),
      api_(std::make_unique<ConsoleAPI>(*this)),
      engine_(CreateVyLISP(), DeleteVyLISP) {
  if (!engine_) throw std::bad_alloc();
}

// Defined here because the header only declares `ConsoleAPI`, and destroying `api_` needs the full
// type.
ConsoleDocument::~ConsoleDocument() = default;

void ConsoleDocument::replaceAPI(std::unique_ptr<ConsoleAPI> api) { api_ = std::move(api); }

CVyUserIO* ConsoleDocument::GetUserIO() { return &host_.userIO(); }

CVyAPI* ConsoleDocument::GetAPI() { return api_.get(); }

void ConsoleDocument::saveAs(const CVyString& path) {
  const CVyString file = QFileInfo(path.qt()).absoluteFilePath();
  const OdEditor& editor = *odedEditor();
  editor.notify(&OdEditorReactor::beginSave, database_.get(), file);
  editor.notify(&OdEditorReactor::beginDxfOut, database_.get());
  try {
    writeDxf(*database_, path);
  } catch (...) {
    editor.notify(&OdEditorReactor::abortDxfOut, database_.get());
    throw;
  }
  // Changed only after the write has succeeded, so a failed save leaves the old path, and before
  // the closing notifications, so that listeners find the new one.
  path_ = file;
  editor.notify(&OdEditorReactor::dxfOutComplete, database_.get());
  editor.notify(&OdEditorReactor::saveComplete, database_.get(), file);
}

void ConsoleDocument::startEngine() {
  engine_->SetKernelAndInit(this);
  // The engine turns "!x" into a call of this function, and leaves it to the host to define.
  evaluate(u"(defun !DO_PRINT (value) value) (princ)");
}

void ConsoleDocument::runStartup() {
  engine_->DoStartup();
  engine_->RunStartupRoutine();
}

// The count starts at 1, for the creator. The last call deletes the document, so the engine's
// status is kept in a local and no member may be touched afterwards.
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

HostCode ConsoleDocument::request(const CVyString& text) {
  OdSmartPtr<OdResBuf> result;
  engine_->ExecuteLisp(text, result, false);
  if (!result || result->restype() == GXA_ERROR) return HostCode::Error;
  return result->restype() == GXA_CANCELLED ? HostCode::Cancelled : HostCode::Ok;
}

HostCode ConsoleDocument::runLisp(const CVyString& text) {
  const DocumentHold hold(*this);
  // The editor hears only the first line of the text.
  odedEditor()->notify(&OdEditorReactor::lispWillStart, text.qt().section('\n', 0, 0));
  const HostCode code = request(text);
  if (code != HostCode::Ok) commands_.cancel();
  odedEditor()->notify(code == HostCode::Ok ? &OdEditorReactor::lispEnded
                                            : &OdEditorReactor::lispCancelled);
  return code;
}

void ConsoleDocument::EvaluateLisp(const CVyString& expression) {
  host_.runCallback(*this, expression);
}

bool ConsoleDocument::load(const CVyString& path) {
  // Backslashes are doubled first; the other order would double those added before quotes. `a\b"c`
  // becomes `a\\b\"c`.
  const QString quoted = path.qt().replace('\\', "\\\\").replace('"', "\\\"");
  return runLisp("(load \"" + quoted + "\") (princ)") == HostCode::Ok;
}

OdSmartPtr<OdRxModule> ConsoleDocument::LoadModule(const CVyString& path) {
  return odrxDynamicLinker()->loadModule(path);
}

int ConsoleDocument::RegisterCommand(const CVyString& name, CommandOrigin) {
  if (name.empty()) return 1;
  commands_.define(name);
  return 0;
}

int ConsoleDocument::UnregisterCommand(const CVyString& name) {
  commands_.undefine(name);
  return 0;
}

bool ConsoleDocument::SetCommandActive(const CVyString& name, bool active) {
  return commands_.setActive(name, active);
}

int ConsoleDocument::SetFunctionHelp(const CVyString& name, const CVyString& file,
                                     const CVyString& topic) {
  if (name.empty()) return 1;
  // Names differing only in case share an entry, and the latest call wins.
  functionHelp_[upperCased(name)] = {file, topic};
  return 0;
}
