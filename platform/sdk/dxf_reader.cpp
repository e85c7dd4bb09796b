#include <QFile>
#include <charconv>

#include "platform/sdk/dxf.h"
#include "platform/sdk/dxf_values.h"
#include "platform/sdk/envelope.h"
#include "platform/sdk/object_types.h"

using namespace GroupCode;
using Kind = OdDbObject::Kind;

namespace {

/// Leaves room for the handles of all the objects to come.
constexpr OdDbHandle kHighestHandle = OdDbHandle(1) << 62;

struct Damage {
  int line;
  QString complaint;
};

/// A group 0 with the groups up to the next. Its ids are still the handles that the file has.
struct Item {
  CVyString type;
  int line;
  Groups groups;
};

std::string_view trimmed(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
  return text.substr(0, text.find_last_not_of(" \t") + 1);
}

/// Cuts the text of a file into items.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest_(text) {
    if (rest_.starts_with("\xEF\xBB\xBF")) rest_.remove_prefix(3);
    advance();
  }

  /// The highest handle that the file gives out.
  OdDbHandle lastHandle = 0;

  /// All items before the one that ends the file.
  std::vector<Item> items() {
    if (code_ != Type) fail("a section is expected");
    std::vector<Item> items;
    while (trimmed(value_) != "EOF") {
      Item item{upperCased(parseDxfText(trimmed(value_), isUtf8_)), line_};
      if (item.type.empty()) fail("a type is expected");
      for (advance(); code_ != Type;) {
        item.groups.push_back(takeGroup());
        notice(item.groups);
      }
      items.push_back(std::move(item));
    }
    return items;
  }

  int line() const { return line_; }

 private:
  [[noreturn]] void fail(const QString& complaint) const { throw Damage{line_, complaint}; }

  std::string_view takeLine() {
    ++line_;
    if (rest_.empty()) fail("the file ends too early");
    std::string_view line = rest_.substr(0, rest_.find('\n'));
    rest_.remove_prefix(std::min(line.size() + 1, rest_.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
  }

  template <class Number>
  Number whole(std::string_view text, const char* what, int base = 10) const {
    text = trimmed(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    Number number;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number, base);
    if (error != std::errc() || end != text.end()) fail(QString(what) + " is expected");
    return number;
  }

  void advance() {
    do {
      code_ = whole<int>(takeLine(), "a group code");
      if (kindOfGroup(code_) == GroupKind::None) fail(QString("%1 is no group code").arg(code_));
      value_ = takeLine();
    } while (code_ == Comment);
  }

  double takeReal() {
    const std::optional<double> real = parseDxfReal(trimmed(value_), code_);
    if (!real) fail("a number is expected");
    advance();
    return *real;
  }

  Group takeGroup() {
    Group group(code_, 0);
    switch (kindOfGroup(code_)) {
      case GroupKind::Point: {
        const double x = takeReal();
        if (code_ != group.code + kNextCoordinate) fail("a Y coordinate is expected");
        const double y = takeReal();
        group.flat = code_ != group.code + 2 * kNextCoordinate;
        group.value = Point{x, y, group.flat ? 0 : takeReal()};
        return group;
      }
      case GroupKind::Real: return {group.code, takeReal()};
      case GroupKind::Short:
      case GroupKind::Long: group.value = whole<std::int64_t>(value_, "a whole number"); break;
      case GroupKind::Id:
        group.value = OdDbObjectId(value_.empty() ? 0 : whole<OdDbHandle>(value_, "a handle", 16));
        break;
      case GroupKind::Binary: group.value = bytes(trimmed(value_)); break;
      default: group.value = text();
    }
    advance();
    return group;
  }

  Group::Bytes bytes(std::string_view digits) const {
    if (digits.size() % 2) fail("a byte is cut off");
    Group::Bytes bytes;
    for (; !digits.empty(); digits.remove_prefix(2)) {
      bytes.push_back(whole<std::uint8_t>(digits.substr(0, 2), "a byte", 16));
    }
    return bytes;
  }

  CVyString text() const {
    const auto isAscii = [](unsigned char c) { return c < 0x80; };
    if (!isUtf8_ && hasOtherCodePage_ && !std::ranges::all_of(value_, isAscii)) {
      fail("the text is in a code page that cannot be read");
    }
    return parseDxfText(value_, isUtf8_);
  }

  /// Learns from the group that was read last how to read on.
  void notice(GroupSpan groups) {
    const Group& group = groups.back();
    if (group.code == Handle || group.code == DimensionStyleHandle) {
      const OdDbHandle handle = handleFromText(group.text());
      const bool isSeed = groups.size() > 1 && groups.end()[-2].code == Variable;
      if (handle && handle <= kHighestHandle) lastHandle = std::max(lastHandle, handle - isSeed);
    }
    if (groups.size() < 2 || groups.end()[-2].code != Variable) return;
    const CVyString& variable = groups.end()[-2].text();
    if (variable == u"$ACADVER") isUtf8_ = group.text() >= WideView(kUnicodeDxfVersion);
    if (variable == u"$DWGCODEPAGE") hasOtherCodePage_ = upperCased(group.text()) != u"ANSI_1252";
  }

  std::string_view rest_;
  int line_ = 0;
  int code_ = 0;  // with `value_`, the pair of lines that is next to be taken
  std::string_view value_;
  bool isUtf8_ = false;
  bool hasOtherCodePage_ = false;
};

}  // namespace

