#include "console/host.h"

namespace {

class PostedLine final : public CVyTask {
 public:
  PostedLine(ConsoleHost& host, CVyDocument& document, CVyString line)
      : host_(host), document_(&document), line_(std::move(line)) {}

  void Run() override {
    if (host_.isOpen(document_)) document_->GetEvaluator()->EvaluateLisp(line_);
  }

 private:
  ConsoleHost& host_;
  CVyDocument* document_;
  CVyString line_;
};

}  // namespace

ConsoleHost::ConsoleHost(Terminal& terminal) : terminal_(terminal) {
  vySystemServices = this;
  GetLispFn([this](CVyDocument* document) { return GetLisp(document); });
  InitVLR();
}

ConsoleHost::~ConsoleHost() {
  odedEditor()->notify(&OdEditorReactor::quitWillStart);
  closeAll();
  UninitVLR();
  ExitVyLISP();
  GetLispFn(nullptr);
  vySystemServices = nullptr;
}

ConsoleDocument& ConsoleHost::newDocument() {
  ConsoleDocument& document = *documents_.emplace_back(new ConsoleDocument(*this));
  document.startEngine();
  reactors_.notify(&CVyDocumentManagerReactor::DocumentCreated, &document);
  reactors_.notify(&CVyDocumentManagerReactor::DatabaseAttached, &document);
  activate(document);
  document.runStartup();
  return document;
}

void ConsoleHost::activate(ConsoleDocument& document) {
  if (active_ == &document) return;
  if (active_) reactors_.notify(&CVyDocumentManagerReactor::DocumentToBeDeactivated, active_);
  reactors_.notify(&CVyDocumentManagerReactor::DocumentToBeActivated, &document);
  active_ = &document;
  reactors_.notify(&CVyDocumentManagerReactor::DocumentBecameCurrent, &document);
  reactors_.notify(&CVyDocumentManagerReactor::DocumentActivated, &document);
}

bool ConsoleHost::close(ConsoleDocument& document) {
  reactors_.notify(&CVyDocumentManagerReactor::DocumentToBeDestroyed, &document);
  std::erase(documents_, &document);
  if (active_ == &document) active_ = nullptr;
  const bool stored = document.close();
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

void ConsoleHost::PrintMessage(const CVyString& html, CVyDocument*) {
  terminal_.write(html.DecodeHTML());
}

void ConsoleHost::ShowMessage(const CVyString& text) {
  terminal_.endLine();
  terminal_.write(text + u'\n');
}

CVyString ConsoleHost::FindFile(const CVyString& name, CVyDatabase*) {
  for (const CVyString& folder : settings_.GetSearchFolders()) {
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
