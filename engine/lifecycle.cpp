// An engine from its creation to its end, and the library's exported functions.

#include <QLocale>
#include <QResource>

#include "compiled/compiled.h"
#include "debugger/debugger.h"
#include "engine/add_ons.h"
#include "engine/owners.h"
#include "host/services.h"

namespace {

std::function<CVyLISP*(CVyDocument*)> engineOfDocument;
int startupCount = 0;

}  // namespace

CVyLISP* CreateVyLISP() {
  try {
    return new CVyLISPImpl;
  } catch (...) {
    return nullptr;
  }
}

void DeleteVyLISP(CVyLISP* engine) { delete engine; }

void GetLispFn(std::function<CVyLISP*(CVyDocument*)> lookup) {
  engineOfDocument = std::move(lookup);
}

CVyLISP* GetLisp(CVyDocument* document) {
  return engineOfDocument ? engineOfDocument(document) : nullptr;
}

CVyLISPImpl::CVyLISPImpl() : addOns_(std::make_unique<AddOns>(*this)) {
  if (CVyDebugSettings* settings = CVyDebugSettings::Get()) {
    settings->SetDescription(u"enablefasvlx",
                             tr("Enable loading of FAS (compiled LISP bytecode) and VLX (LISP "
                                "application container) files"));
  }
}

CVyLISPImpl::~CVyLISPImpl() {
  vlxSessions_.reset();
  LISV_Free_Qlisp();
}

void CVyLISPImpl::SetKernelAndInit(CVyLISPKernel* kernel) {
  if (!kernel) return;
  kernel_ = kernel;
  (void)guarded([this] { return LILI_InitQLisp(); });
  (void)guarded([this] { return LILI_LoadStartup(); });
}

LispStatus CVyLISPImpl::LILI_InitQLisp() {
  if (initDone_) {
    VY_TRY(LIIO_PutPrompt({}, CVyString(tr("INIT can only be performed once."))));
    return LISV_Akt_BinBaum();
  }
  options = 0;
  VY_TRY(LISV_newNodeSym(&quoteSymbol_, u"QUOTE"));
  VY_TRY(LISV_newNodeSym(&localsMarker_, u"/"));
  initDone_ = true;
  VY_TRY(LoadComExtension());
  VY_TRY(LISF_ErzIntFnkt(CLispImpl::fncTable));
  VY_TRY(LISF_ErzIntVAR(CLispImpl::varTable));
  return LISV_Akt_BinBaum();
}

LispStatus CVyLISPImpl::LILI_LoadStartup() {
  // Read straight from the resource, as a file opened in text mode reads it: the file machinery,
  // with the system's locale that it looks up for a translated resource, would have each start map
  // another third of a megabyte of the Qt library.
  const QResource script(":/lsp_files/Resources/init_lisp.lsp", QLocale::c());
  if (!script.isValid()) return LispStatus::Failed;
  (void)LILI_WorkQLisp(CVyString(QString::fromUtf8(script.uncompressedData()).remove(u'\r')));
  return LispStatus::Ok;
}

void CVyLISPImpl::DoStartup() {
  if (!isStarted()) return;
  (void)guarded([this] {
    const VyPerfmon timer(u"LISP", u"DoStartup");
    const bool inEveryDocument =
        GetVySystemServices()->GetAppServices()->GetLoadStartupInEveryDocument();
    if (CVyString path; (++startupCount == 1 || inEveryDocument) &&
                        LIFI_findfile(u"start.lsp", path) == LispStatus::Ok) {
      if (const int loaded = LIEF_load_lisp(path.c_str()); loaded != GXA_OK) {
        failedFile = path;
        (void)LILI_Say_Statistik(LispStatus(loaded), failureMessage(LispStatus(loaded)));
      }
    }
    if (GetVyAPIHelper()->IsInteractive() &&
        GetVySystemServices()->GetAppServices()->IsLispDebuggerEnabled()) {
      InitVSCodeDebugger();
    }
    return LispStatus::Ok;
  });
}

void CVyLISPImpl::RunStartupRoutine() {
  if (isStarted() && findSymbol(u"S::STARTUP")) (void)LILI_WorkQLisp(u"(S::STARTUP)");
}

LispStatus CVyLISPImpl::UninitializeLisp() {
  if (!isStarted()) return LispStatus::EnvironmentError;
  return guarded([this] {
    vlxSessions_.reset();
    (void)LIIO_PutPrompt({}, u"\nWorkQLisp CloseQLisp: ");
    addOns_->LISV_xunloadAllGXADLL();
    functionNames_.clear();
    LISV_Free_Qlisp();
    initDone_ = false;
    const LispStatus status = std::exchange(request_, {}).releaseFailure;
    (void)LILI_Say_Statistik(status, status == LispStatus::Ok ? u"" : failureMessage(status));
    return status;
  });
}

CVyString CVyLISPImpl::GetFuncName() {
  if (!isStarted() || !activeCall_ || !isBuiltin(activeCall_->function)) return {};
  const tagFNCINFO& record = *activeCall_->function->as.record;
  if (record.kind == BuiltinKind::Drx) return record.name;
  return activeCall_->symbol ? symbolName(activeCall_->symbol) : WideView();
}
