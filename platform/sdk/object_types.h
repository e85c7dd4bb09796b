// What the database knows about particular types of object.
#pragma once

#include "platform/sdk/object.h"

/// The kind of object that a type name, in upper case, stands for. An unknown type is an entity
/// unless its subclass markers say otherwise.
OdDbObject::Kind kindOfType(WideView type, GroupSpan groups);

/// Types that give a file its structure or come only with their owner, and what is no name at all.
bool isReservedType(WideView type);

/// Whether objects of a type have a fixed form, which `completeGroups` gives them.
bool hasFixedForm(WideView type);

/// Whether a lineweight, in hundredths of a millimetre, is one that drawings can have.
bool isStandardLineweight(std::int64_t hundredths);

/// Throws unless each value suits its code and can be saved. A whole number may stand for a real.
void checkValues(Groups& groups);
/// Throws unless the groups are all that the type requires, with values in range.
void checkGroups(WideView type, GroupSpan groups);
/// Puts the groups of a type with a fixed form in order, and adds its markers and defaults. Of a
/// group that is given twice the later holds.
void completeGroups(WideView type, Groups& groups);
/// Puts each of the changes in the place of the group with its code.
void mergeGroups(WideView type, Groups& groups, GroupSpan changes);

/// The table whose record a group of an object names, or null.
const char16_t* tableNamedBy(OdDbObject::Kind kind, WideView type, int code);

/// Whether an entity is followed by vertices or attributes, and a SEQEND.
bool hasSubEntities(WideView type, GroupSpan groups);
/// The type of entity that owns entities of a type; empty for a main entity.
WideView ownerTypeOf(WideView type);
