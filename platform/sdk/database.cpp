/*
 * Holds the objects of a drawing and keeps its tables, names and references consistent. The
 * methods that add to a drawing check their input first with prepare(), then call allocate(), tie
 * the new object to its table or owner, and finish with announce(), which counts the change and
 * tells the reactors. The vector of objects owns them all, while handles, tables and the pointers
 * to the spaces only refer into it. Bad input is refused with an OdError.
 */
#include "platform/sdk/database.h"

#include "platform/sdk/object_types.h"

namespace {

using namespace GroupCode;
using Kind = OdDbObject::Kind;

constexpr char16_t kModelSpace[] = u"*Model_Space", kPaperSpace[] = u"*Paper_Space",
                   kLayouts[] = u"ACAD_LAYOUT", kGroups[] = u"ACAD_GROUP";

/// The records that the file format expects in every drawing.
constexpr struct {
  WideView table, name;
} kEssentialRecords[] = {
    {Table::Viewport, u"*Active"}, {Table::Linetype, u"ByBlock"},
    {Table::Linetype, u"ByLayer"}, {Table::Linetype, u"Continuous"},
    {Table::Layer, u"0"},          {Table::Style, u"Standard"},
    {Table::Application, u"ACAD"}, {Table::DimensionStyle, u"Standard"},
    {Table::Block, kModelSpace},   {Table::Block, kPaperSpace},
};

/// The header variables that name a record.
constexpr struct {
  WideView table, variable;
  int code;
  // Written by addEssentials() when the variable is missing or names a record that does not exist.
  const char16_t* initial;
} kCurrentRecords[] = {
    {Table::Layer, u"CLAYER", Layer, u"0"},
    {Table::Linetype, u"CELTYPE", Linetype, u"ByLayer"},
    {Table::Style, u"TEXTSTYLE", Style, u"Standard"},
    {Table::DimensionStyle, u"DIMSTYLE", Name, u"Standard"},
};

/// The databases that exist, by serial number.
std::unordered_map<std::uint32_t, OdDbDatabase*>& databases() {
  // The map is never destroyed, so a database that goes while the process exits can still take
  // itself out.
  static auto& all = *new std::unordered_map<std::uint32_t, OdDbDatabase*>;
  return all;
}

// The upper 32 bits of an id are the serial number of its database, the lower 32 the place in
// objects_. The id 0x0000000200000005 is place 5 in database 2.
std::uint32_t serialOf(OdDbObjectId id) { return std::uint32_t(id.value() >> 32); }

bool hasEssentialName(WideView table, WideView name) {
  return std::ranges::any_of(kEssentialRecords, [&](const auto& essential) {
    // The table must be spelled exactly as in the list; only the name may differ in case.
    return essential.table == table && equalsIgnoringCase(essential.name, name);
  });
}

[[noreturn]] void refuseType(WideView type) {
  throw OdError(eInvalidInput, "an object of type \"" + toQString(type) + "\" cannot stand here");
}

/// Within the part of one application the braces of extended data nest, and a handle is a number.
void checkExtendedData(const Groups& extended) {
  const auto refuse = [](const char* complaint) { throw OdError(eInvalidInput, complaint); };
  int depth = 0;
  for (const Group& group : extended) {
    if (group.code == Application && depth > 0) refuse("a brace of extended data is left open");
    if (group.code == ExtendedControl) {
      if (group.text() != u"{" && group.text() != u"}") refuse("a brace is expected");
      // The texts "{", "{", "}" bring the depth to 1, 2 and 1, so the test after the loop refuses
      // them.
      depth += group.text() == u"{" ? 1 : -1;
      if (depth < 0) refuse("a brace of extended data closes what is not open");
    }
    bool isHandle = true;
    // Only the verdict is wanted, not the number. Empty text and values beyond 64 bits fail as
    // well.
    if (group.code == ExtendedHandle) (void)QStringView(group.text()).toULongLong(&isHandle, 16);
    if (!isHandle) refuse("a handle is a hexadecimal number");
  }
  if (depth > 0) refuse("a brace of extended data is left open");
}

}  // namespace

