// The managers of the documents, and the watcher that begins and ends them.

#include "reactors/manager.h"

#include "engine/engine.h"
#include "host/services.h"
#include "reactors/application_reactors.h"
#include "reactors/database_reactors.h"
#include "reactors/editor_reactors.h"
#include "reactors/persistence.h"
#include "reactors/reactor_cell.h"

namespace {

constexpr int kDeepestReaction = 64;

/// Never destroyed: when the process ends, the host that its reactors would detach from is gone.
auto& s_vlrManagers = *new std::map<CVyDocument*, std::shared_ptr<CVyVLRManager>>;

std::unique_ptr<CVyVLReactor> CreateReactorOfType(int type, CVyVLRManager& manager) {
  switch (type) {
#define REACTOR_TYPE(name, id, text) \
  case id:                           \
    return std::make_unique<CVyVLR##name##Reactor>(manager, id);
#define REACTOR_EVENT(...)
#include "reactors/events.def"
#undef REACTOR_TYPE
#undef REACTOR_EVENT
    default: return nullptr;
  }
}

class CVyVLRDocumentWatcher final : public CVyDocumentManagerReactor {
 public:
  CVyVLRDocumentWatcher() { GetVySystemServices()->GetDocumentManager()->AddReactor(this); }
  ~CVyVLRDocumentWatcher() override {
    GetVySystemServices()->GetDocumentManager()->RemoveReactor(this);
  }

  void DatabaseAttached(CVyDocument* document) override {
    (void)guarded([document] {
      LoadPersistentReactors(*GetManager(*document));
      return LispStatus::Ok;
    });
  }

  void DatabaseDetached(CVyDocument* document) override {
    const auto entry = s_vlrManagers.extract(document);
    if (!entry) return;
    // A running reaction may keep the reactors a little longer, but they hear nothing more.
    for (const auto& reactor : entry.mapped()->GetReactors()) reactor->SetAttached(false);
  }
};

CVyVLRDocumentWatcher* s_documentWatcher = nullptr;

}  // namespace

void InitVLR() {
  if (!s_documentWatcher) s_documentWatcher = new (std::nothrow) CVyVLRDocumentWatcher;
}

void UninitVLR() { delete std::exchange(s_documentWatcher, nullptr); }

std::shared_ptr<CVyVLRManager> GetManager(CVyDocument& document) {
  auto entry = s_vlrManagers.find(&document);
  if (entry == s_vlrManagers.end()) {
    entry = s_vlrManagers.emplace(&document, std::make_shared<CVyVLRManager>(document)).first;
  }
  return entry->second;
}

CVyString LISV_VLReactorToString(ReactorId id) {
  for (const auto& [document, manager] : s_vlrManagers) {
    if (const CVyVLReactor* reactor = manager->Find(id)) {
      return " #<" + toQString(reactor->GetTypeName()) + ">";
    }
  }
  return u"nil";
}

CVyVLRManager::CVyVLRManager(CVyDocument& document) : document_(document) {}

CVyVLRManager::~CVyVLRManager() = default;

CVyVLReactor* CVyVLRManager::CreateReactor(int type) {
  std::unique_ptr<CVyVLReactor> reactor = CreateReactorOfType(type, *this);
  return reactor ? reactors_.emplace_back(std::move(reactor)).get() : nullptr;
}

void CVyVLRManager::reportFailure(LispStatus status) const {
  auto* engine = static_cast<CVyLISPImpl*>(GetLisp(&document_));
  if (engine) (void)engine->LILI_Say_Statistik(status, engine->failureMessage(status));
}

CVyVLReactor* CVyVLRManager::Find(ReactorId id) const {
  // Identifiers grow, so the order of making is theirs too.
  const auto found = std::ranges::lower_bound(reactors_, id, {}, &CVyVLReactor::GetId);
  return found != reactors_.end() && (*found)->GetId() == id ? found->get() : nullptr;
}

CVyVLRManager::Reaction::Reaction(CVyVLRManager& manager, CVyVLReactor& reactor)
    : manager_(manager), outer_(manager.current_) {
  if (manager.depth_ == kDeepestReaction && !std::exchange(manager.runaway_, true)) {
    manager.reportFailure(LispStatus::TooDeep);
  }
  manager.current_ = &reactor;
  ++manager.depth_;
}

CVyVLRManager::Reaction::~Reaction() {
  manager_->current_ = outer_;
  if (--manager_->depth_ == 0) manager_->runaway_ = false;
}
