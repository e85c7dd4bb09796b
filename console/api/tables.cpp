/*
 * Answers requests about symbol tables and dictionaries by resolving names to database objects and
 * handing back chains, entity names or result codes. Tables and dictionaries are both
 * OdDbDictionary containers, so they share one search and one step. These keep a walk position per
 * container in cursors_, which is how a search can set where the next step begins. Changes to
 * single records and entries run inside attempt, after the lookups that have to succeed first.
 */
#include "console/api/tables.h"

#include "console/api/api.h"
#include "console/api/object_data.h"

namespace {

/// To programs a block is its BLOCK entity.
OdDbObject* faceOf(OdDbObject* record) {
  // Null passes through, so the result of a failed lookup can be handed in unchecked.
  return record && record->opener() ? record->opener() : record;
}

/// A record without the groups that only say what and where it is.
gxa_resbufW* summaryOf(CVyBufferAPI& host, OdDbObject* record) {
  // TblSearch and TblNext rely on this: a record not found, or the end of a walk, becomes a null
  // chain.
  if (!record) return nullptr;
  Groups list = describe(*faceOf(record));
  takeEnvelope(record->type(), list);
  std::erase_if(list, [](const Group& group) {
    return group.code == GroupCode::EntityName || group.code == GroupCode::Subclass ||
           group.code == GroupCode::Layer;
  });
  return chainOf(host, list);
}

// Matches by prefix and in any case, so numbered layouts such as "*Paper_Space0" count as well.
bool isLayoutBlock(const OdDbObject& record) {
  const QString name = record.name().qt();
  return record.type() == Table::Block && (name.startsWith("*Model_Space", Qt::CaseInsensitive) ||
                                           name.startsWith("*Paper_Space", Qt::CaseInsensitive));
}

/// What only the file format needs, and a walk passes over.
bool isHidden(const OdDbObject& record) {
  // Only TblNext asks this. TblSearch still finds these records by name.
  return isLayoutBlock(record) ||
         (record.type() == Table::Linetype && (equalsIgnoringCase(record.name(), u"ByLayer") ||
                                               equalsIgnoringCase(record.name(), u"ByBlock")));
}

}  // namespace

OdDbDictionary* ConsoleTables::tableNamed(WideView name) const {
  // The type in a chain may be "BLOCK", as TblMake and TblMod pass it here, and it has to lead to
  // the block table. Any other name goes to the database as given.
  return document_.database().table(equalsIgnoringCase(name, u"BLOCK") ? Table::Block : name);
}

OdDbObject* ConsoleTables::recordNamed(WideView table, WideView name) const {
  const OdDbDictionary* records = tableNamed(table);
  return records ? records->getAt(name) : nullptr;
}

OdDbDictionary* ConsoleTables::dictionaryNamed(const EntityName& name) const {
  // An object that is not a dictionary counts as none, so callers need only one null check.
  return OdDbDictionary::cast(objectNamed(document_, name));
}

OdDbObject* ConsoleTables::search(const OdDbDictionary* entries, WideView key, bool setNext) {
  OdDbObject* found = entries ? entries->getAt(key) : nullptr;
  // The walk moves only on a hit. A failed search leaves it where it was, and a later step then
  // continues after the entry found.
  if (found && setNext) cursors_[entries->objectId()] = entries->cursorAfter(key);
  return found;
}

OdDbObject* ConsoleTables::step(const OdDbDictionary* entries, bool rewind) {
  if (!entries) return nullptr;
  // A container not walked before gets a position of 0 here, so its first step starts at the
  // beginning even without a rewind. It is a reference because the position has to last between
  // calls.
  std::size_t& cursor = cursors_[entries->objectId()];
  if (rewind) cursor = 0;
  return entries->next(cursor);
}

// ---- Symbol tables

gxa_resbufW* ConsoleTables::TblSearch(const CVyString& table, const CVyString& name, bool setNext) {
  return summaryOf(document_.api(), search(tableNamed(table), name, setNext));
}

gxa_resbufW* ConsoleTables::TblNext(const CVyString& table, bool rewind) {
  // Only the first step may rewind. Rewinding again in the loop below would return to the same
  // hidden record for ever.
  OdDbObject* record = step(tableNamed(table), rewind);
  while (record && isHidden(*record)) record = step(tableNamed(table), false);
  return summaryOf(document_.api(), record);
}

HostCode ConsoleTables::TblObjName(const CVyString& table, const CVyString& name,
                                   EntityName& record) {
  // For a block this is the name of its BLOCK entity, not of the block record.
  return giveName(document_, faceOf(recordNamed(table, name)), record);
}

HostCode ConsoleTables::TblMake(const gxa_resbufW* chain) {
  const ObjectData data(chain);
  const OdDbDictionary* table = tableNamed(data.type);
  if (!table) return document_.fail(HostError::InvalidTable);
  // The table's own name is passed on, not the type from the chain, since "BLOCK" is only an alias
  // that tableNamed understands.
  return attempt(document_, [&] {
    document_.database().addRecord(table->name(), data.groups, data.envelope.xData);
  });
}

