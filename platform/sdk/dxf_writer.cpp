/*
 * Writes a database out as a text DXF file. DxfWriter first works out which objects are saved,
 * then emits the sections in order; each group ends up in put, which adds a code line and a value
 * line to one text buffer. putObject empties that buffer into the device when it has grown large,
 * and write sends what is left. References are checked against the set of saved objects, so that
 * set has to be complete before the first section. writeDxf replaces the file at the path only at
 * the final commit.
 */
#include <QSaveFile>

#include "platform/sdk/dxf.h"
#include "platform/sdk/dxf_values.h"
#include "platform/sdk/envelope.h"

using namespace GroupCode;

// Serves a single write, since saved_ is filled once and not cleared. The database and the device
// are held by reference and have to outlive it.
class DxfWriter {
 public:
  DxfWriter(const OdDbDatabase& database, QIODevice& file) : database_(database), file_(file) {}

  void write() {
    findSaved();
    section(u"HEADER", [&] { header(); });
    const auto& others = database_.otherSections_;
    // CLASSES has its place between HEADER and TABLES, so it is picked out here and skipped in the
    // loop below, which puts the other sections behind OBJECTS.
    if (others.contains(u"CLASSES")) section(u"CLASSES", [&] { put(others.at(u"CLASSES")); });
    section(u"TABLES", [&] { tables(); });
    section(u"BLOCKS", [&] { blocks(); });
    section(u"ENTITIES", [&] {
      for (const OdDbObject* entity : database_.entities()) putEntity(*entity);
    });
    section(u"OBJECTS", [&] { objects(); });
    for (const auto& other : others) {
      if (other.first != u"CLASSES") section(other.first, [&] { put(other.second); });
    }
    put({Type, u"EOF"});
    flush();
  }

 private:
  /// An object is saved when it and its owners, up to a root of the database, are not erased.
  void findSaved() {
    std::unordered_multimap<const OdDbObject*, const OdDbObject*> owned;
    for (const auto& object : database_.objects_) {
      if (!object->isEntity()) owned.emplace(object->owner(), object.get());
    }
    // The walk starts from the named objects dictionary, the tables and the entities, and goes
    // down from owner to owned. Whatever hangs below an erased object is not reached through it.
    std::vector<const OdDbObject*> waiting = {&database_.namedObjects()};
    for (const auto& object : database_.objects_) {
      if (object->isEntity() || object->kind() == OdDbObject::Kind::Table) {
        waiting.push_back(object.get());
      }
    }
    while (!waiting.empty()) {
      const OdDbObject* object = waiting.back();
      waiting.pop_back();
      if (object->isErased()) continue;
      // Entities only pass the walk on to what they own. savedHandle recognises them by isEntity
      // instead.
      if (!object->isEntity()) saved_.insert(object);
      const auto [first, last] = owned.equal_range(object);
      for (auto entry = first; entry != last; ++entry) waiting.push_back(entry->second);
    }
  }

  // Gives handle 0 for an object that is erased, unknown or not saved, so that no reference in the
  // file points to an object left out for that reason.
  OdDbHandle savedHandle(OdDbObjectId id) const {
    const OdDbObject* object = database_.openObject(id);
    return object && (object->isEntity() || saved_.contains(object)) ? object->handle() : 0;
  }

  void section(const CVyString& name, const std::function<void()>& contents) {
    put(Groups{{Type, u"SECTION"}, {Name, name}});
    contents();
    put({Type, u"ENDSEC"});
  }

  void header() {
    // A copy, because ACADVER is taken out and HANDSEED replaced while the database stays as it
    // is.
    auto variables = database_.header_;
    const CVyString version = groupOf(variables[u"ACADVER"], Text).text();
    variables.erase(u"ACADVER");
    variables[u"HANDSEED"] = {{Handle, handleText(database_.nextHandle_)}};
    // The versions compare as texts: AC1015 is raised to AC1021, AC1032 stays, and a missing
    // version reads as an empty text and becomes AC1021 too.
    put(Groups{{Variable, u"$ACADVER"}, {Text, std::max<CVyString>(version, kUnicodeDxfVersion)}});
    for (const auto& [name, value] : variables) {
      put({Variable, CVyString(u"$" + name)});
      put(value);
    }
  }