bool isValidSymbolName(WideView name, bool allowBar) {
  constexpr std::size_t kLongestName = 255;
  const auto isAllowed = [allowBar](char16_t c) {
    return c >= u' ' && WideView(u"<>/\\\":;?*,=`").find(c) == WideView::npos &&
           (allowBar || c != u'|');
  };
  // The test for an empty name comes first, because front() and back() need a character. Spaces
  // may stand inside a name but not at its ends; so may a bar, if allowBar is set: then "A|B"
  // passes, but "|B" does not.
  return !name.empty() && name.size() <= kLongestName && std::ranges::all_of(name, isAllowed) &&
         WideView(u" |").find(name.front()) == name.npos &&
         WideView(u" |").find(name.back()) == name.npos;
}

OdDbDatabase* OdDbObjectId::database() const {
  // Looked up on each call, so an id that outlives its database, or dates from before a clear(),
  // gives null and not a dangling pointer.
  const auto entry = databases().find(serialOf(*this));
  return entry == databases().end() ? nullptr : entry->second;
}

OdDbObject* OdDbObjectId::openObject(bool openErased) const {
  const OdDbDatabase* home = database();
  return home ? home->openObject(*this, openErased) : nullptr;
}

// ---- Beginning and end

OdDbDatabase::OdDbDatabase() {
  // This also assigns the serial number, which allocate() needs for the ids of the essential
  // objects.
  clear();
  addEssentials();
}

OdDbDatabase::~OdDbDatabase() {
  // An index stays valid if a reactor appends an object during the loop, where an iterator might
  // not.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    objects_[i]->reactors_.notify(&OdDbObjectReactor::goodbye, objects_[i].get());
  }
  reactors_.notify(&OdDbDatabaseReactor::goodbye, this);
  // Removed after the farewells, so that reactors can still resolve ids of this database while
  // they run.
  databases().erase(serial_);
}

void OdDbDatabase::clear() {
  static std::uint32_t lastSerial = 0;
  databases().erase(serial_);
  // A new serial number makes every id given out before invalid, though the places in objects_ are
  // used again from 0. Numbers start at 1, so an id of value 0 finds no database.
  databases()[serial_ = ++lastSerial] = this;
  objects_.clear();
  handles_.clear();
  nextHandle_ = 1;
  tables_.clear();
  // Until addEssentials() has set these again, methods that use the spaces or the named objects,
  // such as entities() and layouts(), must not be called.
  modelSpace_ = paperSpace_ = namedObjects_ = nullptr;
  header_.clear();
  otherSections_.clear();
}

void OdDbDatabase::addEssentials() {
  // Each step adds only what is lacking, so existing content is kept. The order matters: records
  // need their tables, the header variables are tested against the records, and the layouts need
  // both the two spaces and their dictionary.
  for (const char16_t* name : Table::All) {
    if (!table(name)) addTable(name);
  }
  for (const auto& essential : kEssentialRecords) {
    if (record(essential.table, essential.name)) continue;
    OdDbObject& made = allocate(Kind::Record, essential.table, {{Name, CVyString(essential.name)}});
    table(essential.table)->link(essential.name, made);
    addBrackets(made);
  }
  for (const auto& current : kCurrentRecords) {
    const Group* name = headerVariable(current.variable);
    if (name && record(current.table, name->text())) continue;
    setHeaderVariable(current.variable, {current.code, current.initial});
  }
  modelSpace_ = record(Table::Block, kModelSpace);
  paperSpace_ = record(Table::Block, kPaperSpace);

  if (!namedObjects_) namedObjects_ = &createDictionary();
  for (const char16_t* key : {kGroups, kLayouts}) {
    if (!OdDbDictionary::cast(namedObjects_->getAt(key))) {
      namedObjects_->link(key, createDictionary());
    }
  }
  if (layouts().empty()) {
    addLayout(u"Model", 0, *modelSpace_);
    addLayout(u"Layout1", 1, *paperSpace_);
  }
  // createDictionary() counts as a change through announce(), but completing a drawing shall not
  // make it look edited.
  changeCount_ = 0;
}

OdDbDictionary& OdDbDatabase::addTable(const CVyString& name, OdDbHandle handle) {
  const Groups groups = {{Name, name}, {Subclass, u"AcDbSymbolTable"}};
  OdDbObject& made = allocate(Kind::Table, u"TABLE", groups, handle);
  // The cast relies on allocate() making an OdDbDictionary for this kind.
  return *tables_.emplace_back(static_cast<OdDbDictionary*>(&made));
}

