#pragma once

#include "host/api_entities.h"
#include "host/editor.h"
#include "platform/sdk/object.h"

class ConsoleDocument;
struct ObjectData;

class ConsoleEntities : public virtual CVyEntityAPI {
 public:
  explicit ConsoleEntities(ConsoleDocument& document) : document_(document) {}

  gxa_resbufW* EntGet(const EntityName& name) override { return EntGetX(name, nullptr); }
  gxa_resbufW* EntGetX(const EntityName& name, const gxa_resbufW* applications) override;
  HostCode EntMod(const gxa_resbufW* data) override;
  HostCode EntMakeX(const gxa_resbufW* data, EntityName& made) override;
  HostCode EntDel(const EntityName& name) override;
  /// There is no screen to bring up to date.
  HostCode EntUpd(const EntityName& name) override { return EntCheck(name); }
  HostCode EntCheck(const EntityName& name) override;

  HostCode EntNext(const EntityName* name, EntityName& next) override;
  HostCode EntLast(EntityName& last) override;
  /// Knows 0, the first entity, and 1, the last.
  HostCode EntPos(std::int16_t position, EntityName& name) override;
  HostCode HandEnt(const CVyString& handle, EntityName& name) override;

  HostCode EntSel(const char16_t* prompt, EntityPick& pick) override;
  HostCode NEntSel(const char16_t* prompt, EntityPick& pick, Matrix& toWorld,
                   gxa_resbufW** containers) override {
    return NEntSelP(prompt, pick, false, toWorld, containers);
  }
  HostCode NEntSelP(const char16_t* prompt, EntityPick& pick, bool hasPoint, Matrix& toWorld,
                    gxa_resbufW** containers) override;

 private:
  /// A block that a program is defining, entity by entity.
  struct BlockDefinition {
    OdDbObject* record;
    /// For a block that was there before, which changes only when the definition ends.
    std::optional<Groups> newOpener;
    std::size_t formerMembers = 0;
  };

  OdDbObject& make(ObjectData& data);
  OdDbObject& beginBlock(ObjectData& data);
  OdDbObject& endBlock();
  void abandonDefinitions();

  ConsoleDocument& document_;
  std::optional<BlockDefinition> block_;
  OdDbObject* openEntity_ = nullptr;  // takes vertices or attributes until its SEQEND comes
  int anonymousBlocks_ = 0;
};
