/*
 * Finds the drawing id behind an automation object, and the automation object for an id, a
 * database or the active document. The lookups of the second kind pass through one helper, which
 * supplies the application object and turns an exception into null.
 */
#include "reactors/automation_objects.h"

#include "activex/automation.h"
#include "host/services.h"
#include "platform/ole/drawing_objects.h"

namespace {

/// The object that `find` gets from the application object.
ComPtr<IDispatch> fromApplication(auto find) try {
  const ComPtr<IUnknown> found = find(GetVySystemServices()->GetApplicationDispatch());
  return found ? found->QueryInterface<IDispatch>() : nullptr;
} catch (...) {
  return nullptr;
}

}  // namespace

OdDbObjectId ObjectIdOfDispatch(IDispatch* object) try {
  // An object without this interface gets the null id, just as a null object does.
  const ComPtr<IVyObjectId> inDrawing = object ? object->QueryInterface<IVyObjectId>() : nullptr;
  return inDrawing ? inDrawing->GetObjectId() : OdDbObjectId();
} catch (...) {
  return {};
}

ComPtr<IDispatch> DispatchOfObjectId(OdDbObjectId id) {
  if (id.isNull()) return nullptr;
  return fromApplication(
      [id](IDispatch* application) { return OdOxGetIUnknownOfObject(id, application); });
}

ComPtr<IDispatch> dispatchOfDatabase(OdDbDatabase* database) {
  return fromApplication([database](IDispatch* application) {
    return OdOxGetIUnknownOfDatabase(database, application);
  });
}

ComPtr<IDispatch> dispatchOfActiveDocument() {
  return fromApplication([](IDispatch* application) -> ComPtr<IUnknown> {
    // A failed call leaves an empty variant to ask, so no branch is needed.
    return tryInvoke(application, u"ActiveDocument", INVOKE_PROPERTYGET)
        .value_or(VARIANT())
        .unknown();
  });
}