/// Builds a database from the items of a file.
class DxfReader {
 public:
  explicit DxfReader(OdDbDatabase& database) : database_(database) {}

  void read(std::string_view text) {
    Scanner scanner(text);
    std::vector<Item> items = scanner.items();
    items.push_back({u"EOF", scanner.line()});  // nothing reads past this one
    next_ = items.data();

    database_.clear();
    database_.nextHandle_ = scanner.lastHandle + 1;
    try {
      while (next_->type != u"EOF") section();
      finish();
    } catch (...) {
      database_.clear();
      database_.addEssentials();
      throw;
    }
  }

 private:
  /// What an object's envelope refers to, which may come later in the file.
  struct Links {
    OdDbHandle owner, extensionDictionary;
    Groups entries;
  };

  [[noreturn]] void unexpected() const {
    throw Damage{next_->line, next_->type.qt() + " is out of place"};
  }

  Item& expect(WideView type) {
    if (next_->type != type) unexpected();
    return *next_++;
  }

  /// Runs `step` until the item that ends a part of the file is next.
  void until(WideView end, const std::function<void()>& step) {
    for (; next_->type != end; step()) {
      if (next_->type == u"EOF" || next_->type == u"SECTION" || next_->type == u"ENDSEC") {
        unexpected();
      }
    }
  }

  void section() {
    const Groups& head = expect(u"SECTION").groups;
    if (head.empty() || head[0].code != Name) {
      throw Damage{next_[-1].line, "the section has no name"};
    }
    const CVyString name = upperCased(head[0].text());
    if (name == u"HEADER") {
      header(head);
    } else if (name == u"TABLES") {
      until(u"ENDSEC", [&] { table(); });
    } else if (name == u"BLOCKS") {
      until(u"ENDSEC", [&] { block(); });
    } else if (name == u"ENTITIES") {
      OdDbObject &model = blockRecord(u"*Model_Space"), &paper = blockRecord(u"*Paper_Space");
      until(u"ENDSEC",
            [&] { entity(groupOf(next_->groups, PaperSpace).integer() ? paper : model); });
    } else if (name == u"OBJECTS") {
      until(u"ENDSEC", [&] { object(); });
    } else {
      Groups kept(head.begin() + 1, head.end());
      until(u"ENDSEC", [&] {
        kept.emplace_back(Type, next_->type);
        std::ranges::move(next_++->groups, std::back_inserter(kept));
      });
      // A picture of the drawing would soon be wrong.
      if (name != u"THUMBNAILIMAGE") database_.otherSections_[name] = std::move(kept);
    }
    expect(u"ENDSEC");
  }

