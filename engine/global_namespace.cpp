#include "engine/global_namespace.h"

#include <deque>
#include <unordered_map>

#include "engine/owners.h"
#include "host/services.h"
#include "platform/os/stack.h"

namespace {

using enum Node_Type;

CVyLispGlobalNamespace* theNamespace = nullptr;

/// Whether a record is in one of the tables. Any other belongs to the engine that made it.
bool isPermanent(const tagFNCINFO* record) {
  return std::ranges::any_of(std::array{CLispImpl::fncTable, CLispImpl::vl_com_fncTable},
                             [record](const auto& table) {
                               return !std::less()(record, table.data()) &&
                                      std::less()(record, std::to_address(table.end()));
                             });
}

/// For an atom: whether it still means something once its engine and its drawing are gone.
bool IsTransferableValue(const tagnode* atom) {
  if (atom->type == SUBR_V) return isPermanent(atom->as.record);
  return isType(atom, NIL, BOOL, NOTHING, INT, ULONG, REAL, STR_SHORT, STR, VLERROR, VLA_OBJECT,
                VARIANT, SAFEARRAY, VARIANTBOOL, VARIANTNULL);
}

/// Copies a value into an engine. What the original shares the copy shares too: written out, a
/// value of a few hundred cells can be larger than any memory.
class Importer {
 public:
  explicit Importer(CVyLISPImpl& engine) : engine_(engine) {}

  LispStatus copy(tagnode** out, const tagnode* value) {
    if (isSymbol(value)) return engine_.LISV_newNodeV(out, symbolName(value->car));
    if (isListCell(value)) return copyList(out, value);
    if (!IsTransferableValue(value)) return LispStatus::InvalidParameter;
    VY_TRY(engine_.LISV_newNodeCopy(out, value));
    setSourcePlace(*out, kNoPlace);  // each engine numbers its own sources
    return LispStatus::Ok;
  }

 private:
  LispStatus copyList(tagnode** out, const tagnode* list) {
    if (stackIsLow()) return LispStatus::TooDeep;
    Chain made(engine_);
    VY_TRY(engine_.LISV_getNode(made.out(), list->type));
    made->flags = list->flags;
    if (const auto known = copies_.find(list->car); known != copies_.end()) {
      made->car = share(known->second);
    } else if (list->car) {
      ListBuilder copies(engine_);
      for (const tagnode* element : elements(list)) VY_TRY(copy(copies.next(), element));
      made->car = copies_[list->car] = copies.take();
    }
    return made.finish(out);
  }

  CVyLISPImpl& engine_;
  std::unordered_map<const tagnode*, tagnode*> copies_;  // of lists, by their first element
};

CVyDocumentManager& documentManager() { return *GetVySystemServices()->GetDocumentManager(); }

/// The open documents, held: what is done in one of them may close another.
struct OpenDocuments : std::vector<CVyDocument*> {
  OpenDocuments() {
    for (int i = 0; i < documentManager().GetDocumentCount(); ++i) {
      holds.emplace_back(*emplace_back(documentManager().GetDocument(i)));
    }
  }
  std::deque<DocumentHold> holds;
};

/// Null also for an engine that is not started, which has nothing to share.
CVyLISPImpl* engineOf(CVyDocument* document) {
  CVyAPIHelper* helper = GetVyAPIHelper();
  auto* engine = helper ? static_cast<CVyLISPImpl*>(helper->GetLisp(document)) : nullptr;
  return engine && engine->isStarted() ? engine : nullptr;
}

LispStatus SetVariableInDocument(CVyDocument* document, WideView name, const tagnode* value) {
  CVyLISPImpl* engine = engineOf(document);
  return engine ? importVariable(*engine, name, value) : LispStatus::Ok;
}

/// A failure is that document's own affair, unless the user or the stack asks for an end to it all.
LispStatus loadInDocument(CVyDocument* document, const CVyString& path) {
  CVyLISPImpl* engine = engineOf(document);
  const int loaded = engine ? engine->LIEF_load_lisp(path.c_str()) : GXA_OK;
  if (loaded == GXA_OK) return LispStatus::Ok;
  const auto status = LispStatus(loaded);
  engine->failedFile = path;
  const CVyString message = engine->failureMessage(status);
  if (status == LispStatus::UserBreak || status == LispStatus::TooDeep) return status;
  return engine->LILI_Say_Statistik(status, message);
}

}  // namespace

LispStatus importValue(CVyLISPImpl& engine, tagnode** out, const tagnode* value) {
  return value ? Importer(engine).copy(out, value) : engine.LISV_newNodeNIL(out);
}

LispStatus importVariable(CVyLISPImpl& engine, WideView name, const tagnode* value) {
  tagnode *symbol, *copy;
  VY_TRY(engine.LISV_newNodeSym(&symbol, name));
  VY_TRY(importValue(engine, &copy, value));
  engine.setValue(symbol, copy);
  return LispStatus::Ok;
}

CVyLispGlobalNamespace* GetLispGlobalNamespace() {
  if (!theNamespace) theNamespace = new CVyLispGlobalNamespace;
  return theNamespace;
}

void ExitVyLISP() { delete std::exchange(theNamespace, nullptr); }

CVyLispGlobalNamespace::CVyLispGlobalNamespace() { documentManager().AddReactor(this); }

CVyLispGlobalNamespace::~CVyLispGlobalNamespace() {
  if (GetVySystemServices()) documentManager().RemoveReactor(this);
}

LispStatus CVyLispGlobalNamespace::AddLoadAllFile(const CVyString& path) {
  loadAllFiles_.push_back(path);
  for (CVyDocument* document : OpenDocuments()) VY_TRY(loadInDocument(document, path));
  return LispStatus::Ok;
}

LispStatus CVyLispGlobalNamespace::PropagateVariable(const CVyString& name, const tagnode* value) {
  tagnode* copy;
  VY_TRY(importValue(blackboard_, &copy, value));
  blackboard_.release(std::exchange(propagated_[name], copy));
  for (CVyDocument* document : OpenDocuments()) {
    if (document != ACTIVE_DOCUMENT()) VY_TRY(SetVariableInDocument(document, name, copy));
  }
  return LispStatus::Ok;
}

void CVyLispGlobalNamespace::DocumentActivated(CVyDocument* document) {
  if (pending_.erase(document) == 0) return;
  const DocumentHold hold(*document);
  (void)guarded([&] {
    // A copy, since a file may add further ones.
    for (const CVyString& path : std::vector(loadAllFiles_)) {
      if (loadInDocument(document, path) != LispStatus::Ok) break;
    }
    for (const auto& [name, value] : propagated_) {
      VY_TRY(SetVariableInDocument(document, name, value));
    }
    return LispStatus::Ok;
  });
}
