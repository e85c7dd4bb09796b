#pragma once

#include <optional>

#include "host/codes.h"
#include "platform/sdk/groups.h"

class CVySelectionSet {
 public:
  virtual unsigned GetId() const = 0;
  virtual int GetCount() const = 0;
  /// The index must be below the count.
  virtual OdDbObjectId GetAt(int index) const = 0;

 protected:
  ~CVySelectionSet() = default;
};

/// What to select. Each part may be absent, and with none the user is asked.
struct SelectionRequest {
  const char16_t* mode = nullptr;
  std::optional<Point> first, second;
  const gxa_resbufW* points = nullptr;  // in place of the first point
  const gxa_resbufW* filter = nullptr;
};

/// Selection sets. A set lives while references to it are held; a new one waits for its first.
class CVySelectionAPI {
 public:
  virtual HostCode SSAddRef(const SelectionName& set) = 0;
  virtual HostCode SSFree(const SelectionName& set) = 0;
  /// The number of the document that the set belongs to.
  virtual HostCode SSGetDbNo(const SelectionName& set, std::int32_t& number) = 0;
  /// Null when the name stands for no set.
  virtual CVySelectionSet* GetSSPtr(const SelectionName& set) = 0;

  virtual HostCode SSGet(const SelectionRequest& request, SelectionName& set) = 0;
  /// Adds to a new set when none is given. A name of zeros is no entity.
  virtual HostCode SSAdd(const EntityName& entity, const SelectionName* set,
                         SelectionName& result) = 0;
  virtual HostCode SSDel(const EntityName& entity, const SelectionName& set) = 0;
  virtual HostCode SSMemb(const EntityName& entity, const SelectionName& set) = 0;
  virtual HostCode SSLength(const SelectionName& set, std::int32_t& count) = 0;
  virtual HostCode SSName(const SelectionName& set, std::int32_t index, EntityName& entity) = 0;
  /// A list that tells how a member was selected, or one for each member when the index is -1.
  virtual HostCode SSNameX(gxa_resbufW** entries, const SelectionName& set, std::int32_t index) = 0;

  /// The entities that show grips, and those that are selected before a command asks.
  virtual HostCode SSGetFirst(std::optional<SelectionName>& gripped,
                              std::optional<SelectionName>& picked) = 0;
  virtual HostCode SSSetFirst(const SelectionName* set) = 0;
  virtual HostCode SSSetFirstToAll() = 0;
  virtual HostCode SetPreselect(const SelectionName* set) = 0;
  /// What these three take out of the selection is for the host to say.
  virtual HostCode Remove(const SelectionName& set) = 0;
  virtual HostCode RemoveAll() = 0;
  virtual HostCode RemDelAll() = 0;

  /// `Ok` when the text matches a wildcard pattern, as it would in a filter but with case counting.
  virtual HostCode WcMatch(WideView text, WideView pattern) = 0;

 protected:
  ~CVySelectionAPI() = default;
};