void OdDbDatabase::addLayout(WideView name, int tabOrder, OdDbObject& block) {
  OdDbObject& layout = allocate(Kind::Other, u"LAYOUT",
                                {{Subclass, u"AcDbPlotSettings"},
                                 {Subclass, u"AcDbLayout"},
                                 {Text, CVyString(name)},
                                 {TabOrder, tabOrder},
                                 {Owner, block.objectId()}});
  namedObjects_->subdictionary(kLayouts).link(name, layout);
  // Block and layout refer to each other: the layout through its Owner group, the block through
  // this pointer.
  mergeGroups(block.type_, block.groups_, Groups{{Pointer, layout.objectId()}});
}

// ---- Finding

OdDbObject* OdDbDatabase::openObject(OdDbObjectId id, bool openErased) const {
  const auto place = std::uint32_t(id.value());
  if (serialOf(id) != serial_ || place >= objects_.size()) return nullptr;
  OdDbObject* object = objects_[place].get();
  return openErased || !object->isErased() ? object : nullptr;
}

// Whether the object is erased is not tested here, unlike in openObject(), so the caller must
// look.
OdDbObject* OdDbDatabase::objectWithHandle(OdDbHandle handle) const {
  const auto entry = handles_.find(handle);
  return entry == handles_.end() ? nullptr : entry->second;
}

OdDbDictionary* OdDbDatabase::table(WideView name) const {
  for (OdDbDictionary* table : tables_) {
    const CVyString& own = table->name();
    if (own.size() == name.size() && equalsIgnoringCase(own, name)) return table;
  }
  return nullptr;
}

OdDbObject* OdDbDatabase::record(WideView tableName, WideView name) const {
  const OdDbDictionary* records = table(tableName);
  return records ? records->getAt(name) : nullptr;
}

WideView OdDbDatabase::currentRecordVariable(WideView table) {
  for (const auto& current : kCurrentRecords) {
    if (current.table == table) return current.variable;
  }
  return {};
}

std::unordered_set<const OdDbObject*> OdDbDatabase::recordsInUse(WideView tableName) const {
  // The table must exist. The result may also hold null, for a name without a record, and objects
  // of other tables; neither matters to callers, who only ask whether a given record is in it.
  const OdDbDictionary& records = *table(tableName);
  std::unordered_set<const OdDbObject*> used;
  if (const Group* current = headerVariable(currentRecordVariable(tableName))) {
    used.insert(records.getAt(current->text()));
  }
  for (const auto& object : objects_) {
    // What an erased object names or points to no longer counts as used.
    if (object->isErased()) continue;
    for (const Group& group : object->groups_) {
      const char16_t* named = tableNamedBy(object->kind_, object->type_, group.code);
      if (named && named == tableName) used.insert(records.getAt(group.text()));
      if (!group.id().isNull()) used.insert(openObject(group.id()));
    }
    for (const Group& group : object->xData_) {
      if (group.code == Application) used.insert(record(Table::Application, group.text()));
    }
  }
  for (const auto& [name, object] : records.entries()) {
    // A style without a name holds the shapes of line types.
    if (name.empty() || hasEssentialName(tableName, name)) used.insert(object);
  }
  return used;
}

void OdDbDatabase::purge(const OdDbDictionary& records) {
  const auto candidates = records.entries();
  // A block that goes may have been the last user of another.
  for (bool again = true; std::exchange(again, false);) {
    // Worked out once for each round. If block A holds the only insert of block B, the first round
    // erases A, the second erases B, and the third finds nothing and ends the loop.
    const auto used = recordsInUse(records.name());
    for (const auto& [name, record] : candidates) {
      if (record->isErased() || used.contains(record)) continue;
      record->setErased(true);
      again = true;
    }
  }
}

bool OdDbDatabase::isEssential(const OdDbObject& object) const {
  const OdDbObject* owner = object.owner_;
  // A record counts as essential as long as it is in use, not just when the file format expects
  // it. Finding out takes a pass over all objects.
  if (object.kind_ == Kind::Record) return recordsInUse(object.type_).contains(&object);
  // The entities that open and close a block or a sequence belong to their owner and cannot go
  // alone.
  if (object.isEntity()) return &object == owner->opener_ || &object == owner->terminator_;
  const OdDbObject* layoutDictionary = namedObjects_->getAt(kLayouts);
  return object.kind_ == Kind::Table || &object == namedObjects_ || &object == layoutDictionary ||
         (owner == layoutDictionary && object.type_ == u"LAYOUT");
}

