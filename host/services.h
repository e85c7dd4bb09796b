// The host's process-wide services, and how the engine finds them.
#pragma once

#include <chrono>
#include <memory>

#include "host/app_loader.h"
#include "host/document.h"
#include "host/settings.h"

class CVyCIP;
class CVyHelpViewer;
class CVyLISP;
class CVyMenuManager;
class IDispatch;

/// Work for the host's main thread.
class CVyTask {
 public:
  virtual ~CVyTask() = default;
  virtual void Run() = 0;
};

class CVyAPIHelper {
 public:
  virtual CVyLISP* GetLisp(CVyDocument* document) = 0;
  /// Runs a task on the main thread when the host is next idle. May be called on any thread.
  virtual void PostTask(std::unique_ptr<CVyTask> task) = 0;
  /// False while a batch, an automation client or a test framework drives the host.
  virtual bool IsInteractive() = 0;

 protected:
  ~CVyAPIHelper() = default;
};

class CVyLispHelper {
 public:
  /// A permission that lasts until the object is destroyed. A host that needs none gives null.
  struct Guard {
    virtual ~Guard() = default;
  };

  virtual std::unique_ptr<Guard> EnableLisp(CVyDocument* document) = 0;
  virtual std::unique_ptr<Guard> EnableLispOutputFunctions(CVyDocument* document) = 0;

 protected:
  ~CVyLispHelper() = default;
};

class CVyExecutionContext {
 public:
  /// Whether LISP may run now.
  virtual bool IsLispActive() = 0;

 protected:
  ~CVyExecutionContext() = default;
};

class CVyMainFrame {
 public:
  virtual CVyString GetTitle() = 0;
  /// Also gives the window the keyboard.
  virtual void MaximizeAndRaise() = 0;

 protected:
  ~CVyMainFrame() = default;
};

/// Everything else is reached from here. Only a getter that says so may answer null.
class CVySystemServices {
 public:
  /// True once for each time that the user asks to cancel.
  virtual bool IsUserBreak() = 0;
  /// Writes HTML-encoded text on a document's command line, or on the active one's for null.
  virtual void PrintMessage(const CVyString& html, CVyDocument* document) = 0;
  /// Has a line evaluated in a document once LISP may run, if the document is still open then.
  virtual void PostLispExpression(CVyDocument* document, const CVyString& line) = 0;
  /// Tells the user something that is not a program's output.
  virtual void ShowMessage(const CVyString& text) = 0;
  /// The full path of a file on the search path, or an empty text.
  virtual CVyString FindFile(const CVyString& name, CVyDatabase* database) = 0;
  /// Adds to a performance counter. Most hosts keep none.
  virtual void CountTime(WideView /*category*/, WideView /*name*/, std::chrono::nanoseconds) {}

  virtual CVyExecutionContext* GetActiveVyExecutionContext() = 0;
  virtual CVyAPIHelper* GetAPIHelper() = 0;
  virtual CVyAppLoader* GetAppLoader() = 0;
  /// The root of the automation objects, which stays the host's. Null when it has none.
  virtual IDispatch* GetApplicationDispatch() = 0;
  virtual CVyAppServices* GetAppServices() = 0;
  virtual CVyDebugSettings* GetDebugSettings() = 0;
  virtual CVyDocumentManager* GetDocumentManager() = 0;
  virtual CVyFilePaths* GetFilePaths() = 0;
  virtual CVyLispHelper* GetLispHelper() = 0;
  /// Null when the host has no window.
  virtual CVyMainFrame* GetMainFrame() = 0;
  virtual CVyResources* GetResources() = 0;
  /// Null when the host has no load policy.
  virtual CVySecurity* GetSecurity() = 0;
  /// Each is null in a host that has none.
  virtual CVyCIP* GetCIP() = 0;
  virtual CVyHelpViewer* GetHelpViewer() = 0;
  virtual CVyMenuManager* GetMenuManager() = 0;

 protected:
  ~CVySystemServices() = default;
};

/// A host sets this before it creates an engine, and clears it after it has deleted the last.
extern CVySystemServices* vySystemServices;

inline CVySystemServices* GetVySystemServices() { return vySystemServices; }
CVyAPIHelper* GetVyAPIHelper();
CVyDocument* ACTIVE_DOCUMENT();

/// Times a scope for one of the host's performance counters.
class VyPerfmon {
 public:
  VyPerfmon(WideView category, WideView name) : category_(category), name_(name) {}
  VyPerfmon(const VyPerfmon&) = delete;
  ~VyPerfmon() { GetVySystemServices()->CountTime(category_, name_, Clock::now() - start_); }

 private:
  using Clock = std::chrono::steady_clock;
  WideView category_, name_;
  Clock::time_point start_ = Clock::now();
};
