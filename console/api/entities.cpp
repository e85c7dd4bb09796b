/*
 * Reads, changes, makes, walks and picks the objects of a drawing for programs that describe them
 * as chains of groups. An incoming chain becomes an ObjectData, and changes run inside attempt,
 * whose HostCode tells whether they went through. Some things take several EntMakeX calls: a block
 * runs from BLOCK through its members to ENDBLK, and an entity with parts runs until SEQEND.
 * Between those calls block_ and openEntity_ hold what is unfinished, so the order of calls
 * matters.
 */
#include "console/api/entities.h"

#include "console/api/api.h"
#include "console/api/object_data.h"
#include "console/picking.h"
#include "platform/sdk/object_types.h"
#include "platform/sdk/wildcards.h"

namespace {

using Kind = OdDbObject::Kind;

// Throws, so it belongs in code that runs below attempt. Being noreturn, it also lets functions
// with a result end in it.
[[noreturn]] void refuse(const char* reason) { throw OdError(eInvalidInput, reason); }

/// The parts of an object's extended data whose applications match a pattern, behind their marker.
void appendXData(Groups& list, const OdDbObject& object, const gxa_resbufW* applications) {
  std::vector<WildcardPattern> patterns;
  for (; applications; applications = applications->next) {
    patterns.emplace_back(textOf(*applications));
  }
  // The size at the start tells later whether the marker has been added yet.
  const std::size_t start = list.size();
  bool isWanted = false;
  for (const Group& group : object.xData()) {
    if (group.code == GroupCode::Application) {
      const CVyString name = upperCased(group.text());
      // Extended data is a flat list in which an application's name opens its section, so the
      // answer found here holds for the groups that follow, up to the next name.
      isWanted = std::ranges::any_of(patterns, [&](const auto& p) { return p.matches(name); });
    }
    // The marker goes in once, just before the first wanted group. Without a match the list stays
    // as it was.
    if (isWanted && list.size() == start) list.emplace_back(GroupCode::ExtendedData, 0);
    if (isWanted) list.push_back(group);
  }
}

/// Vertices and attributes come behind their entity. The walk of a block ends with the block.
const OdDbObject* successorOf(const OdDbObject& entity) {
  // An owner is taken for granted, so callers must pass an entity, not just any object.
  const OdDbObject& owner = *entity.owner();
  const OdDbDatabase& database = entity.database();
  const auto nextIn = [&](const OdDbObject& block, const OdDbObject* after) {
    // Model space and paper space are walked as one sequence through the database. With no entity
    // to start after, the walk begins at the first member of the given block.
    const bool isSpace = &block == &database.modelSpace() || &block == &database.paperSpace();
    return isSpace && after ? database.entityAfter(after) : block.memberAfter(after);
  };
  const auto nextPartOf = [](const OdDbObject& whole, const OdDbObject* after) {
    const OdDbObject* part = whole.memberAfter(after);
    return part ? part : whole.terminator();
  };
  // For a polyline P with vertices A and B, followed by a line L, the walk gives P, A, B, the
  // terminator of P, then L. The step from the terminator to L is the next one below, which
  // carries on after the owner.
  if (&entity == owner.opener()) return nextIn(owner, nullptr);
  if (&entity == owner.terminator()) {
    return owner.isEntity() ? nextIn(*owner.owner(), &owner) : nullptr;
  }
  if (owner.isEntity()) return nextPartOf(owner, &entity);
  // The parts of an erased entity are passed over, and the walk goes on behind it.
  if (entity.terminator() && !entity.isErased()) return nextPartOf(entity, nullptr);
  return nextIn(owner, &entity);
}

/// The block record of a layout.
OdDbObject& spaceNamed(const OdDbDatabase& database, WideView name) {
  // A layout does not hold its block record but names it in its owner group. One whose record
  // cannot be opened is skipped.
  for (const auto& layout : database.layouts()) {
    OdDbObject* space = (*layout.object)[GroupCode::Owner].id().openObject();
    if (space && equalsIgnoringCase(layout.name, name)) return *space;
  }
  refuse("there is no such layout");
}

HostCode askToPick(ConsoleDocument& document, InputRequest kind, const char16_t* prompt,
                   Answer& answer) {
  // An empty answer comes back as NoResult, which a program could not tell from a normal outcome,
  // so it is turned into a failure. Other codes pass through.
  const HostCode code = document.api().ask(kind, prompt ? prompt : u"Select object: ", answer);
  return code == HostCode::NoResult ? document.fail(HostError::NullResponse) : code;
}

HostCode givePicked(ConsoleDocument& document, const OdDbObject* entity, EntityName& name) {
  return entity ? giveName(document, entity, name) : document.fail(HostError::NothingPicked);
}

HostCode takePick(ConsoleDocument& document, const PassedEntity& passed, EntityPick& pick) {
  // The program has answered with an entity, so no search by point is needed. An object that is
  // not an entity counts as no object.
  const OdDbObject* object = objectNamed(document, passed.name);
  pick.point = passed.point;
  return giveName(document, object && object->isEntity() ? object : nullptr, pick.entity);
}

}  // namespace

