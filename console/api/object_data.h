// Objects of the drawing as programs see them, and the refusals of the database as host answers.
#pragma once

#include "console/document.h"
#include "host/api.h"
#include "platform/sdk/envelope.h"

/// A chain keyed by group codes, taken apart.
struct ObjectData {
  explicit ObjectData(const gxa_resbufW* chain);

  OdDbObjectId id;
  CVyString type;    // in upper case
  CVyString layout;  // the name of the one that shows an entity
  Groups groups;
  Envelope envelope;
};

/// The groups of a chain as they come, markers and operators too.
Groups groupsOf(const gxa_resbufW* chain);
/// Null when there is no memory.
gxa_resbufW* chainOf(CVyBufferAPI& host, GroupSpan groups);

/// All of an object but its extended data.
Groups describe(const OdDbObject& object);
/// The name of the layout that an entity is in; empty for one that is inside another or in a block.
CVyString layoutOf(const OdDbObject& entity);

inline EntityName nameOf(const OdDbObject& object) { return CVyAPI::GetADSName(object.objectId()); }

/// Null for a name that is stale or another document's, and for an erased object unless asked.
inline OdDbObject* objectNamed(ConsoleDocument& document, const EntityName& name,
                               bool erasedToo = false) {
  return document.database().openObject(CVyAPI::GetObjectId(name), erasedToo);
}

/// Gives the name of an object, or fails for null.
HostCode giveName(ConsoleDocument& document, const OdDbObject* object, EntityName& name);
/// Makes a change that the database may refuse.
HostCode attempt(ConsoleDocument& document, const std::function<void()>& change);
