#pragma once

#include "host/api_colours.h"

class ConsoleDocument;

/// The colour dialog, behind both ways of asking for a colour.
class ConsoleColours : public virtual CVyColourAPI {
 public:
  explicit ConsoleColours(ConsoleDocument& document) : document_(document) {}

  HostCode ColorDialog(bool explicitOnly, int& index) override;
  std::unique_ptr<CVyQtColorPicker> NewColorPicker(bool explicitOnly,
                                                   CVyQtColorPicker::Page page) override;

 private:
  ConsoleDocument& document_;
};
