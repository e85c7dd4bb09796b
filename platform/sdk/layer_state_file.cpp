// A layer state as groups, and those groups in a file: a line for each code and each value.

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/sdk/dxf_values.h"
#include "platform/sdk/layer_states.h"
#include "platform/sdk/object_types.h"

namespace {

using namespace GroupCode;

// The plot style shares its code with Name, which is 2. The state's own name goes under Text,
// which is 1, so the two do not clash.
constexpr int kSwitches = 90, kMask = 91, kPlotStyle = Name;
constexpr char16_t kOpening[] = u"LAYERSTATE", kClosing[] = u"EOF";

[[noreturn]] void refuseFile(const CVyString& path, const char* why) {
  throw OdError(eFileError, path.qt() + ' ' + why);
}

// Reads pairs of lines until the end and throws at the first pair that does not parse. Whether the
// list is a whole layer state is for readFile to check.
Groups readGroups(const CVyString& path) {
  QFile file(path.qt());
  if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    refuseFile(path, "cannot be read");
  }
  Groups groups;
  while (!file.atEnd()) {
    bool valid;
    const short code = file.readLine().trimmed().toShort(&valid);
    QByteArray line = file.readLine();
    // Only the line end is cut, so spaces around a name survive, while the code line above is
    // trimmed.
    if (line.endsWith('\n')) line.chop(1);
    if (valid && kindOfGroup(code) == GroupKind::Text) {
      groups.emplace_back(code, parseDxfText(line.toStdString(), true));
    } else if (valid) {
      // Values that are not text have to be whole numbers: "25" passes, but "0.5" or an empty line
      // clears `valid` and the file is refused.
      groups.emplace_back(code, line.toInt(&valid));
    }
    if (!valid) refuseFile(path, "is damaged");
  }
  return groups;
}

}  // namespace

bool LayerSettings::isLineweight(int hundredths) { return isStandardLineweight(hundredths); }

Groups OdDbLayerState::toGroups() const {
  // The mask comes before the layers, and each layer starts with its name, because fromGroups
  // opens a new layer at that code and gives it all that follows.
  Groups groups = {{kMask, mask}};
  for (const LayerSettings& layer : layers) {
    groups.insert(groups.end(), {{Layer, layer.name},
                                 {kSwitches, layer.switches},
                                 {Colour, layer.colour.index},
                                 {Lineweight, layer.lineweight},
                                 {Linetype, layer.linetype},
                                 {kPlotStyle, layer.plotStyle}});
    // The true colour and the book name are written only if present. When they are missing,
    // fromGroups leaves those fields at their defaults.
    if (layer.colour.rgb) groups.emplace_back(TrueColour, *layer.colour.rgb);
    if (!layer.colour.bookName.empty()) groups.emplace_back(ColourName, layer.colour.bookName);
  }
  return groups;
}

OdDbLayerState OdDbLayerState::fromGroups(GroupSpan groups) {
  OdDbLayerState state{.mask = groupOf(groups, kMask).integer()};
  for (const Group& group : groups) {
    if (group.code == Layer) state.layers.push_back({.name = group.text()});
    // Groups in front of the first layer, such as the mask, belong to no layer and are passed
    // over.
    if (state.layers.empty()) continue;
    LayerSettings& layer = state.layers.back();
    switch (const int number = group.integer(); group.code) {
      case kSwitches: layer.switches = number; break;
      // An index that is no layer colour falls back to 7.
      case Colour: layer.colour.index = LayerColour::isIndex(number) ? number : 7; break;
      case TrueColour: layer.colour.rgb = number; break;
      case ColourName: layer.colour.bookName = group.text(); break;
      case Linetype: layer.linetype = group.text(); break;
      case Lineweight: layer.lineweight = std::int16_t(number); break;
      case kPlotStyle: layer.plotStyle = group.text(); break;
      default: break;
    }
  }
  return state;
}

void OdDbLayerState::writeFile(const CVyString& path) const {
  Groups groups = toGroups();
  // The opening and closing groups frame the list so that readFile can tell a whole file from one
  // cut short. A lineweight of 25 takes two lines, "370" and "25".
  groups.insert(groups.begin(), {{Type, kOpening}, {Text, name}});
  groups.emplace_back(Type, kClosing);

  std::string lines;
  for (const Group& group : groups) {
    lines += std::to_string(group.code) + '\n';
    if (kindOfGroup(group.code) == GroupKind::Text) {
      appendDxfText(lines, group.text());
    } else {
      lines += std::to_string(group.integer());
    }
    lines += '\n';
  }
  QSaveFile file(path.qt());
  // The new content takes the place of an old file only at commit, so a failure before that leaves
  // the old one as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(lines.data(), std::ssize(lines)) < 0 ||
      !file.commit()) {
    refuseFile(path, "cannot be written");
  }
}

OdDbLayerState OdDbLayerState::readFile(const CVyString& path) {
  const Groups groups = readGroups(path);
  // The test for an empty list has to come first, as front and back need at least one group.
  if (groups.empty() || groups.front() != Group(Type, kOpening) ||
      groups.back() != Group(Type, kClosing)) {
    refuseFile(path, "holds no whole layer state");
  }
  OdDbLayerState state = fromGroups(groups);
  // fromGroups does not read the name, so it is set here from the first group with code 1.
  state.name = groupOf(groups, Text).text();
  return state;
}
