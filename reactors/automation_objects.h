// Between what events are about and the automation objects that programs see. Each function gives
// null where there is no counterpart, whatever the host throws on the way.
#pragma once

#include "platform/ole/interfaces.h"
#include "platform/sdk/groups.h"

OdDbObjectId ObjectIdOfDispatch(IDispatch* object);
ComPtr<IDispatch> DispatchOfObjectId(OdDbObjectId id);
ComPtr<IDispatch> dispatchOfDatabase(OdDbDatabase* database);
ComPtr<IDispatch> dispatchOfActiveDocument();
