// The library as a host sees it. Everything is called on the host's main thread.
#pragma once

#include <functional>

#include "engine/status.h"
#include "host/add_on_interface.h"
#include "host/codes.h"

class CVyCIPUnknownCommandRecorder;
class CVyDocument;

/// The engine of one document. A host calls, in this order: `CreateVyLISP`, `SetKernelAndInit`,
/// `DoStartup`, `RunStartupRoutine`, any number of requests, `UninitializeLisp`, `DeleteVyLISP`.
/// Before `SetKernelAndInit` and after `UninitializeLisp` every operation refuses and touches no
/// kernel: a request answers GXA_ERROR or a failing status, an add-on operation GXA_ERROR or null,
/// and those without an answer do nothing.
///
/// Hosts and modules built elsewhere call these through their places in the table of virtual
/// functions: the fifteen add-on operations, then the rest in the order below. Never reorder them.
class CVyLISP : public CVyAddOnInterface {
 public:
  /// Evaluates a command line. Its last value is printed or, with `result`, stored there.
  virtual LispStatus LILI_WorkQLispRBW(WideView text, gxa_resbufW** result) = 0;
  /// Attaches the engine to its document and starts it. A null kernel leaves it as it was.
  virtual void SetKernelAndInit(CVyLISPKernel* kernel) = 0;
  virtual CVyLISPKernel* GetKernel() = 0;

  /// The stack of open dialogs, by the host's handles.
  virtual void* GetActiveDialog() = 0;
  virtual LispStatus SetActiveDialog(void* handle) = 0;
  virtual void RemoveActiveDialog() = 0;
  virtual void RemoveAllDialogs() = 0;

  /// Evaluates a command line. `out` receives the result, or an item of type GXA_NO_RESULT,
  /// GXA_ERROR or GXA_CANCELLED.
  virtual void ExecuteLisp(const CVyString& text, OdSmartPtr<OdResBuf>& out, bool wantResult) = 0;
  virtual void DoStartup() = 0;
  virtual LispStatus UninitializeLisp() = 0;
  /// Appends the paths of the add-on modules.
  virtual int GetGXAModules(std::vector<CVyString>& paths) = 0;
  /// The name of the builtin that is running; empty outside one.
  virtual CVyString GetFuncName() = 0;
  virtual void RunStartupRoutine() = 0;

  virtual ~CVyLISP() = default;
};

/// Null when memory runs out.
CVyLISP* CreateVyLISP();
void DeleteVyLISP(CVyLISP* engine);
/// Deletes what the documents have shared. A host calls it after it has deleted the last engine.
void ExitVyLISP();

/// Start and stop watching the documents, so that persistent reactors come back with a drawing and
/// all reactors end with it. A host calls one before its first document, the other after its last.
void InitVLR();
void UninitVLR();

/// Tells the library how to find the engine of a document.
void GetLispFn(std::function<CVyLISP*(CVyDocument*)> lookup);
CVyLISP* GetLisp(CVyDocument* document);

/// The one recorder of unknown names, which the first call registers with the host's statistics
/// service; null when the host has no such service.
CVyCIPUnknownCommandRecorder* GetUnknownCommandRecorder();

/// The loopback port of the debug server; 0 unless `DoStartup` has started one.
int GetDebugServerPort();
