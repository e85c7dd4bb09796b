// Between the objects of a drawing database and the automation objects that stand for them.
#pragma once

#include "platform/ole/interfaces.h"

class OdDbDatabase;
class OdDbObjectId;

/// Only the automation object of a database object has this interface.
class IVyObjectId : public virtual IUnknown {
 public:
  virtual OdDbObjectId GetObjectId() = 0;
};

/// The application object makes these automation objects, one for each thing.
class IOdObjectFactory : public virtual IUnknown {
 public:
  virtual ComPtr<IUnknown> ObjectOf(const OdDbObjectId& id) = 0;
  virtual ComPtr<IUnknown> ObjectOf(OdDbDatabase* database) = 0;

  static ComPtr<IUnknown> ask(IDispatch* application, const auto& thing) {
    const auto factory = application ? application->QueryInterface<IOdObjectFactory>() : nullptr;
    return factory ? factory->ObjectOf(thing) : nullptr;
  }
};

/// Both give null when there is no such object.
inline ComPtr<IUnknown> OdOxGetIUnknownOfObject(const OdDbObjectId& id, IDispatch* application) {
  return IOdObjectFactory::ask(application, id);
}
inline ComPtr<IUnknown> OdOxGetIUnknownOfDatabase(OdDbDatabase* database, IDispatch* application) {
  return IOdObjectFactory::ask(application, database);
}