std::vector<OdDbObject*> OdDbDatabase::entities() const {
  std::vector<OdDbObject*> all;
  // Both lists must ascend by id for the merge. Ids grow as objects are allocated, so the result
  // runs in the order of creation across the two spaces.
  std::ranges::merge(modelSpace_->members_, paperSpace_->members_, std::back_inserter(all), {},
                     &OdDbObject::id_, &OdDbObject::id_);
  std::erase_if(all, [](const OdDbObject* entity) { return entity->erased_; });
  return all;
}

OdDbObject* OdDbDatabase::entityAfter(const OdDbObject* entity) const {
  OdDbObject *model = modelSpace_->memberAfter(entity), *paper = paperSpace_->memberAfter(entity);
  // The lower id comes first: with place 12 next in model space and place 9 in paper space, the
  // latter is returned. If one space has no more, the other decides; if neither has, the result is
  // null.
  return !model || (paper && paper->id_ < model->id_) ? paper : model;
}

OdDbObject* OdDbDatabase::lastEntity() const {
  OdDbObject *model = modelSpace_->lastMember(), *paper = paperSpace_->lastMember();
  return !model || (paper && paper->id_ > model->id_) ? paper : model;
}

std::vector<OdDbDatabase::Layout> OdDbDatabase::layouts() const {
  std::vector<Layout> all;
  // Needs the layout dictionary, so addEssentials() creates that before it calls this.
  for (const auto& [name, object] : namedObjects_->subdictionary(kLayouts).entries()) {
    if (object->type_ != u"LAYOUT") continue;
    all.push_back(
        {name, (*object)[TabOrder].integer(), equalsIgnoringCase(name, u"Model"), object});
  }
  return all;
}

const Group* OdDbDatabase::headerVariable(WideView name) const {
  const auto entry = header_.find(name);
  // A variable can hold several groups, of which this gives the first; one without groups is
  // treated as missing.
  return entry == header_.end() || entry->second.empty() ? nullptr : &entry->second.front();
}

// ---- Adding

OdDbObject& OdDbDatabase::allocate(Kind kind, WideView type, Groups groups, OdDbHandle handle) {
  // Nothing is checked, linked to an owner or announced here; that is left to the caller. The kind
  // alone decides the class, and the casts to OdDbDictionary depend on that.
  const bool hasEntries = kind == Kind::Table || kind == Kind::Dictionary;
  std::unique_ptr<OdDbObject> object(hasEntries ? new OdDbDictionary : new OdDbObject);
  object->database_ = this;
  // The size is the place that the object gets below, so nothing may be appended in between.
  object->id_ = OdDbObjectId(std::uint64_t(serial_) << 32 | objects_.size());
  // A wanted handle is used only if it is not 0 and still free; otherwise the next number is
  // taken.
  object->handle_ = handle && !handles_.contains(handle) ? handle : nextHandle_++;
  object->kind_ = kind;
  object->type_ = type;
  completeGroups(type, groups);
  object->groups_ = std::move(groups);
  // The vector holds pointers, so this reference stays good when the vector grows.
  OdDbObject& made = *objects_.emplace_back(std::move(object));
  handles_[made.handle_] = &made;
  return made;
}

void OdDbDatabase::addBrackets(OdDbObject& object, Groups opener) {
  const bool isBlock = object.kind_ == Kind::Record && object.type_ == Table::Block;
  // Blocks get both an opener and a terminator, entities with sub-entities only a terminator.
  // Whatever is already present stays, so a second call adds nothing.
  if (!isBlock && !(object.isEntity() && hasSubEntities(object.type_, object.groups_))) return;
  const Group layer(Layer, isBlock ? CVyString(u"0") : object[Layer].text());
  if (isBlock && !object.opener_) {
    opener.insert(opener.begin(), layer);
    opener.emplace_back(Name, object.name());
    object.opener_ = &allocate(Kind::Entity, u"BLOCK", std::move(opener));
    object.opener_->owner_ = &object;
  }
  if (!object.terminator_) {
    // appendEntity() refuses an owner without a terminator, so an object can take members only
    // from here on.
    object.terminator_ = &allocate(Kind::Entity, isBlock ? u"ENDBLK" : u"SEQEND", {layer});
    object.terminator_->owner_ = &object;
  }
}