  void header(GroupSpan groups) {
    Groups* value = nullptr;
    for (const Group& group : groups) {
      if (group.code == Variable) {
        // The custom properties repeat two names, and are kept together under the first.
        const CVyString name = upperCased(group.text()).trimLeft(u"$");
        const bool isCustom = name.starts_with(u"CUSTOMPROPERTY");
        value = &database_.header_[isCustom ? u"CUSTOMPROPERTYTAG" : name];
        if (!isCustom) value->clear();
        if (!value->empty()) value->push_back(group);
      } else if (value) {
        value->push_back(group);
      }
    }
  }

  /// Makes the object of the next item.
  OdDbObject& take(Kind kind) {
    Item& item = *next_++;
    Envelope envelope = takeEnvelope(item.type, item.groups);
    const OdDbHandle handle = envelope.handle <= kHighestHandle ? envelope.handle : 0;
    OdDbObject& made =
        kind == Kind::Table
            ? database_.addTable(upperCased(groupOf(item.groups, Name).text()), handle)
            : database_.allocate(kind, item.type, std::move(item.groups), handle);
    made.xData_ = std::move(envelope.xData);
    if (!made.isEntity() || !envelope.extensionDictionary.isNull()) {
      links_[&made] = {envelope.owner.value(), envelope.extensionDictionary.value(),
                       std::move(envelope.entries)};
    }
    return made;
  }

  void table() {
    const CVyString name = upperCased(groupOf(next_->groups, Name).text());
    if (next_->type != u"TABLE" || kindOfType(name, {}) != Kind::Record || database_.table(name)) {
      unexpected();
    }
    auto& records = static_cast<OdDbDictionary&>(take(Kind::Table));
    while (next_->type == name) {
      OdDbObject& record = take(Kind::Record);
      if (name == Table::Block && records.getAt(record.name())) {
        throw Damage{next_[-1].line, "the block is defined twice"};
      }
      enter(records, record);
    }
    expect(u"ENDTAB");
  }

  /// Viewports and shape files share names, and then the first is the one that is found.
  static void enter(OdDbDictionary& table, OdDbObject& record) {
    if (!table.getAt(record.name())) return table.link(record.name(), record);
    table.entries_.push_back({record.name(), &record});
    record.owner_ = &table;
  }

  /// Old files have no table of blocks, and other names for the two spaces.
  OdDbObject& blockRecord(CVyString name) {
    const bool isOldSpace =
        equalsIgnoringCase(name, u"$Model_Space") || equalsIgnoringCase(name, u"$Paper_Space");
    if (isOldSpace && !database_.record(Table::Block, name)) name[0] = u'*';
    if (!database_.table(Table::Block)) database_.addTable(Table::Block);
    if (!database_.record(Table::Block, name)) {
      enter(*database_.table(Table::Block),
            database_.allocate(Kind::Record, Table::Block, {{Name, name}}));
    }
    return *database_.record(Table::Block, name);
  }

  void block() {
    if (next_->type != u"BLOCK") unexpected();
    OdDbObject& record = blockRecord(groupOf(next_->groups, Name).text());
    if (record.opener_) throw Damage{next_->line, "the block is defined twice"};
    (record.opener_ = &take(Kind::Entity))->owner_ = &record;
    mergeGroups(u"BLOCK", record.opener_->groups_, Groups{{Name, record.name()}});
    completeGroups(u"BLOCK", record.opener_->groups_);
    until(u"ENDBLK", [&] { entity(record); });
    (record.terminator_ = &take(Kind::Entity))->owner_ = &record;
  }

  void entity(OdDbObject& owner) {
    const CVyString& type = next_->type;
    if (isReservedType(type) || !ownerTypeOf(type).empty()) unexpected();
    if (kindOfType(type, {}) != Kind::Entity) unexpected();
    OdDbObject& made = take(Kind::Entity);
    owner.adopt(made);
    if (!hasSubEntities(made.type_, made.groups_)) return;
    while (ownerTypeOf(next_->type) == made.type_) made.adopt(take(Kind::Entity));
    if (next_->type != u"SEQEND") unexpected();
    (made.terminator_ = &take(Kind::Entity))->owner_ = &made;
  }

