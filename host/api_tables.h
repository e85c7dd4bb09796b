#pragma once

#include "host/codes.h"

/// Symbol tables and dictionaries. An operation that gives a chain gives null when it finds
/// nothing.
class CVyTableAPI {
 public:
  /// With `setNext`, the next walk of the table goes on behind the record.
  virtual gxa_resbufW* TblSearch(const CVyString& table, const CVyString& name, bool setNext) = 0;
  virtual gxa_resbufW* TblNext(const CVyString& table, bool rewind) = 0;
  virtual HostCode TblObjName(const CVyString& table, const CVyString& name,
                              EntityName& record) = 0;
  virtual HostCode TblMake(const gxa_resbufW* data) = 0;
  virtual HostCode TblMod(const gxa_resbufW* data) = 0;
  virtual HostCode TblDel(const CVyString& table, const CVyString& name) = 0;
  virtual HostCode TblRename(const CVyString& table, const CVyString& name,
                             const CVyString& newName) = 0;
  virtual HostCode TblPurge(const CVyString& table, std::int16_t flags) = 0;
  /// Makes a record the current one.
  virtual HostCode TblSet(const CVyString& table, const CVyString& name) = 0;
  virtual HostCode RegApp(const CVyString& application) = 0;
  virtual HostCode SnValid(const CVyString& name, bool allowBar) = 0;

  virtual HostCode NamedObjDict(EntityName& dictionary) = 0;
  virtual gxa_resbufW* DictSearch(const EntityName& dictionary, const CVyString& key,
                                  bool setNext) = 0;
  virtual gxa_resbufW* DictNext(const EntityName& dictionary, bool rewind) = 0;
  virtual HostCode DictAdd(const EntityName& dictionary, const CVyString& key,
                           const EntityName& object) = 0;
  virtual HostCode DictRemove(const EntityName& dictionary, const CVyString& key,
                              EntityName& removed) = 0;
  virtual HostCode DictRename(const EntityName& dictionary, const CVyString& key,
                              const CVyString& newKey) = 0;

 protected:
  ~CVyTableAPI() = default;
};
