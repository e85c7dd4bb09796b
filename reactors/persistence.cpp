#include "reactors/persistence.h"

#include "engine/owners.h"
#include "platform/sdk/vl_object.h"
#include "reactors/automation_objects.h"
#include "reactors/database_reactors.h"
#include "reactors/manager.h"
#include "reactors/record_text.h"

namespace {

constexpr WideView kDictionaryKey = u"VL-REACTORS", kRecordKey = u"$DOC$";

std::optional<OdVLObject> findRecord(const OdDbDatabase& drawing) {
  const auto* dictionary = OdDbDictionary::cast(drawing.namedObjects().getAt(kDictionaryKey));
  return dictionary ? OdVLObject::cast(dictionary->getAt(kRecordKey)) : std::nullopt;
}

OdVLObject createRecord(OdDbDatabase& drawing) {
  OdDbDictionary& dictionary = drawing.namedObjects().subdictionary(kDictionaryKey);
  const OdVLObject record = OdVLObject::create(drawing);
  dictionary.setAt(kRecordKey, record.object());
  return record;
}

ReactorRecord describe(const CVyVLReactor& reactor) {
  ReactorRecord record{.type = reactor.GetType(),
                       .reactions = reactor.GetReactions(),
                       .data = reactor.GetData(),
                       .allDocuments = reactor.IsAllDocuments(),
                       .added = reactor.IsAdded()};
  if (const auto* watcher = dynamic_cast<const CVyVLRObjectReactor*>(&reactor)) {
    for (const auto& [id, object] : watcher->GetOwners()) record.owners.push_back(id);
  }
  return record;
}

void restore(CVyVLReactor& reactor, const ReactorRecord& record) {
  reactor.SetData(record.data);
  for (const auto& [event, function] : record.reactions) reactor.SetReaction(event, function);
  reactor.SetAllDocuments(record.allDocuments);
  reactor.SetAdded(record.added);
  if (auto* watcher = dynamic_cast<CVyVLRObjectReactor*>(&reactor)) {
    std::vector<ComPtr<IDispatch>> owners;
    for (const OdDbObjectId id : record.owners) owners.push_back(DispatchOfObjectId(id));
    watcher->SetOwnerObjects(owners);
  }
  reactor.SetPersistent(true);
}

void write(const CVyVLRManager& manager, OdDbDatabase& drawing) {
  std::vector<ReactorRecord> persistent;
  for (const auto& reactor : manager.GetReactors()) {
    if (reactor->IsPersistent()) persistent.push_back(describe(*reactor));
  }
  const auto [text, ids] = FormatPersistentReactors(persistent, drawing);

  std::optional<OdVLObject> record = findRecord(drawing);
  if (!record && !text.empty()) record = createRecord(drawing);
  if (record) record->set(text, std::vector<OdValue>(ids.begin(), ids.end()));
}

}  // namespace

void SaveManagerReactors(CVyVLRManager& manager) {
  if (manager.recordUse != CVyVLRManager::RecordUse::None) return;
  const ScopedValue inUse(manager.recordUse, CVyVLRManager::RecordUse::Writing);
  if (OdDbDatabase* drawing = manager.GetDocument().GetDatabase()) write(manager, *drawing);
}

void LoadPersistentReactors(CVyVLRManager& manager) {
  const OdDbDatabase* drawing = manager.GetDocument().GetDatabase();
  const std::optional<OdVLObject> record = drawing ? findRecord(*drawing) : std::nullopt;
  if (!record || manager.recordUse != CVyVLRManager::RecordUse::None) return;
  const ScopedValue inUse(manager.recordUse, CVyVLRManager::RecordUse::Reading);

  RecordText stored{record->getData()};
  for (const OdValue& value : record->getValues()) {
    if (const auto* id = std::get_if<OdDbObjectId>(&value)) stored.ids.push_back(*id);
  }
  const auto reactors = ParsePersistentReactors(stored);
  if (!reactors) return;
  for (const ReactorRecord& described : *reactors) {
    if (CVyVLReactor* made = manager.CreateReactor(described.type)) restore(*made, described);
  }
}
