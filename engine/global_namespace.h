// What all documents share: the blackboard, and the files and variables that each of them gets.
#pragma once

#include <set>

#include "engine/engine.h"
#include "host/document.h"

class CVyLispGlobalNamespace final : private CVyDocumentManagerReactor {
 public:
  CVyLispGlobalNamespace();
  ~CVyLispGlobalNamespace() override;

  /// An engine that only stores: it has no kernel and evaluates nothing.
  CVyLISPImpl& blackboard() { return blackboard_; }

  /// Loads a file into every document, also into those opened later. Where it fails it says so.
  LispStatus AddLoadAllFile(const CVyString& path);
  /// Sets a variable in every document but the active one, also in those opened later.
  LispStatus PropagateVariable(const CVyString& name, const tagnode* value);

 private:
  void DocumentCreated(CVyDocument* document) override { pending_.insert(document); }
  void DocumentToBeDestroyed(CVyDocument* document) override { pending_.erase(document); }
  void DocumentActivated(CVyDocument* document) override;

  CVyLISPImpl blackboard_;
  std::vector<CVyString> loadAllFiles_;
  std::set<CVyDocument*> pending_;            // created and not yet activated
  std::map<CVyString, tagnode*> propagated_;  // in the blackboard's store
};

/// Made on first use, and deleted by `ExitVyLISP`.
CVyLispGlobalNamespace* GetLispGlobalNamespace();

/// Copies a value of another engine into cells of this one; nil for null. Refuses a value that
/// means nothing outside its engine.
LispStatus importValue(CVyLISPImpl& engine, tagnode** out, const tagnode* value);
/// Makes such a copy the value of a symbol.
LispStatus importVariable(CVyLISPImpl& engine, WideView name, const tagnode* value);