OdDbObject& OdDbDatabase::announce(OdDbObject& object, const Groups& xData) {
  object.mergeXData(xData);
  ++changeCount_;
  // Comes last, so that reactors see the object with its extended data and its links in place.
  reactors_.notify(&OdDbDatabaseReactor::objectAppended, this, &object);
  return object;
}

void OdDbDatabase::prepare(Kind kind, WideView type, Groups& groups, const Groups& xData) const {
  checkValues(groups);
  checkGroups(type, groups);
  for (const Group& group : groups) {
    // Erased objects of this drawing are accepted as targets, since the second argument opens them
    // too.
    if (!group.id().isNull() && !openObject(group.id(), true)) {
      throw OdError(eInvalidInput, "a group refers to an object of another drawing");
    }
    const char16_t* named = tableNamedBy(kind, type, group.code);
    if (!named || record(named, group.text())) continue;
    // A missing layer passes if its name is valid, because provideLayer() can create it: "Walls"
    // is let through, "Wa*ls" is not. Any other missing record is an error.
    if (group.code != Layer || !isValidSymbolName(group.text())) {
      throw OdError(eKeyNotFound, "there is no " + toQString(named) + " " + group.text().qt());
    }
  }

  Groups extended = xData;
  checkValues(extended);
  for (const Group& group : extended) {
    // The first group has to name an application, so that all the data after it belongs to one.
    if (group.code < FirstExtended || extended.front().code != Application) {
      throw OdError(eInvalidInput, "this is no extended data");
    }
    if (group.code == Application && !record(Table::Application, group.text())) {
      throw OdError(eUnregisteredApplication, group.text().qt() + " is not registered");
    }
  }
  checkExtendedData(extended);
  completeGroups(type, groups);
}

void OdDbDatabase::provideLayer(GroupSpan entity) {
  const CVyString& name = groupOf(entity, Layer).text();
  // For entities this runs after prepare() has accepted the name. The new layer is a record like
  // any other and is announced separately.
  if (!name.empty() && !record(Table::Layer, name)) addRecord(Table::Layer, {{Name, name}});
}

OdDbObject& OdDbDatabase::appendEntity(WideView typeName, Groups groups, OdDbObject* owner,
                                       const Groups& xData) {
  const CVyString type = upperCased(typeName);
  // Without an owner, the PaperSpace group of the entity chooses between the spaces; if it is
  // absent or 0, model space is meant.
  if (!owner) owner = groupOf(groups, PaperSpace).integer() ? paperSpace_ : modelSpace_;
  const WideView ownerType = ownerTypeOf(type).empty() ? Table::Block : ownerTypeOf(type);
  if (isReservedType(type) || kindOfType(type, groups) != Kind::Entity ||
      owner->type_ != ownerType || !owner->terminator_ || owner->isErased()) {
    refuseType(type);
  }
  if (type == u"INSERT") {
    const OdDbObject* block = record(Table::Block, groupOf(groups, Name).text());
    // A block cannot contain an insert of itself, and the two spaces cannot be inserted anywhere.
    // A missing block is null here and matches none of the three.
    if (block == owner || block == modelSpace_ || block == paperSpace_) refuseType(type);
  }

  Groups implied;
  // The pointer is used untested because addEssentials() makes sure that the variable exists.
  if (!findGroup(groups, Layer)) implied.emplace_back(Layer, headerVariable(u"CLAYER")->text());
  if (owner == paperSpace_) implied.emplace_back(PaperSpace, 1);
  mergeGroups(type, groups, implied);
  prepare(Kind::Entity, type, groups, xData);
  provideLayer(groups);

  // The checks lie above this line, so refused input leaves no half-made entity behind.
  OdDbObject& entity = allocate(Kind::Entity, type, std::move(groups));
  owner->adopt(entity);
  addBrackets(entity);
  return announce(entity, xData);
}

