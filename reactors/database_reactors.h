// The reactors that listen to a whole drawing, and to single objects of it.
#pragma once

#include "platform/sdk/database.h"
#include "reactors/reactor.h"

// Its events name the database and the id of the object, so the parameters hold no pointer to the
// object itself.
class CVyVLRDatabaseReactor final : public OdDbDatabaseReactor, public CVyVLReactor {
 public:
  using Database = const OdDbDatabase*;
  using Object = const OdDbObject*;

  using CVyVLReactor::CVyVLReactor;
  // Leaves the database while `listen` still belongs to this class; a base destructor would be too
  // late.
  ~CVyVLRDatabaseReactor() override { SetAttached(false); }

  void objectAppended(Database database, Object object) override {
    raise(Event::ObjectAppended, database, object->objectId());
  }
  void objectUnAppended(Database database, Object object) override {
    raise(Event::ObjectUnAppended, database, object->objectId());
  }
  void objectReAppended(Database database, Object object) override {
    raise(Event::ObjectReAppended, database, object->objectId());
  }
  void objectOpenedForModify(Database database, Object object) override {
    raise(Event::ObjectOpenedForModify, database, object->objectId());
  }
  void objectModified(Database database, Object object) override {
    raise(Event::ObjectModified, database, object->objectId());
  }
  // One notice covers both directions: `erased` is false when the object comes back.
  void objectErased(Database database, Object object, bool erased) override {
    raise(erased ? Event::ObjectErased : Event::ObjectUnErased, database, object->objectId());
  }

 private:
  bool listen(bool on) override;
};

// Watches chosen objects. The notices that bring an object pointer go through `FireObjectEvent`,
// which reduces them to ids, and then through `fireFor`, which finds the owner in `owners_`.
class CVyVLRObjectReactor final : public OdDbObjectReactor, public CVyVLReactor {
 public:
  using Object = const OdDbObject*;
  /// The objects that it watches, each with its automation object.
  using Owners = std::map<OdDbObjectId, ComPtr<IDispatch>>;

  using CVyVLReactor::CVyVLReactor;
  // Must happen before the members go, because `listen` needs `owners_` to find what to leave.
  ~CVyVLRObjectReactor() override { SetAttached(false); }

  const Owners& GetOwners() const { return owners_; }
  // An object that stands for nothing in a drawing never becomes an owner.
  void SetOwnerObjects(std::span<const ComPtr<IDispatch>> objects);
  // Does nothing for an object that is an owner already.
  void AddOwnerObject(IDispatch* object);
  void RemoveOwnerObject(IDispatch* object);
  /// The owner whose event is running; null outside one.
  IDispatch* GetCurrentObject() const { return currentObject_; }

  void cancelled(Object object) override { FireObjectEvent(Event::Cancelled, object); }
  // The owner is the source, and the id of the copy is the parameter.
  void copied(Object object, Object copy) override { FireObjectEvent(Event::Copied, object, copy); }
  void erased(Object object, bool erasing) override {
    FireObjectEvent(erasing ? Event::Erased : Event::Unerased, object);
  }
  // The owner stays in `owners_`; `listen` later passes over ids that it cannot open.
  void goodbye(Object object) override { FireObjectEvent(Event::Goodbye, object); }
  void openedForModify(Object object) override { FireObjectEvent(Event::OpenedForModify, object); }
  void modified(Object object) override { FireObjectEvent(Event::Modified, object); }
  // The event is the owner's own, with the id of the part as parameter; a part without an id
  // raises none.
  void subObjModified(Object object, Object part) override {
    FireObjectEvent(Event::SubObjModified, object, part);
  }
  void modifyUndone(Object object) override { FireObjectEvent(Event::ModifyUndone, object); }
  void modifiedXData(Object object) override { FireObjectEvent(Event::ModifiedXData, object); }
  void unappended(Object object) override { FireObjectEvent(Event::Unappended, object); }
  void reappended(Object object) override { FireObjectEvent(Event::Reappended, object); }
  // Just an id comes with this notice, so it goes straight to `fireFor`, as owner and as
  // parameter.
  void objectClosed(const OdDbObjectId& id) override {
    fireFor(id, Event::ObjectClosed, packParameters(id));
  }

 private:
  bool listen(bool on) override;
  QString GetCallbackTemplate() const override;

  void FireObjectEvent(int event, Object object, Object second = nullptr);
  void fireFor(OdDbObjectId owner, int event, ParameterChain parameters);

  // Keyed by id, so two automation objects for one drawing object make one owner.
  Owners owners_;
  ComPtr<IDispatch> currentObject_;
};