  void object() {
    const Kind kind = kindOfType(next_->type, {});
    if (isReservedType(next_->type) || kind == Kind::Record) unexpected();
    OdDbObject& made = take(kind == Kind::Dictionary ? kind : Kind::Other);
    if (!database_.namedObjects_) database_.namedObjects_ = OdDbDictionary::cast(&made);
  }

  void finish() {
    for (const auto& object : database_.objects_) resolve(object->groups_);
    for (auto* part : {&database_.header_, &database_.otherSections_}) {
      for (auto& [name, groups] : *part) resolve(groups);
    }
    findOwners();
    database_.addEssentials();
    for (std::size_t i = 0; i < database_.objects_.size(); ++i) {
      OdDbObject& object = *database_.objects_[i];
      database_.addBrackets(object);
      if (!object.isEntity()) continue;
      if (!object.has(Layer)) mergeGroups(object.type_, object.groups_, Groups{{Layer, u"0"}});
      const CVyString& layer = object[Layer].text();
      if (database_.record(Table::Layer, layer)) continue;
      enter(*database_.table(Table::Layer),
            database_.allocate(Kind::Record, Table::Layer, {{Name, layer}}));
    }
  }

  void resolve(Groups& groups) const {
    for (Group& group : groups) {
      if (group.id().isNull()) continue;
      const OdDbObject* object = database_.objectWithHandle(group.id().value());
      group.value = object ? object->objectId() : OdDbObjectId();
    }
  }

  /// Works outwards from the objects whose place is known, so that no file can make an object its
  /// own owner. What is never reached stays without one.
  void findOwners() {
    std::unordered_multimap<OdDbHandle, OdDbObject*> claimants;
    std::vector<OdDbObject*> placed;
    for (const auto& object : database_.objects_) {
      if (isLoose(*object))
        claimants.emplace(links_[object.get()].owner, object.get());
      else
        placed.push_back(object.get());
    }
    while (!placed.empty()) {
      OdDbObject* owner = placed.back();
      placed.pop_back();
      const auto claim = [&](OdDbObject* object) {
        if (!object || !isLoose(*object)) return false;
        placed.push_back(object);
        object->owner_ = owner;
        return true;
      };
      if (const auto links = links_.find(owner); links != links_.end()) {
        const auto& [formerOwner, extensionHandle, entries] = links->second;
        auto* extension = OdDbDictionary::cast(database_.objectWithHandle(extensionHandle));
        if (claim(extension)) owner->extension_ = extension;
        OdDbDictionary* dictionary = OdDbDictionary::cast(owner);
        for (std::size_t i = 1; dictionary && i < entries.size(); ++i) {
          OdDbObject* entry = database_.objectWithHandle(entries[i].id().value());
          const Group& key = entries[i - 1];
          if (!entry || key.code != Key || dictionary->getAt(key.text())) continue;
          claim(entry);
          OdDbObject* const entryOwner = entry->owner_;  // another's, if this is only a reference
          dictionary->link(key.text(), *entry);
          entry->owner_ = entryOwner;
        }
      }
      const auto [first, last] = claimants.equal_range(owner->handle_);
      for (auto claimant = first; claimant != last; ++claimant) claim(claimant->second);
    }
  }

  bool isLoose(const OdDbObject& object) const {
    return !object.owner_ && object.kind_ != Kind::Table && &object != database_.namedObjects_;
  }

  OdDbDatabase& database_;
  Item* next_ = nullptr;
  std::unordered_map<const OdDbObject*, Links> links_;
};

void readDxf(OdDbDatabase& database, const CVyString& path) {
  QFile file(path.qt());
  const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  if (file.error() != QFile::NoError) {
    throw OdError(eFileError, path.qt() + ": " + file.errorString());
  }
  try {
    DxfReader(database).read({text.data(), std::size_t(text.size())});
  } catch (const Damage& damage) {
    throw OdError(
        eFileError,
        QString("%1, line %2: %3").arg(path.qt(), QString::number(damage.line), damage.complaint));
  }
}