gxa_resbufW* ConsoleEntities::EntGetX(const EntityName& name, const gxa_resbufW* applications) {
  // A null result means that the name stands for no object. Extended data is added just when
  // applications are given.
  const OdDbObject* object = objectNamed(document_, name);
  if (!object) return nullptr;
  Groups list = describe(*object);
  if (applications) appendXData(list, *object, applications);
  return chainOf(document_.api(), list);
}

HostCode ConsoleEntities::EntMod(const gxa_resbufW* chain) {
  ObjectData data(chain);
  OdDbObject* object = document_.database().openObject(data.id);
  if (!object) return document_.fail(HostError::InvalidName);
  return attempt(document_, [&] {
    // Type, layout and dictionary entries may be part of the chain, as they are when a program
    // sends back what EntGetX gave it, but they have to agree with the object as it is.
    if (!data.type.empty() && data.type != object->type()) refuse("an object keeps its type");
    if (!data.layout.empty() && !equalsIgnoringCase(data.layout, layoutOf(*object))) {
      refuse("an entity stays in its layout");
    }
    if (!data.envelope.entries.empty()) {
      Groups present = describe(*object);
      if (data.envelope.entries != takeEnvelope(object->type(), present).entries) {
        refuse("entries change through their dictionary");
      }
    }
    // Of a type without a fixed form, only a whole description tells which groups are to go.
    if (data.type.empty() || hasFixedForm(data.type)) {
      object->modify(data.groups, data.envelope.xData);
    } else {
      object->setGroups(std::move(data.groups), data.envelope.xData);
    }
  });
}

HostCode ConsoleEntities::EntMakeX(const gxa_resbufW* chain, EntityName& made) {
  // A null chain is the way to give up a half-made block or entity.
  if (!chain) {
    abandonDefinitions();
    return HostCode::NoResult;
  }
  ObjectData data(chain);
  const OdDbObject* object = nullptr;
  // On failure made is left untouched.
  if (attempt(document_, [&] { object = &make(data); }) != HostCode::Ok) return HostCode::Error;
  made = nameOf(*object);
  // ENDBLK also answers with the block's name, which is how a program learns the number given to a
  // block it began as *U.
  return data.type == u"ENDBLK" ? document_.api().answerKeyword(object->name()) : HostCode::Ok;
}

