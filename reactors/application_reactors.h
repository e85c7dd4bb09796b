// The reactors that listen to the host's documents and to its modules.
#pragma once

#include "host/services.h"
#include "platform/sdk/dynamic_linker.h"
#include "reactors/reactor.h"

// Turns the document manager's notices into events that carry the document concerned.
class CVyVLRDocumentReactor final : public CVyDocumentManagerReactor, public CVyVLReactor {
 public:
  using CVyVLReactor::CVyVLReactor;
  // Detaches here and not in the base, whose destructor could no longer reach this class's
  // `listen`.
  ~CVyVLRDocumentReactor() override { SetAttached(false); }

  void DocumentCreated(CVyDocument* document) override { raise(Event::DocumentCreated, document); }
  void DocumentToBeDestroyed(CVyDocument* document) override {
    raise(Event::DocumentToBeDestroyed, document);
  }
  void DocumentBecameCurrent(CVyDocument* document) override {
    raise(Event::DocumentBecameCurrent, document);
  }
  void DocumentToBeActivated(CVyDocument* document) override {
    raise(Event::DocumentToBeActivated, document);
  }
  void DocumentToBeDeactivated(CVyDocument* document) override {
    raise(Event::DocumentToBeDeactivated, document);
  }

 private:
  // Needs a document manager, for leaving as well as for joining, and reports success either way.
  bool listen(bool on) override {
    CVyDocumentManager& documents = *GetVySystemServices()->GetDocumentManager();
    on ? documents.AddReactor(this) : documents.RemoveReactor(this);
    return true;
  }
};

// Its events carry the module's name and not the module, which is about to go in the case of an
// unload.
class CVyVLRLinkerReactor final : public OdRxDLinkerReactor, public CVyVLReactor {
 public:
  using CVyVLReactor::CVyVLReactor;
  // As above, `listen` is still this class's own while this body runs.
  ~CVyVLRLinkerReactor() override { SetAttached(false); }

  void rxAppLoaded(OdRxModule* module) override { raise(Event::RxAppLoaded, module->moduleName()); }
  void rxAppWillBeUnloaded(OdRxModule* module) override {
    raise(Event::RxAppUnLoaded, module->moduleName());
  }

 private:
  bool listen(bool on) override {
    on ? odrxDynamicLinker()->addReactor(this) : odrxDynamicLinker()->removeReactor(this);
    return true;
  }
};
