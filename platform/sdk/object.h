// The objects of a drawing. They belong to their database and live as long as it does, erased or
// not, so a pointer to one needs no closing. An operation that refuses throws `OdError`.
#pragma once

#include <functional>
#include <unordered_map>

#include "platform/sdk/error.h"
#include "platform/sdk/groups.h"
#include "platform/sdk/reactor_list.h"

class OdDbDictionary;

using OdDbHandle = std::uint64_t;

/// A handle as programs and files have it: hexadecimal. Reading gives 0 for any other text.
CVyString handleText(OdDbHandle handle);
OdDbHandle handleFromText(WideView text);

/// The database has no undo and takes no change back, so it never sends `cancelled`,
/// `modifyUndone` and `reappended`.
class OdDbObjectReactor {
 public:
  virtual ~OdDbObjectReactor() = default;
  virtual void cancelled(const OdDbObject*) {}
  virtual void copied(const OdDbObject*, const OdDbObject* /*copy*/) {}
  virtual void erased(const OdDbObject*, bool /*erasing*/) {}
  virtual void goodbye(const OdDbObject*) {}
  virtual void openedForModify(const OdDbObject*) {}
  virtual void modified(const OdDbObject*) {}
  virtual void subObjModified(const OdDbObject*, const OdDbObject* /*subObject*/) {}
  virtual void modifyUndone(const OdDbObject*) {}
  virtual void modifiedXData(const OdDbObject*) {}
  virtual void unappended(const OdDbObject*) {}
  virtual void reappended(const OdDbObject*) {}
  virtual void objectClosed(const OdDbObjectId&) {}
};

class OdDbObject {
 public:
  enum class Kind { Entity, Record, Table, Dictionary, Other };

  OdDbObject(const OdDbObject&) = delete;
  virtual ~OdDbObject() = default;

  OdDbDatabase& database() const { return *database_; }
  OdDbObjectId objectId() const { return id_; }
  OdDbHandle handle() const { return handle_; }
  /// Null for the roots of the database, and for an object that no dictionary has taken.
  OdDbObject* owner() const { return owner_; }
  Kind kind() const { return kind_; }
  bool isEntity() const { return kind_ == Kind::Entity; }
  /// In upper case: "LINE", "LAYER", "XRECORD".
  const CVyString& type() const { return type_; }

  // ---- Contents

  /// All but the type, the handle, the owner, the extension dictionary and the extended data.
  const Groups& groups() const { return groups_; }
  /// The first group with a code: `circle[GroupCode::Radius].real()`. Zero or empty without one.
  const Group& operator[](int code) const { return groupOf(groups_, code); }
  bool has(int code) const { return findGroup(groups_, code); }
  const CVyString& name() const { return (*this)[GroupCode::Name].text(); }

  /// Replaces all groups. A new name for a table record is carried to whatever uses the record.
  /// `xData` replaces the data of the applications that it names; a name alone removes them.
  void setGroups(Groups groups, const Groups& xData = {});
  /// The same, but the groups whose codes are not among the changes stay.
  void modify(const Groups& changes, const Groups& xData = {});
  void set(int code, Group::Value value) { modify({{code, std::move(value)}}); }

  /// The extended data, in which each application's part opens with its name.
  const Groups& xData() const { return xData_; }
  /// One application's part, with its name; empty when there is none.
  GroupSpan xData(WideView application) const;
  void setXData(const Groups& xData) { setGroups(groups_, xData); }

  OdDbDictionary* extensionDictionary() const;
  /// Gives the one that is there, if there is one.
  OdDbDictionary& createExtensionDictionary();

  // ---- The entities of a block record, and the vertices or attributes of an entity

  /// In order, the erased ones included.
  const std::vector<OdDbObject*>& members() const { return members_; }
  /// These two pass over what is erased. `memberAfter` gives the first member that was made after
  /// an object, and the very first for null.
  OdDbObject* memberAfter(const OdDbObject* object) const;
  OdDbObject* lastMember() const;
  /// The BLOCK before the members and the ENDBLK or SEQEND behind them; null where there is none.
  OdDbObject* opener() const { return opener_; }
  OdDbObject* terminator() const { return terminator_; }
  /// Whether this is a vertex, an attribute or the SEQEND of another entity.
  bool isSubEntity() const { return isEntity() && owner_ && owner_->isEntity(); }

  // ---- Life

  /// An entity is erased with its owner.
  bool isErased() const { return erased_ || (isEntity() && owner_ && owner_->isErased()); }
  /// Erases or restores. Refused for what the drawing needs, such as a layer that is in use.
  void erase(bool erasing = true);
  /// Takes back an object that was left unfinished. It cannot be restored.
  void unappend();
  /// Appends a copy of an entity, with its members and extended data, to the same owner.
  OdDbObject& copy();

  void addReactor(OdDbObjectReactor* reactor) { reactors_.add(reactor); }
  void removeReactor(OdDbObjectReactor* reactor) { reactors_.remove(reactor); }

 protected:
  OdDbObject() = default;
  /// Makes a change between the notifications that announce and report it.
  void change(const std::function<void()>& edit);

 private:
  friend class OdDbDatabase;
  friend class OdDbDictionary;
  friend class DxfReader;

  void announceChange();
  void setErased(bool erasing);
  void adopt(OdDbObject& member);
  void mergeXData(const Groups& xData);

  OdDbDatabase* database_ = nullptr;
  OdDbObjectId id_;
  OdDbHandle handle_ = 0;
  OdDbObject* owner_ = nullptr;
  Kind kind_ = Kind::Other;
  bool erased_ = false;
  bool unappended_ = false;
  CVyString type_;
  Groups groups_;
  Groups xData_;
  OdDbDictionary* extension_ = nullptr;

  std::vector<OdDbObject*> members_;
  mutable std::size_t liveEnd_ = 0;  // the members from here on are known to be erased
  OdDbObject* opener_ = nullptr;
  OdDbObject* terminator_ = nullptr;
  ReactorList<OdDbObjectReactor> reactors_;
};

/// Objects by key, in the order in which they came; case does not count. An erased object is no
/// entry. A symbol table is one too, whose records come from `OdDbDatabase::addRecord`.
class OdDbDictionary final : public OdDbObject {
 public:
  struct Entry {
    CVyString key;
    OdDbObject* object;
  };

  /// Null for null, and for an object that is no dictionary. A symbol table does not pass.
  static OdDbDictionary* cast(OdDbObject* object);

  OdDbObject* getAt(WideView key) const;
  std::vector<Entry> entries() const;
  /// For walking while entries come and go: the first entry from `cursor` on, which moves past it.
  OdDbObject* next(std::size_t& cursor) const;
  /// The cursor that stands behind an entry.
  std::size_t cursorAfter(WideView key) const;

  /// Takes an object without an owner. What was under the key is erased.
  void setAt(WideView key, OdDbObject& object);
  /// Leaves the object without an owner, but does not erase it. Null when there is no such entry.
  OdDbObject* remove(WideView key);
  void rename(WideView key, WideView newKey);
  /// The dictionary under a key, which is made when the key is free.
  OdDbDictionary& subdictionary(WideView key);

 private:
  friend class OdDbDatabase;
  friend class OdDbObject;
  friend class DxfReader;

  OdDbDictionary() = default;
  void requireDictionary() const;
  void link(WideView key, OdDbObject& object);
  void relink(WideView key, WideView newKey);

  std::vector<Entry> entries_;  // a removed one stays, without its object, so that cursors hold
  std::unordered_map<std::u16string, std::size_t> places_;  // by key in upper case
};