OdDbObject& ConsoleEntities::make(ObjectData& data) {
  OdDbDatabase& database = document_.database();
  const Groups& xData = data.envelope.xData;
  if (data.type == u"BLOCK") return beginBlock(data);
  if (data.type == u"ENDBLK") return endBlock();
  if (data.type == u"SEQEND" || !ownerTypeOf(data.type).empty()) {
    // Parts carry no reference to their whole, so they go to the entity that was made last,
    // provided it still waits for them.
    if (!openEntity_) refuse("no entity waits for its parts");
    // The terminator has existed since the entity was appended, so SEQEND creates nothing and just
    // closes the entity.
    if (data.type == u"SEQEND") return *std::exchange(openEntity_, nullptr)->terminator();
    return database.appendEntity(data.type, std::move(data.groups), openEntity_, xData);
  }
  switch (kindOfType(data.type, data.groups)) {
    case Kind::Record: return database.addRecord(data.type, std::move(data.groups), xData);
    case Kind::Entity:
      // What the drawing does not know the form of, no other program could read.
      if (!hasFixedForm(data.type)) refuse("there is no such type of entity");
      break;
    default:
      if (!data.envelope.entries.empty()) refuse("a new dictionary is empty");
      return database.createObject(data.type, std::move(data.groups), xData);
  }

  // A block under definition takes the entity whatever layout the chain names. With neither block
  // nor layout the owner stays null and the choice is left to the database.
  OdDbObject* owner = block_ ? block_->record : nullptr;
  if (!owner && !data.layout.empty()) owner = &spaceNamed(database, data.layout);
  OdDbObject& entity = database.appendEntity(data.type, std::move(data.groups), owner, xData);
  // An entity without a terminator resets this, so a vertex that comes after a line is refused.
  openEntity_ = entity.terminator() ? &entity : nullptr;
  return entity;
}

OdDbObject& ConsoleEntities::beginBlock(ObjectData& data) {
  if (block_) refuse("a block is being defined already");
  OdDbDatabase& database = document_.database();
  CVyString name = groupOf(data.groups, GroupCode::Name).text();
  if (equalsIgnoringCase(name, u"*U")) {
    // The counter lives as long as this object and skips names in use: if it stands at 0 and *U1
    // exists, the block becomes *U2.
    do name = "*U" + QString::number(++anonymousBlocks_);
    while (database.record(Table::Block, name));
  }
  if (OdDbObject* record = database.record(Table::Block, name)) {
    if (name.starts_with(u'*')) refuse("this block cannot be defined again");
    // The groups are written to the opener as late as endBlock, so they are checked now, while the
    // program can still be told at its BLOCK call.
    checkValues(data.groups);
    checkGroups(data.type, data.groups);
    std::erase_if(data.groups, [](const Group& group) { return group.code == GroupCode::Name; });
    // The member count marks the border between the old content, which endBlock erases, and the
    // new, which abandonDefinitions takes back.
    block_ = {record, std::move(data.groups), record->members().size()};
  } else {
    mergeGroups(data.type, data.groups, Groups{{GroupCode::Name, name}});
    // Leaving newOpener empty marks the record as new, so that abandoning the definition removes
    // it entirely.
    block_ = {&database.addRecord(Table::Block, std::move(data.groups), data.envelope.xData)};
  }
  openEntity_ = nullptr;
  return *block_->record->opener();
}

OdDbObject& ConsoleEntities::endBlock() {
  if (!block_ || block_->record->isErased()) {
    // Cleared before refusing, or a record erased in the meantime would block every later BLOCK.
    block_.reset();
    refuse("no block is being defined");
  }
  // Before the listeners hear of anything: they may define blocks too.
  const BlockDefinition ended = *std::exchange(block_, std::nullopt);
  openEntity_ = nullptr;
  if (ended.newOpener) ended.record->opener()->modify(*ended.newOpener);
  // With three former members and two new ones, 0 to 2 are erased and 3 and 4 remain. This counts
  // on erase leaving members at their positions.
  for (std::size_t i = 0; i < ended.formerMembers; ++i) ended.record->members()[i]->erase();
  return *ended.record;
}

