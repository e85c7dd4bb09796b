#pragma once

#include "host/codes.h"

/// An entity that the user has pointed at.
struct EntityPick {
  EntityName entity{};
  Point point{};
};

/// Entities and the other objects of the drawing, as chains keyed by group codes.
class CVyEntityAPI {
 public:
  /// Null when there is no such object.
  virtual gxa_resbufW* EntGet(const EntityName& name) = 0;
  /// The same, with the extended data of the applications that match a chain of patterns.
  virtual gxa_resbufW* EntGetX(const EntityName& name, const gxa_resbufW* applications) = 0;
  virtual HostCode EntMod(const gxa_resbufW* data) = 0;
  /// Null gives up the definition under way. The end of a block answers its name as a keyword.
  virtual HostCode EntMakeX(const gxa_resbufW* data, EntityName& made) = 0;
  /// Erases an entity, or restores an erased one.
  virtual HostCode EntDel(const EntityName& name) = 0;
  virtual HostCode EntUpd(const EntityName& name) = 0;
  virtual HostCode EntCheck(const EntityName& name) = 0;

  /// The first entity of the drawing for null.
  virtual HostCode EntNext(const EntityName* name, EntityName& next) = 0;
  virtual HostCode EntLast(EntityName& last) = 0;
  virtual HostCode EntPos(std::int16_t position, EntityName& name) = 0;
  virtual HostCode HandEnt(const CVyString& handle, EntityName& name) = 0;

  virtual HostCode EntSel(const char16_t* prompt, EntityPick& pick) = 0;
  /// Picks inside block references too. Then `containers` names them, innermost first, and
  /// `toWorld` places the entity.
  virtual HostCode NEntSel(const char16_t* prompt, EntityPick& pick, Matrix& toWorld,
                           gxa_resbufW** containers) = 0;
  /// The same; with `hasPoint` it picks at the point given, without asking.
  virtual HostCode NEntSelP(const char16_t* prompt, EntityPick& pick, bool hasPoint,
                            Matrix& toWorld, gxa_resbufW** containers) = 0;

 protected:
  ~CVyEntityAPI() = default;
};
