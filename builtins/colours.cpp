// The dialogs that ask the user for a colour.

#include "builtins/builtin.h"
#include "platform/sdk/group_codes.h"

namespace {

using Page = CVyQtColorPicker::Page;

LispStatus askForIndex(tagnode** result, CVyLISPImpl& engine, int index, bool explicitOnly) {
  return answerUnlessCancelled(result, engine, api(engine).ColorDialog(explicitOnly, index), index);
}

/// A colour as a dotted pair: (62 . index), (420 . true colour) or (430 . "book$colour").
struct ColourPair {
  explicit ColourPair(const tagnode* pair) {
    const auto [key, value] = unpack<2>(isDotted(pair) ? pair->car : nullptr);
    code = integerOr(key, 0);
    number = integerOr(value, 0);
    const QString both = isString(value) ? toQString(text(value)) : QString();
    book = both.section('$', 0, 0);
    name = both.section('$', 1);
  }

  int code;
  std::int64_t number;
  CVyString book, name;
};

/// Null for a pair that is no colour.
std::unique_ptr<CVyQtColorPicker> newPicker(CVyAPI& host, const ColourPair& preset,
                                            bool explicitOnly) {
  const auto presetWith = [&](OdCmColor colour) {
    auto picker =
        host.NewColorPicker(explicitOnly, colour.isTrueColour ? Page::TrueColour : Page::Index);
    picker->setWriteForeground(colour.isTrueColour);
    picker->setColor(colour);
    return picker;
  };
  // A layer that is switched off has its colour negated.
  const std::int64_t number = std::abs(preset.number);
  switch (preset.code) {
    case GroupCode::Colour:
      return number > OdCmColor::kByLayer ? nullptr : presetWith(OdCmColor::fromIndex(int(number)));
    case GroupCode::TrueColour: return presetWith(OdCmColor::fromRgb(std::uint32_t(number)));
    case GroupCode::ColourName:
      if (auto picker = host.NewColorPicker(explicitOnly, Page::Index);
          picker->switchToColorBook(preset.book, preset.name) == HostCode::Ok) {
        return picker;
      }
      return presetWith(OdCmColor::fromRgb(0));
    default: return nullptr;
  }
}

void SetPickerColor(CVyQtColorPicker& picker, const ColourPair& layer) {
  if (layer.code == GroupCode::Colour) {
    picker.setLayerColor(OdCmColor::fromIndex(int(layer.number)));
  } else if (layer.code == GroupCode::TrueColour) {
    picker.setLayerColor(OdCmColor::fromRgb(std::uint32_t(layer.number)));
  } else if (const auto colour = picker.findBookColor(layer.book, layer.name)) {
    picker.setLayerColor(*colour);
  }
}

}  // namespace

LispStatus CLispImpl::f_acad_colordlg(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return askForIndex(result, *engine, integer(args), isNil(args->cdr));
}

LispStatus CLispImpl::f_GetColorIndex(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const tagnode* flag = isInt(args) ? args->cdr : args;
  return askForIndex(result, *engine, integerOr(args, OdCmColor::kForeground), isTrue(flag));
}

LispStatus CLispImpl::f_acad_truecolordlg(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [preset, flag, layer] = unpack<3>(args);
  const auto picker = newPicker(api(*engine), ColourPair(preset), isNil(flag));
  if (!picker) return answerNil(result, *engine);
  if (layer) SetPickerColor(*picker, ColourPair(layer));
  if (!picker->exec()) return answerNil(result, *engine);

  const auto [index, trueColour, bookName] = picker->getColorValues();
  ListBuilder pairs(*engine);
  const auto add = [&](int code, const auto& value) {
    return answerPair(pairs.next(), *engine, code, value);
  };
  VY_TRY(add(GroupCode::Colour, index));
  if (trueColour) VY_TRY(add(GroupCode::TrueColour, *trueColour));
  if (!bookName.empty()) VY_TRY(add(GroupCode::ColourName, bookName));
  return pairs.finish(result);
}
