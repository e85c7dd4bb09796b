/*
 * Ties two kinds of reactor to the drawing and tells reactions which owner an event is about. An
 * object reactor leaves its owners, changes the map and joins again. Its events go through
 * `fireFor`, which sets the current owner for as long as `Fire` runs.
 */
#include "reactors/database_reactors.h"

#include "engine/owners.h"
#include "reactors/automation_objects.h"
#include "reactors/manager.h"

bool CVyVLRDatabaseReactor::listen(bool on) {
  CVyDatabase* database = manager().GetDocument().GetDatabase();
  // Without a database nothing is joined, and the false says so.
  if (!database) return false;
  on ? database->addReactor(this) : database->removeReactor(this);
  return true;
}

bool CVyVLRObjectReactor::listen(bool on) {
  for (const auto& [id, object] : owners_) {
    // An erased owner may come back.
    if (OdDbObject* owner = id.openObject(true)) {
      on ? owner->addReactor(this) : owner->removeReactor(this);
    }
  }
  return true;
}

QString CVyVLRObjectReactor::GetCallbackTemplate() const {
  // `vlr-current-object` reads `currentObject_`, so this text has to run while `fireFor` is active
  // to name the owner.
  return "(%1 (vlr-current-object) (vlr-current-reactor) (vlr-current-parameters))(princ)";
}

// Each change of owners leaves the old ones first; `ApplyState` joins the new.

void CVyVLRObjectReactor::SetOwnerObjects(std::span<const ComPtr<IDispatch>> objects) {
  // `listen` walks `owners_`, so clearing the map first would leave this reactor attached to the
  // old objects.
  SetAttached(false);
  owners_.clear();
  for (const ComPtr<IDispatch>& object : objects) {
    if (const OdDbObjectId id = ObjectIdOfDispatch(object); !id.isNull()) owners_[id] = object;
  }
  ApplyState();
}

void CVyVLRObjectReactor::AddOwnerObject(IDispatch* object) {
  const OdDbObjectId id = ObjectIdOfDispatch(object);
  if (id.isNull() || owners_.contains(id)) return;
  SetAttached(false);
  owners_[id] = object;
  ApplyState();
}

void CVyVLRObjectReactor::RemoveOwnerObject(IDispatch* object) {
  const OdDbObjectId id = ObjectIdOfDispatch(object);
  if (!owners_.contains(id)) return;
  SetAttached(false);
  owners_.erase(id);
  ApplyState();
}

void CVyVLRObjectReactor::FireObjectEvent(int event, Object object, Object second) {
  // A second object without an id could not be passed on, so the event is dropped.
  if (second && second->objectId().isNull()) return;
  fireFor(object->objectId(), event, second ? packParameters(second->objectId()) : nullptr);
}

void CVyVLRObjectReactor::fireFor(OdDbObjectId owner, int event, ParameterChain parameters) {
  // Declared first and so released last, after `currentObject_` has its old value back.
  const CVyVLRManager::Hold hold(manager());
  const auto entry = owners_.find(owner);
  // A reference of its own keeps the object if a reaction removes that owner from the map.
  const ScopedValue current(currentObject_, entry == owners_.end() ? nullptr : entry->second);
  Fire(event, std::move(parameters));
}
