/*
 * Declares the document's table and dictionary calls, which work on the document's database and
 * keep nothing of their own but walk positions. The Tbl calls find a container by table name and
 * the Dict calls by entity name, after which both go through the same private helpers.
 */
#pragma once

#include <map>

#include "host/api_tables.h"
#include "platform/sdk/object.h"

class ConsoleDocument;

class ConsoleTables : public virtual CVyTableAPI {
 public:
  // The document is held by reference and has to outlive this object.
  explicit ConsoleTables(ConsoleDocument& document) : document_(document) {}

  gxa_resbufW* TblSearch(const CVyString& table, const CVyString& name, bool setNext) override;
  gxa_resbufW* TblNext(const CVyString& table, bool rewind) override;
  HostCode TblObjName(const CVyString& table, const CVyString& name, EntityName& record) override;
  HostCode TblMake(const gxa_resbufW* data) override;
  // The name in the chain selects the record and cannot change it. TblRename does that.
  HostCode TblMod(const gxa_resbufW* data) override;
  HostCode TblDel(const CVyString& table, const CVyString& name) override;
  HostCode TblRename(const CVyString& table, const CVyString& name,
                     const CVyString& newName) override;
  /// The flags mean nothing here.
  HostCode TblPurge(const CVyString& table, std::int16_t) override;
  HostCode TblSet(const CVyString& table, const CVyString& name) override;
  HostCode RegApp(const CVyString& application) override;
  HostCode SnValid(const CVyString& name, bool allowBar) override;

  HostCode NamedObjDict(EntityName& dictionary) override;
  gxa_resbufW* DictSearch(const EntityName& dictionary, const CVyString& key,
                          bool setNext) override;
  gxa_resbufW* DictNext(const EntityName& dictionary, bool rewind) override;
  HostCode DictAdd(const EntityName& dictionary, const CVyString& key,
                   const EntityName& object) override;
  HostCode DictRemove(const EntityName& dictionary, const CVyString& key,
                      EntityName& removed) override;
  HostCode DictRename(const EntityName& dictionary, const CVyString& key,
                      const CVyString& newKey) override;

 private:
  // Each gives null when there is none.
  OdDbDictionary* tableNamed(WideView name) const;
  OdDbObject* recordNamed(WideView table, WideView name) const;
  OdDbDictionary* dictionaryNamed(const EntityName& name) const;
  // With setNext, a hit also moves the container's walk to just after the entry found.
  OdDbObject* search(const OdDbDictionary* entries, WideView key, bool setNext);
  // Gives the entry at the container's position, from the start if rewind is set, and null at the
  // end.
  OdDbObject* step(const OdDbDictionary* entries, bool rewind);

  ConsoleDocument& document_;
  // Keyed by container, so walks of different tables can be interleaved, while two walks of the
  // same table share one position.
  std::map<OdDbObjectId, std::size_t> cursors_;  // where the walk of each table and dictionary is
};
