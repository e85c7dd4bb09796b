// A drawing. An operation that refuses throws `OdError`.
#pragma once

#include <map>
#include <unordered_set>

#include "platform/sdk/object.h"

/// The symbol tables. Each is named after the type of its records.
namespace Table {

inline constexpr char16_t Viewport[] = u"VPORT", Linetype[] = u"LTYPE", Layer[] = u"LAYER",
                          Style[] = u"STYLE", View[] = u"VIEW", Ucs[] = u"UCS",
                          Application[] = u"APPID", DimensionStyle[] = u"DIMSTYLE",
                          Block[] = u"BLOCK_RECORD";

/// In the order of a file.
inline constexpr const char16_t* All[] = {Viewport, Linetype,    Layer,          Style, View,
                                          Ucs,      Application, DimensionStyle, Block};

}  // namespace Table

/// The bits of a layer's flags.
namespace LayerFlag {

enum { Frozen = 1, FrozenInNewViewports = 2, Locked = 4 };

}  // namespace LayerFlag

class OdDbDatabaseReactor {
 public:
  virtual ~OdDbDatabaseReactor() = default;
  virtual void objectAppended(const OdDbDatabase*, const OdDbObject*) {}
  virtual void objectUnAppended(const OdDbDatabase*, const OdDbObject*) {}
  /// Never sent, as there is no undo.
  virtual void objectReAppended(const OdDbDatabase*, const OdDbObject*) {}
  virtual void objectOpenedForModify(const OdDbDatabase*, const OdDbObject*) {}
  virtual void objectModified(const OdDbDatabase*, const OdDbObject*) {}
  virtual void objectErased(const OdDbDatabase*, const OdDbObject*, bool /*erased*/) {}
  virtual void goodbye(const OdDbDatabase*) {}
};

class OdDbDatabase {
 public:
  /// An empty drawing, with the records and dictionaries that every drawing has.
  OdDbDatabase();
  OdDbDatabase(const OdDbDatabase&) = delete;
  virtual ~OdDbDatabase();

  // ---- Finding

  /// Null for an object of another database, and for an erased one unless that is asked for.
  OdDbObject* openObject(OdDbObjectId id, bool openErased = false) const;
  /// Erased or not; null when there is none.
  OdDbObject* objectWithHandle(OdDbHandle handle) const;

  /// By one of the names in `Table`, whatever its case; null for any other.
  OdDbDictionary* table(WideView name) const;
  OdDbObject* record(WideView table, WideView name) const;
  /// The header variable that names the current record of a table; empty when it has none.
  static WideView currentRecordVariable(WideView table);
  /// Erases the records of a table that the drawing does not need and nothing in it refers to.
  void purge(const OdDbDictionary& table);

  /// Block records.
  OdDbObject& modelSpace() const { return *modelSpace_; }
  OdDbObject& paperSpace() const { return *paperSpace_; }
  /// The main entities of both spaces in the order of their making, without the erased ones.
  std::vector<OdDbObject*> entities() const;
  /// The one of them that was made after an entity, or the first for null; null at the end.
  OdDbObject* entityAfter(const OdDbObject* entity) const;
  OdDbObject* lastEntity() const;

  OdDbDictionary& namedObjects() const { return *namedObjects_; }

  struct Layout {
    CVyString name;
    int tabOrder;
    bool isModel;
    OdDbObject* object;
  };
  /// In the order of their dictionary.
  std::vector<Layout> layouts() const;

  // ---- Adding. The types that object_types.cpp knows are checked and get their default groups.

  /// Appends an entity to a block record, or a vertex or an attribute to its entity. Without an
  /// owner it goes to the space that its groups name. A layer that is missing is made.
  OdDbObject& appendEntity(WideView type, Groups groups, OdDbObject* owner = nullptr,
                           const Groups& xData = {});
  /// The name is among the groups. For a block the groups are those of its BLOCK entity.
  OdDbObject& addRecord(WideView table, Groups groups, const Groups& xData = {});
  /// An object such as an "XRECORD" or a "DICTIONARY". It is saved once a dictionary has taken it.
  OdDbObject& createObject(WideView type, Groups groups = {}, const Groups& xData = {});
  OdDbDictionary& createDictionary();

  // ---- Header variables, by their names in upper case and without "$". They are saved.

  /// Null when the drawing has none of that name.
  const Group* headerVariable(WideView name) const;
  /// The code is the one that files have for the variable.
  void setHeaderVariable(WideView name, Group value) { header_[name] = {std::move(value)}; }

  /// Counts the changes to objects, so that a host can tell whether there is unsaved work.
  std::uint64_t changeCount() const { return changeCount_; }

  void addReactor(OdDbDatabaseReactor* reactor) { reactors_.add(reactor); }
  void removeReactor(OdDbDatabaseReactor* reactor) { reactors_.remove(reactor); }

 private:
  friend class OdDbDictionary;
  friend class OdDbObject;
  friend class DxfReader;
  friend class DxfWriter;

  /// Makes an object without checks or notifications, with a new handle when that one is no good.
  OdDbObject& allocate(OdDbObject::Kind kind, WideView type, Groups groups, OdDbHandle handle = 0);
  /// Gives a block record or an entity with members the brackets that it lacks.
  void addBrackets(OdDbObject& object, Groups opener = {});
  OdDbObject& announce(OdDbObject& object, const Groups& xData);
  void addEssentials();
  OdDbDictionary& addTable(const CVyString& name, OdDbHandle handle = 0);
  void addLayout(WideView name, int tabOrder, OdDbObject& block);
  void clear();

  /// Checks the groups that an object is to have, and puts them in their full form.
  void prepare(OdDbObject::Kind kind, WideView type, Groups& groups, const Groups& xData) const;
  void provideLayer(GroupSpan entity);
  void checkNewName(WideView table, WideView name, const OdDbObject* bearer) const;
  void renameRecord(OdDbObject& record, const CVyString& newName);
  std::unordered_set<const OdDbObject*> recordsInUse(WideView table) const;
  bool isEssential(const OdDbObject& object) const;

  std::uint32_t serial_ = 0;  // the upper half of each id; the lower is the place in `objects_`
  std::vector<std::unique_ptr<OdDbObject>> objects_;
  std::unordered_map<OdDbHandle, OdDbObject*> handles_;
  OdDbHandle nextHandle_ = 1;
  std::vector<OdDbDictionary*> tables_;
  OdDbObject* modelSpace_ = nullptr;
  OdDbObject* paperSpace_ = nullptr;
  OdDbDictionary* namedObjects_ = nullptr;
  std::map<CVyString, Groups> header_;
  std::map<CVyString, Groups> otherSections_;  // of the file that was read, kept for saving
  std::uint64_t changeCount_ = 0;
  ReactorList<OdDbDatabaseReactor> reactors_;
};

/// Whether a text can name a table record. `allowBar` admits the "|" of names from other drawings.
bool isValidSymbolName(WideView name, bool allowBar = false);