void OdDbDatabase::checkNewName(WideView table, WideView name, const OdDbObject* bearer) const {
  // A star opens the names of anonymous blocks and of the active viewport, which the drawing
  // gives out itself: no record is renamed to one.
  const bool starred =
      name.starts_with(u'*') && (table == Table::Block || table == Table::Viewport) && !bearer;
  // The flag serves as a length of 0 or 1: for a new block "*U1" only "U1" is checked, and a lone
  // star leaves an empty name, which is refused.
  if (!isValidSymbolName(name.substr(starred))) {
    throw OdError(eInvalidInput, "\"" + toQString(name) + "\" is no valid name");
  }
  // A record may meet itself here, so a change of case alone, from "walls" to "WALLS", is
  // possible.
  if (const OdDbObject* other = record(table, name); other && other != bearer) {
    throw OdError(eDuplicateKey, toQString(name) + " exists already");
  }
  if (bearer && hasEssentialName(table, bearer->name())) {
    throw OdError(eInUse, bearer->name().qt() + " keeps its name");
  }
}

OdDbObject& OdDbDatabase::addRecord(WideView tableName, Groups groups, const Groups& xData) {
  OdDbDictionary* records = table(tableName);
  if (!records) refuseType(tableName);
  // The table's own spelling is used from here on, since types are compared with regard to case.
  const CVyString& type = records->name();
  const bool isBlock = type == Table::Block;
  // For a block, the groups describe its BLOCK entity and end up there; the record itself gets
  // just the name.
  prepare(isBlock ? Kind::Entity : Kind::Record, isBlock ? u"BLOCK" : type, groups, xData);
  // This has to be a copy, because the groups are moved away below while the name is still needed.
  const CVyString name = groupOf(groups, Name).text();
  checkNewName(type, name, nullptr);

  OdDbObject& made = allocate(Kind::Record, type, isBlock ? Groups{{Name, name}} : groups);
  records->link(name, made);
  addBrackets(made, std::move(groups));
  if (isBlock) provideLayer(made.opener_->groups_);
  return announce(made, xData);
}

void OdDbDatabase::renameRecord(OdDbObject& record, const CVyString& newName) {
  // Copied before anything changes, as the record's own name is among the texts that follow()
  // rewrites. The new name is not checked here; that is the task of checkNewName().
  const CVyString name = record.name();
  const auto follow = [&](Group& group) {
    if (equalsIgnoringCase(group.text(), name)) group.value = newName;
  };
  table(record.type_)->relink(name, newName);
  if (const auto current = header_.find(currentRecordVariable(record.type_));
      current != header_.end()) {
    std::ranges::for_each(current->second, follow);
  }
  // Erased objects are not skipped, so their references follow the new name too.
  for (const auto& object : objects_) {
    const bool bearsName = object.get() == &record || object.get() == record.opener_;
    for (Group& group : object->groups_) {
      const char16_t* named = tableNamedBy(object->kind_, object->type_, group.code);
      // A BLOCK entity from a file has its name twice.
      const bool isOwnName =
          bearsName && (group.code == Name || (object->isEntity() && group.code == Description));
      // The code of a group decides whether its text is a name of this table; follow() then
      // changes it only if it matches the old one. Equal text in other groups stays.
      if ((named && named == record.type_) || isOwnName) follow(group);
    }
    for (Group& group : object->xData_) {
      if (group.code == Application && record.type_ == Table::Application) follow(group);
    }
  }
}

OdDbObject& OdDbDatabase::createObject(WideView typeName, Groups groups, const Groups& xData) {
  const CVyString type = upperCased(typeName);
  Kind kind = kindOfType(type, groups);
  // An entity type without a fixed form is stored as a plain object instead of being refused.
  if (kind == Kind::Entity && !hasFixedForm(type)) kind = Kind::Other;
  if (isReservedType(type) || (kind != Kind::Other && kind != Kind::Dictionary)) refuseType(type);
  prepare(kind, type, groups, xData);
  // The object is not yet entered in any dictionary; the caller links it, as addEssentials() does.
  return announce(allocate(kind, type, std::move(groups)), xData);
}

OdDbDictionary& OdDbDatabase::createDictionary() {
  return static_cast<OdDbDictionary&>(createObject(u"DICTIONARY"));
}
