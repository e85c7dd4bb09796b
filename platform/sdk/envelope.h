// The groups that say where an object stands in its database. Files and programs see them among
// the object's own groups, but the database keeps them apart.
#pragma once

#include "platform/sdk/object.h"

struct Envelope {
  OdDbHandle handle = 0;
  OdDbObjectId owner;
  OdDbObjectId extensionDictionary;
  Groups entries;  // of a dictionary: a key, then its object
  Groups xData;
};

/// Takes them out of the groups of an object.
Envelope takeEnvelope(WideView type, Groups& groups);

/// Adds an object to a list as files and programs see it: from its type on, without extended data.
void appendWithEnvelope(Groups& list, const OdDbObject& object);
