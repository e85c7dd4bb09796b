#pragma once

#include <mutex>
#include <vector>

#include "console/api/workspace.h"
#include "console/applications.h"
#include "console/automation/object_model.h"
#include "console/document.h"
#include "console/settings.h"
#include "console/statistics.h"
#include "console/terminal.h"
#include "console/user_io.h"
#include "host/services.h"
#include "platform/sdk/reactor_list.h"

/// The console as a host: its services and its documents. There is one at a time.
class ConsoleHost final : public CVySystemServices,
                          public CVyAPIHelper,
                          public CVyDocumentManager,
                          public CVyExecutionContext,
                          public CVyLispHelper {
 public:
  explicit ConsoleHost(Terminal& terminal);
  ConsoleHost(const ConsoleHost&) = delete;
  ~ConsoleHost();

  Terminal& terminal() { return terminal_; }
  ConsoleUserIO& userIO() { return userIO_; }
  ConsoleSettings& settings() { return settings_; }
  ConsoleApplications& applications() { return applications_; }
  ConsoleToolbars& toolbars() { return toolbars_; }

  /// Adds a document with an empty drawing and its own engine, and makes it the active one.
  ConsoleDocument& newDocument();
  /// The same with the drawing of a file. Throws `OdError`, and adds nothing, when it cannot be
  /// read.
  ConsoleDocument& openDocument(const CVyString& path);
  void activate(ConsoleDocument& document);
  /// False when the engine could not store what its open files were given.
  bool close(ConsoleDocument& document);
  bool closeAll();
  /// For a closed document to call once nothing holds it: until then programs may run in it.
  void detachDatabase(ConsoleDocument& document);
  bool isOpen(const CVyDocument* document) const {
    return std::ranges::count(documents_, document);
  }
  /// For a command, which may be running inside the document's own engine: these take effect when
  /// the user's request has ended.
  void closeLater(ConsoleDocument& document) {
    if (isOpen(&document)) toClose_.insert(&document);
  }
  void quitLater() { quitting_ = true; }
  /// Closes those documents, and adds an empty one when none is left. Answers as `close` does.
  bool endRequest();
  bool isQuitting() const { return quitting_; }
  /// Null only when no document is open.
  ConsoleDocument* activeDocument() { return active_; }
  /// Evaluates a text inside whatever is running. A break that stops it stops that as well.
  void runCallback(ConsoleDocument& document, const CVyString& text);
  /// Runs the tasks that have been posted.
  void runTasks();

  CVyMainFrame* mainFrame = nullptr;  // the console has no window of its own
  /// The console has neither menus nor a help viewer of its own.
  CVyMenuManager* menuManager = nullptr;
  CVyHelpViewer* helpViewer = nullptr;
  CVyCIP* statistics = &ConsoleStatistics::instance();

  // CVySystemServices
  bool IsUserBreak() override;
  void PrintMessage(const CVyString& html, CVyDocument*) override;
  void PostLispExpression(CVyDocument* document, const CVyString& line) override;
  void ShowMessage(const CVyString& text) override;
  CVyString FindFile(const CVyString& name, CVyDatabase*) override;
  CVyExecutionContext* GetActiveVyExecutionContext() override { return this; }
  CVyAPIHelper* GetAPIHelper() override { return this; }
  CVyAppLoader* GetAppLoader() override { return &applications_; }
  IDispatch* GetApplicationDispatch() override { return objectModel_.application(); }
  CVyAppServices* GetAppServices() override { return &settings_; }
  CVyDebugSettings* GetDebugSettings() override { return &settings_; }
  CVyDocumentManager* GetDocumentManager() override { return this; }
  CVyFilePaths* GetFilePaths() override { return &settings_; }
  CVyLispHelper* GetLispHelper() override { return this; }
  CVyMainFrame* GetMainFrame() override { return mainFrame; }
  CVyResources* GetResources() override { return &settings_; }
  CVySecurity* GetSecurity() override { return &settings_; }
  CVyCIP* GetCIP() override { return statistics; }
  CVyHelpViewer* GetHelpViewer() override { return helpViewer; }
  CVyMenuManager* GetMenuManager() override { return menuManager; }

  // CVyAPIHelper
  CVyLISP* GetLisp(CVyDocument* document) override;
  void PostTask(std::unique_ptr<CVyTask> task) override;
  bool IsInteractive() override { return settings_.interactive; }

  // CVyDocumentManager
  int GetDocumentCount() override { return int(documents_.size()); }
  CVyDocument* GetDocument(int index) override;
  CVyDocument* GetActiveDocument() override { return active_; }
  void AddReactor(CVyDocumentManagerReactor* reactor) override { reactors_.add(reactor); }
  void RemoveReactor(CVyDocumentManagerReactor* reactor) override { reactors_.remove(reactor); }

  // CVyExecutionContext
  bool IsLispActive() override { return !settings_.deferCallbacks; }

  // CVyLispHelper. The console accepts LISP and its output at any time.
  std::unique_ptr<Guard> EnableLisp(CVyDocument*) override { return nullptr; }
  std::unique_ptr<Guard> EnableLispOutputFunctions(CVyDocument*) override { return nullptr; }

 private:
  ConsoleDocument& addDocument(std::unique_ptr<ConsoleDatabase> database, const CVyString& path);

  Terminal& terminal_;
  ConsoleUserIO userIO_{terminal_};
  ConsoleSettings settings_;
  ObjectModel objectModel_{*this};
  ConsoleApplications applications_;
  ConsoleToolbars toolbars_;
  std::vector<ConsoleDocument*> documents_;  // each with one reference
  ConsoleDocument* active_ = nullptr;
  std::set<ConsoleDocument*> toClose_;
  bool quitting_ = false;
  bool inCallback_ = false;
  bool breakOwed_ = false;  // a callback took it, and the program around that has yet to
  ReactorList<CVyDocumentManagerReactor> reactors_;
  std::mutex tasksMutex_;
  std::vector<std::unique_ptr<CVyTask>> tasks_;
  QtMessageHandler formerMessageHandler_;
};