  void tables() {
    for (const WideView name : Table::All) {
      const OdDbDictionary& table = *database_.table(name);
      const auto records = table.entries();
      // The count goes out under a 16-bit code, so 40000 records are announced as 32767. The
      // records themselves are all written.
      Groups more = {{Flags, std::min<std::int64_t>(std::ssize(records), INT16_MAX)}};
      if (name == Table::DimensionStyle) more.emplace_back(Subclass, u"AcDbDimStyleTable");
      putObject(table, more);
      for (const auto& record : records) putObject(*record.object);
      put({Type, u"ENDTAB"});
    }
  }

  void blocks() {
    for (const auto& [name, block] : database_.table(Table::Block)->entries()) {
      putObject(*block->opener());
      // The members of these two blocks are left out here; only their opener and terminator are
      // written.
      if (block != &database_.modelSpace() && block != &database_.paperSpace()) putMembers(*block);
      putObject(*block->terminator());
    }
  }

  void objects() {
    putObject(database_.namedObjects());
    for (const auto& object : database_.objects_) {
      const bool belongs = object->kind() == OdDbObject::Kind::Dictionary ||
                           object->kind() == OdDbObject::Kind::Other;
      // A saved object of these kinds without an owner can only be the named objects dictionary,
      // which is already written above.
      if (belongs && object->owner() && saved_.contains(object.get())) putObject(*object);
    }
  }

  void putMembers(const OdDbObject& owner) {
    for (const OdDbObject* member : owner.members()) {
      if (!member->isErased()) putEntity(*member);
    }
  }

  void putEntity(const OdDbObject& entity) {
    putObject(entity);
    putMembers(entity);
    if (entity.terminator()) putObject(*entity.terminator());
  }

  // Overwrites scratch_, so `more` must not point into it. The extra groups come behind the
  // object's own, and the extended data last, because a reader takes everything from the first
  // application name on as extended data.
  void putObject(const OdDbObject& object, GroupSpan more = {}) {
    scratch_.clear();
    appendWithEnvelope(scratch_, object);
    put(scratch_);
    put(more);
    put(object.xData());
    if (text_.size() > kBufferSize) flush();
  }

  void put(GroupSpan groups) {
    for (const Group& group : groups) put(group);
  }

  void put(const Group& group) {
    putCode(group.code);
    switch (kindOfGroup(group.code)) {
      case GroupKind::Point: putPoint(group); break;
      case GroupKind::Real: appendDxfReal(text_, group.code, group.real()); break;
      case GroupKind::Short:
      case GroupKind::Long: text_ += std::to_string(group.wideInteger()); break;
      case GroupKind::Id: appendDxfText(text_, handleText(savedHandle(group.id()))); break;
      case GroupKind::Binary: {
        const Group::Bytes& bytes = group.bytes();
        text_ += QByteArrayView(bytes).toByteArray().toHex().toUpper().toStdString();
        break;
      }
      default: appendDxfText(text_, group.text());
    }
    text_ += '\n';
  }

  void putPoint(const Group& group) {
    const Point& point = group.point();
    // The Z is dropped only if the point was flat and its Z is still 0. Under code 10, a flat (1,
    // 2, 0) gives the codes 10 and 20; (1, 2, 5) gives 10, 20 and 30.
    const int dimensions = group.flat && point[2] == 0 ? 2 : 3;
    for (int axis = 0; axis < dimensions; ++axis) {
      if (axis > 0) {
        text_ += '\n';
        putCode(group.code + axis * kNextCoordinate);
      }
      appendDxfReal(text_, group.code, point[axis]);
    }
  }

  void putCode(int code) {
    // Pads codes to three places: 0, 70 and 100 all end in the same column.
    text_ += code < 10 ? "  " : code < 100 ? " " : "";
    text_ += std::to_string(code) + '\n';
  }

  /// The file remembers a write that failed.
  void flush() {
    file_.write(text_.data(), std::ssize(text_));
    text_.clear();
  }

  static constexpr std::size_t kBufferSize = 1 << 16;

  const OdDbDatabase& database_;
  QIODevice& file_;
  std::unordered_set<const OdDbObject*> saved_;  // apart from the entities
  Groups scratch_;
  std::string text_;
};

void writeDxf(const OdDbDatabase& database, const CVyString& path) {
  QSaveFile file(path.qt());
  if (file.open(QIODevice::WriteOnly)) {
    // write reports no failure itself; a failed write shows when commit returns false. Without a
    // successful commit, QSaveFile leaves an existing file at the path untouched.
    DxfWriter(database, file).write();
    if (file.commit()) return;
  }
  throw OdError(eFileError, path.qt() + ": " + file.errorString());
}
