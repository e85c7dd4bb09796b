#include "console/api/colours.h"

#include <QColorDialog>

#include "console/colours.h"
#include "console/document.h"
#include "console/gui.h"

namespace {

/// The dialog knows only red, green and blue. So "by layer" and "by block" cannot be chosen in it,
/// but a preset that the user leaves alone stays what it is.
class Picker final : public CVyQtColorPicker {
 public:
  Picker(bool explicitOnly, Page page) : explicitOnly_(explicitOnly), page_(page) {}

  void setColor(OdCmColor colour) override { preset_ = colour; }
  void setLayerColor(OdCmColor colour) override { layer_ = colour; }

  // The console has neither a graphics screen with a foreground nor colour books.
  void setWriteForeground(bool) override {}
  HostCode switchToColorBook(const CVyString&, const CVyString&) override {
    return HostCode::Error;
  }
  std::optional<OdCmColor> findBookColor(const CVyString&, const CVyString&) override { return {}; }

  bool exec() override {
    if (startWidgets()) chosen_ = QColorDialog::getColor(shownFirst());
    return chosen_.isValid();
  }

  Choice getColorValues() override {
    if (presetIsOfferedIndex() && chosen_.rgb() == shownFirst().rgb()) return {preset_.value};
    const int index = nearestColourIndex(chosen_);
    if (page_ == Page::Index && indexColour(index).rgb() == chosen_.rgb()) return {index};
    return {index, chosen_.rgb() & RGB_MASK};
  }

 private:
  QColor shownFirst() const {
    const bool byLayer = !preset_.isTrueColour && preset_.value == OdCmColor::kByLayer;
    const OdCmColor& shown = byLayer ? layer_ : preset_;
    return shown.isTrueColour ? QColor(QRgb(shown.value)) : indexColour(shown.value);
  }

  bool presetIsOfferedIndex() const {
    const int margin = explicitOnly_ ? 1 : 0;
    return !preset_.isTrueColour && preset_.value >= OdCmColor::kByBlock + margin &&
           preset_.value <= OdCmColor::kByLayer - margin;
  }

  bool explicitOnly_;
  Page page_;
  OdCmColor preset_ = OdCmColor::fromRgb(0), layer_;
  QColor chosen_;
};

}  // namespace

HostCode ConsoleColours::ColorDialog(bool explicitOnly, int& index) {
  if (!startWidgets()) return document_.fail(HostError::Unsupported);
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