void ConsoleEntities::abandonDefinitions() {
  const std::optional<BlockDefinition> block = std::exchange(block_, std::nullopt);
  // While a block is open, a waiting entity is one of its members and goes with them, so it needs
  // separate care only outside a block.
  OdDbObject* entity = std::exchange(openEntity_, nullptr);
  if (!block) {
    if (entity) entity->unappend();
  } else if (!block->newOpener) {
    block->record->unappend();
  } else {
    const auto& members = block->record->members();
    // Unappending shortens the list, so it runs from the end: with five members, three of them
    // former, it removes 4 and then 3.
    for (std::size_t i = members.size(); i > block->formerMembers;) members[--i]->unappend();
  }
}

HostCode ConsoleEntities::EntDel(const EntityName& name) {
  OdDbObject* object = objectNamed(document_, name, true);
  if (!object) return document_.fail(HostError::InvalidName);
  // An entity cannot be brought back into a block that is itself erased.
  const bool isInErasedBlock = object->isEntity() && object->owner()->isErased();
  if (object->isSubEntity() || isInErasedBlock || object->kind() == Kind::Record) {
    return document_.fail(HostError::Refused);
  }
  // Works as a switch: a second call on the same name restores the object.
  return attempt(document_, [&] { object->erase(!object->isErased()); });
}

HostCode ConsoleEntities::EntCheck(const EntityName& name) {
  return objectNamed(document_, name) ? HostCode::Ok : document_.fail(HostError::InvalidName);
}

HostCode ConsoleEntities::EntNext(const EntityName* name, EntityName& next) {
  if (!name) return giveName(document_, document_.database().entityAfter(nullptr), next);
  // An erased entity still has its place, so a program can delete entities while it walks over
  // them.
  const OdDbObject* entity = objectNamed(document_, *name, true);
  const bool hasPlace = entity && entity->isEntity() && !entity->owner()->isErased();
  return giveName(document_, hasPlace ? successorOf(*entity) : nullptr, next);
}

HostCode ConsoleEntities::EntLast(EntityName& last) {
  return giveName(document_, document_.database().lastEntity(), last);
}

HostCode ConsoleEntities::EntPos(std::int16_t position, EntityName& name) {
  if (position == 0) return EntNext(nullptr, name);
  return position == 1 ? EntLast(name) : document_.fail(HostError::Unsupported);
}

HostCode ConsoleEntities::HandEnt(const CVyString& handle, EntityName& name) {
  return giveName(document_, document_.database().objectWithHandle(handleFromText(handle)), name);
}

HostCode ConsoleEntities::EntSel(const char16_t* prompt, EntityPick& pick) {
  Answer answer;
  const HostCode code = askToPick(document_, InputRequest::Entity, prompt, answer);
  if (code != HostCode::Ok) return code;
  // The answer is either an entity given directly or a point, at which the drawing is then
  // searched.
  if (const auto* passed = get_if<PassedEntity>(&answer)) return takePick(document_, *passed, pick);
  pick.point = get<Point>(answer);
  return givePicked(document_, entityAt(document_, pick.point), pick.entity);
}

HostCode ConsoleEntities::NEntSelP(const char16_t* prompt, EntityPick& pick, bool hasPoint,
                                   Matrix& toWorld, gxa_resbufW** containers) {
  // Starting with the caller's point lets both ways share the code below; without hasPoint the
  // answer to the prompt replaces it.
  Answer answer = pick.point;
  const HostCode code =
      hasPoint ? HostCode::Ok : askToPick(document_, InputRequest::NestedEntity, prompt, answer);
  if (code != HostCode::Ok) return code;
  if (const auto* passed = get_if<PassedEntity>(&answer)) return takePick(document_, *passed, pick);
  pick.point = get<Point>(answer);
  const NestedEntity found = nestedEntityAt(document_, pick.point);
  HostChain names(document_.api());
  for (const OdDbObject* container : found.containers) {
    gxa_resbufW* buffer = names.append(GXA_ENTITY);
    if (!buffer) return HostCode::NoMemory;
    std::ranges::copy(nameOf(*container).words, buffer->value.name);
  }
  *containers = names.take();
  toWorld = found.toWorld;
  // Comes last, so containers and toWorld are filled in even when nothing was hit.
  return givePicked(document_, found.entity, pick.entity);
}