HostCode ConsoleTables::TblMod(const gxa_resbufW* chain) {
  ObjectData data(chain);
  // Changes to a block go to its BLOCK entity, the same object that summaryOf describes.
  OdDbObject* record = faceOf(recordNamed(data.type, groupOf(data.groups, GroupCode::Name).text()));
  if (!record) return document_.fail(HostError::InvalidName);
  // The name only finds the record, in whatever case it is given.
  std::erase_if(data.groups, [](const Group& group) { return group.code == GroupCode::Name; });
  return attempt(document_, [&] { record->modify(data.groups, data.envelope.xData); });
}

HostCode ConsoleTables::TblDel(const CVyString& table, const CVyString& name) {
  // The record itself, not its BLOCK entity, so that deleting a block does not merely erase the
  // entity that opens it.
  OdDbObject* record = recordNamed(table, name);
  if (!record) return document_.fail(HostError::InvalidName);
  return attempt(document_, [&] { record->erase(); });
}

HostCode ConsoleTables::TblRename(const CVyString& table, const CVyString& name,
                                  const CVyString& newName) {
  OdDbObject* record = recordNamed(table, name);
  if (!record) return document_.fail(HostError::InvalidName);
  return attempt(document_, [&] { record->set(GroupCode::Name, newName); });
}

HostCode ConsoleTables::TblPurge(const CVyString& table, std::int16_t) {
  const OdDbDictionary* records = tableNamed(table);
  if (!records) return document_.fail(HostError::InvalidTable);
  // What the purge achieves is not reported: the result is Ok even if nothing was removed, and
  // only an unknown table fails.
  document_.database().purge(*records);
  return HostCode::Ok;
}

HostCode ConsoleTables::TblSet(const CVyString& table, const CVyString& name) {
  const OdDbObject* record = recordNamed(table, name);
  if (!record) return document_.fail(HostError::InvalidName);
  // Through the system variable, so that its listeners hear of it.
  HostChain value(document_.api());
  // The name as the record holds it, not as the caller spelled it.
  if (!value.appendText(record->name())) return HostCode::NoMemory;
  return document_.api().SetVar(OdDbDatabase::currentRecordVariable(record->type()), *value);
}

HostCode ConsoleTables::RegApp(const CVyString& application) {
  return attempt(document_, [&] {
    document_.database().addRecord(Table::Application, {{GroupCode::Name, application}});
  });
}

HostCode ConsoleTables::SnValid(const CVyString& name, bool allowBar) {
  return isValidSymbolName(name, allowBar) ? HostCode::Ok : document_.fail(HostError::InvalidName);
}

// ---- Dictionaries

HostCode ConsoleTables::NamedObjDict(EntityName& dictionary) {
  // This gives programs the dictionary from which the calls below can start.
  return giveName(document_, &document_.database().namedObjects(), dictionary);
}

gxa_resbufW* ConsoleTables::DictSearch(const EntityName& dictionary, const CVyString& key,
                                       bool setNext) {
  const OdDbObject* found = search(dictionaryNamed(dictionary), key, setNext);
  // Unlike a table record, the object is described in full, with its entity name and layer groups
  // kept.
  return found ? chainOf(document_.api(), describe(*found)) : nullptr;
}

gxa_resbufW* ConsoleTables::DictNext(const EntityName& dictionary, bool rewind) {
  const OdDbObject* found = step(dictionaryNamed(dictionary), rewind);
  return found ? chainOf(document_.api(), describe(*found)) : nullptr;
}

HostCode ConsoleTables::DictAdd(const EntityName& name, const CVyString& key,
                                const EntityName& objectName) {
  OdDbDictionary* dictionary = dictionaryNamed(name);
  OdDbObject* object = objectNamed(document_, objectName);
  if (!dictionary || !object) return document_.fail(HostError::InvalidName);
  // An existing entry is never replaced. The caller has to remove it first.
  if (dictionary->getAt(key)) return document_.fail(HostError::Refused);
  return attempt(document_, [&] { dictionary->setAt(key, *object); });
}

HostCode ConsoleTables::DictRemove(const EntityName& name, const CVyString& key,
                                   EntityName& removed) {
  OdDbDictionary* dictionary = dictionaryNamed(name);
  // The name is taken before the entry goes, as the key no longer leads to the object afterwards.
  // A missing dictionary or key arrives as null and has to end here, because the next line uses
  // the dictionary unchecked. The walk is left alone.
  const HostCode code = giveName(document_, search(dictionary, key, false), removed);
  return code != HostCode::Ok ? code : attempt(document_, [&] { dictionary->remove(key); });
}

HostCode ConsoleTables::DictRename(const EntityName& name, const CVyString& key,
                                   const CVyString& newKey) {
  OdDbDictionary* dictionary = dictionaryNamed(name);
  // Only the dictionary is checked here. A missing old key or a new key already in use is left to
  // rename.
  if (!dictionary) return document_.fail(HostError::InvalidName);
  return attempt(document_, [&] { dictionary->rename(key, newKey); });
}
