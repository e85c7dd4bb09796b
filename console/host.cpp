/*
 * Keeps the open documents and the state they share, and gives the engines their services: output,
 * breaks, file search and posted tasks. Both ways to get a document end in addDocument, which
 * starts its engine, announces it and activates it; close takes it out of the lists again and
 * activates another. Work that comes from other threads is queued by PostTask and done by
 * runTasks. The constructor publishes the host through global pointers, and the destructor clears
 * them after the documents are closed.
 */
#include "console/host.h"

#include <QScopedValueRollback>
#include <thread>

#include "platform/sdk/dxf.h"

namespace {

class PostedLine final : public CVyTask {
 public:
  PostedLine(ConsoleHost& host, CVyDocument& document, CVyString line)
      : host_(host), document_(&document), line_(std::move(line)) {}

  void Run() override {
    // The document may have been closed since the line was posted. isOpen only compares addresses,
    // so the pointer is not followed until it is known to be in the list.
    if (host_.isOpen(document_)) document_->GetEvaluator()->EvaluateLisp(line_);
  }

 private:
  ConsoleHost& host_;
  CVyDocument* document_;
  CVyString line_;
};

class PostedMessage final : public CVyTask {
 public:
  PostedMessage(ConsoleHost& host, CVyString text) : host_(host), text_(std::move(text)) {}
  void Run() override { host_.ShowMessage(text_); }

 private:
  ConsoleHost& host_;
  CVyString text_;
};

// Atomic because Qt may call the message handler on any thread. Null means that there is no host
// to tell.
std::atomic<ConsoleHost*> messageHost;
std::thread::id mainThread;

/// What Qt has to say is the console's to tell, like its other messages: the user's stderr is for
/// the programs that the console runs. Debugging chatter is for those who build the console.
void tellQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  ConsoleHost* host = messageHost;
  if (!host || type == QtDebugMsg || type == QtInfoMsg) return;
  // Qt aborts the program once the handler returns from a fatal message, so that one is shown at
  // once from whatever thread: a posted task would never get its turn.
  if (std::this_thread::get_id() == mainThread || type == QtFatalMsg) {
    host->ShowMessage(text);
  } else {
    host->PostTask(std::make_unique<PostedMessage>(*host, text));
  }
}

}  // namespace

ConsoleHost::ConsoleHost(Terminal& terminal) : terminal_(terminal) {
  vySystemServices = this;
  messageHost = this;
  // Both globals must be set before the handler is installed on the next line, since messages can
  // arrive from then on.
  mainThread = std::this_thread::get_id();
  formerMessageHandler_ = qInstallMessageHandler(tellQtMessage);
  // The function captures this host, so the destructor has to replace it before the host is gone.
  GetLispFn([this](CVyDocument* document) { return GetLisp(document); });
  InitVLR();
  GetUnknownCommandRecorder();  // which starts it
}

ConsoleHost::~ConsoleHost() {
  odedEditor()->notify(&OdEditorReactor::quitWillStart);
  // Closing notifies reactors and closes engines, so it comes while the globals and the Lisp
  // function are still in place. After an earlier closeAll the list is empty and this does
  // nothing.
  closeAll();
  UninitVLR();
  ExitVyLISP();
  GetLispFn(nullptr);
  qInstallMessageHandler(formerMessageHandler_);
  messageHost = nullptr;
  vySystemServices = nullptr;
}

ConsoleDocument& ConsoleHost::newDocument() {
  auto database = std::make_unique<ConsoleDatabase>();
  odedEditor()->notify(&OdEditorReactor::databaseConstructed, database.get());
  return addDocument(std::move(database), {});
}

ConsoleDocument& ConsoleHost::openDocument(const CVyString& path) {
  // The reactors and the document get an absolute path, which keeps its meaning if the working
  // directory changes.
  const CVyString file = QFileInfo(path.qt()).absoluteFilePath();
  const OdEditor& editor = *odedEditor();
  auto database = std::make_unique<ConsoleDatabase>();
  editor.notify(&OdEditorReactor::beginDwgOpen, file);
  editor.notify(&OdEditorReactor::databaseConstructed, database.get());
  editor.notify(&OdEditorReactor::beginDxfIn, database.get());
  try {
    readDxf(*database, path);
  } catch (...) {
    // Reactors have already heard of this database, so they are told that it goes while it still
    // exists: the unique_ptr frees it as the exception leaves.
    editor.notify(&OdEditorReactor::abortDxfIn, database.get());
    editor.notify(&OdEditorReactor::databaseToBeDestroyed, database.get());
    throw;
  }
  editor.notify(&OdEditorReactor::dxfInComplete, database.get());
  editor.notify(&OdEditorReactor::dwgFileOpened, database.get(), file);
  editor.notify(&OdEditorReactor::endDwgOpen, file);
  return addDocument(std::move(database), file);
}

ConsoleDocument& ConsoleHost::addDocument(std::unique_ptr<ConsoleDatabase> database,
                                          const CVyString& path) {
  // The reference is to the document itself and not to its slot in the vector, so it stays good
  // when startup code opens more documents and the vector grows.
  ConsoleDocument& document =
      *documents_.emplace_back(new ConsoleDocument(*this, std::move(database), path));
  document.startEngine();
  reactors_.notify(&CVyDocumentManagerReactor::DocumentCreated, &document);
  reactors_.notify(&CVyDocumentManagerReactor::DatabaseAttached, &document);
  activate(document);
  // Startup comes last, so that its code finds the document listed, announced and active.
  document.runStartup();
  return document;
}

