#pragma once

#include <map>

#include "host/api_selection.h"

class ConsoleDocument;

class ConsoleSelection : public virtual CVySelectionAPI {
 public:
  explicit ConsoleSelection(ConsoleDocument& document) : document_(document) {}

  HostCode SSAddRef(const SelectionName& name) override;
  HostCode SSFree(const SelectionName& name) override;
  HostCode SSGetDbNo(const SelectionName& name, std::int32_t& number) override;
  CVySelectionSet* GetSSPtr(const SelectionName& name) override { return find(name); }

 private:
  struct Set final : CVySelectionSet {
    unsigned GetId() const override { return id; }
    unsigned id = 0;
    int references = 0;
  };

  Set* find(const SelectionName& name);

  ConsoleDocument& document_;
  std::map<SelectionName, Set> sets_;
};
