#pragma once

#include "host/codes.h"

class CVySelectionSet {
 public:
  virtual unsigned GetId() const = 0;

 protected:
  ~CVySelectionSet() = default;
};

/// Selection sets. A set lives while references to it are held.
class CVySelectionAPI {
 public:
  virtual HostCode SSAddRef(const SelectionName& set) = 0;
  virtual HostCode SSFree(const SelectionName& set) = 0;
  /// The number of the document that the set belongs to.
  virtual HostCode SSGetDbNo(const SelectionName& set, std::int32_t& number) = 0;
  /// Null when the name stands for no set.
  virtual CVySelectionSet* GetSSPtr(const SelectionName& set) = 0;

 protected:
  ~CVySelectionAPI() = default;
};
