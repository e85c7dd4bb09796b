#include "console/api/selection.h"

#include "console/host.h"

ConsoleSelection::Set* ConsoleSelection::find(const SelectionName& name) {
  const auto entry = sets_.find(name);
  return entry == sets_.end() ? nullptr : &entry->second;
}

HostCode ConsoleSelection::SSAddRef(const SelectionName& name) {
  Set* set = find(name);
  if (!set) return document_.fail(HostError::InvalidName);
  ++set->references;
  return HostCode::Ok;
}

HostCode ConsoleSelection::SSFree(const SelectionName& name) {
  Set* set = find(name);
  if (!set) return document_.fail(HostError::InvalidName);
  if (--set->references <= 0) sets_.erase(name);
  return HostCode::Ok;
}

HostCode ConsoleSelection::SSGetDbNo(const SelectionName& name, std::int32_t& number) {
  if (!find(name)) return document_.fail(HostError::InvalidName);
  ConsoleHost& host = document_.host();
  number = 0;
  while (number < host.GetDocumentCount() && host.GetDocument(number) != &document_) ++number;
  return HostCode::Ok;
}