void ConsoleHost::activate(ConsoleDocument& document) {
  if (active_ == &document) return;
  // The first two notices go out while active_ still has its former value, the last two after the
  // switch. Going from A to B, a reactor that asks for the active document gets A twice and then B
  // twice.
  if (active_) reactors_.notify(&CVyDocumentManagerReactor::DocumentToBeDeactivated, active_);
  reactors_.notify(&CVyDocumentManagerReactor::DocumentToBeActivated, &document);
  active_ = &document;
  reactors_.notify(&CVyDocumentManagerReactor::DocumentBecameCurrent, &document);
  reactors_.notify(&CVyDocumentManagerReactor::DocumentActivated, &document);
}

bool ConsoleHost::close(ConsoleDocument& document) {
  document.commands().cancel();
  odedEditor()->notify(&OdEditorReactor::beginClose, &document.database());
  reactors_.notify(&CVyDocumentManagerReactor::DocumentToBeDestroyed, &document);
  odedEditor()->notify(&OdEditorReactor::databaseToBeDestroyed, &document.database());
  // Once it is off the list, isOpen answers false, and lines still queued for this document are
  // dropped.
  std::erase(documents_, &document);
  toClose_.erase(&document);
  // Cleared before the next activate, which would otherwise send a deactivation notice for a
  // document that is already closed.
  if (active_ == &document) active_ = nullptr;
  const bool stored = document.close();
  // The last in the list takes over. With A, B and C open and C active, closing C activates B,
  // while closing A leaves C active.
  if (!active_ && !documents_.empty()) activate(*documents_.back());
  return stored;
}

bool ConsoleHost::closeAll() {
  bool stored = true;
  while (!documents_.empty()) stored &= close(*documents_.front());
  return stored;
}

void ConsoleHost::detachDatabase(ConsoleDocument& document) {
  reactors_.notify(&CVyDocumentManagerReactor::DatabaseDetached, &document);
}

void ConsoleHost::PostLispExpression(CVyDocument* document, const CVyString& line) {
  PostTask(std::make_unique<PostedLine>(*this, *document, line));
}

bool ConsoleHost::endRequest() {
  // The program that was owed the break has ended with the request, so the next request must not
  // be stopped by it.
  breakOwed_ = false;
  bool stored = true;
  while (!toClose_.empty()) stored &= close(**toClose_.begin());
  // Leaves a document to be active for the next request.
  if (documents_.empty()) newDocument();
  return stored;
}

void ConsoleHost::runCallback(ConsoleDocument& document, const CVyString& text) {
  // The former value comes back at the end, so a callback inside a callback does not end the outer
  // one's state.
  const QScopedValueRollback inCallback(inCallback_, true);
  // While a break is owed, further callbacks are skipped, so that the program around them gets to
  // see it.
  if (!breakOwed_ && !document.evaluate(text)) terminal_.endLine();
}

bool ConsoleHost::IsUserBreak() {
  const bool wanted = breakOwed_ || terminal_.takeBreak();
  // A break seen in a callback is reported twice. The first call, inside, sets breakOwed_; the
  // next one, outside, answers true without asking the terminal and clears it.
  breakOwed_ = wanted && inCallback_;
  return wanted;
}

void ConsoleHost::PrintMessage(const CVyString& html, CVyDocument*) {
  terminal_.write(html.DecodeHTML());
}

void ConsoleHost::ShowMessage(const CVyString& text) {
  terminal_.endLine();
  terminal_.write(text + u'\n');
}

CVyString ConsoleHost::FindFile(const CVyString& name, CVyDatabase*) {
  for (const CVyString& folder : settings_.GetSearchFolders()) {
    // Folders are tried in their order and the first match wins. QFileInfo disregards the folder
    // when the name is an absolute path.
    const QFileInfo file(QDir(folder.qt()), name.qt());
    if (file.exists() && !file.isDir()) return file.absoluteFilePath();
  }
  return {};
}

CVyLISP* ConsoleHost::GetLisp(CVyDocument* document) {
  return document ? &static_cast<ConsoleDocument*>(document)->engine() : nullptr;
}

void ConsoleHost::PostTask(std::unique_ptr<CVyTask> task) {
  const std::lock_guard lock(tasksMutex_);
  tasks_.push_back(std::move(task));
  terminal_.wake();
}

void ConsoleHost::runTasks() {
  std::unique_lock lock(tasksMutex_);
  // The whole batch is taken out under the lock and run without it, because a task may call
  // PostTask, which locks the same mutex. What is posted meanwhile waits for the next call.
  const auto tasks = std::exchange(tasks_, {});
  lock.unlock();
  for (const auto& task : tasks) {
    task->Run();
    terminal_.endLine();
  }
}

CVyDocument* ConsoleHost::GetDocument(int index) {
  return index >= 0 && index < GetDocumentCount() ? documents_[index] : nullptr;
}
