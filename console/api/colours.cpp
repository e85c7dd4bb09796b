#include "console/api/colours.h"

#include "console/document.h"
#include "console/gui.h"

namespace {

class Picker final : public CVyQtColorPicker {
 public:
  Picker(bool explicitOnly, Page page) : offer_{.explicitOnly = explicitOnly, .page = page} {}

  void setColor(OdCmColor colour) override { offer_.preset = colour; }
  void setLayerColor(OdCmColor colour) override { offer_.layer = colour; }

  // The console has neither a graphics screen with a foreground nor colour books.
  void setWriteForeground(bool) override {}
  HostCode switchToColorBook(const CVyString&, const CVyString&) override {
    return HostCode::Error;
  }
  std::optional<OdCmColor> findBookColor(const CVyString&, const CVyString&) override { return {}; }

  bool exec() override {
    Widgets* shown = widgets();
    chosen_ = shown ? shown->chooseColour(offer_) : std::nullopt;
    return chosen_.has_value();
  }

  Choice getColorValues() override { return chosen_.value_or(Choice{}); }

 private:
  ColourOffer offer_;
  std::optional<Choice> chosen_;
};

}  // namespace

HostCode ConsoleColours::ColorDialog(bool explicitOnly, int& index) {
  if (!widgets()) return document_.fail(HostError::Unsupported);
  Picker picker(explicitOnly, Picker::Page::Index);
  picker.setColor(OdCmColor::fromIndex(index));
  if (!picker.exec()) return HostCode::Cancelled;
  index = picker.getColorValues().index;
  return HostCode::Ok;
}

std::unique_ptr<CVyQtColorPicker> ConsoleColours::NewColorPicker(bool explicitOnly,
                                                                 CVyQtColorPicker::Page page) {
  return std::make_unique<Picker>(explicitOnly, page);
}
