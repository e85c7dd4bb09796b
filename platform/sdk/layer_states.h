// Layer states: named snapshots of the layers' settings, kept in the drawing. An operation that
// refuses, as each does for a state that does not exist, throws `OdError`.
#pragma once

#include <optional>

#include "platform/sdk/database.h"

/// The bits of a state's mask, which says what restoring it changes. The first five and the last
/// are also the switches of a layer.
namespace LayerProperty {

enum {
  Off = 1,
  Frozen = 2,
  Locked = 4,
  NotPlottable = 8,
  FrozenInNewViewports = 16,
  Colour = 32,
  Linetype = 64,
  Lineweight = 128,
  PlotStyle = 256,
  FrozenInViewport = 512,

  LayerSwitches = Off | Frozen | Locked | NotPlottable | FrozenInNewViewports,
  All = 2047,
};

}  // namespace LayerProperty

struct LayerColour {
  static constexpr bool isIndex(int index) { return index >= 1 && index <= 255; }

  int index = 7;
  std::optional<std::int32_t> rgb;
  CVyString bookName;
  bool operator==(const LayerColour&) const = default;
};

struct LayerSettings {
  static constexpr int kDefaultLineweight = -3;
  static bool isLineweight(int hundredths);

  CVyString name;
  int switches = 0;
  LayerColour colour;
  CVyString linetype = u"Continuous";
  int lineweight = kDefaultLineweight;
  CVyString plotStyle = u"Normal";
  bool operator==(const LayerSettings&) const = default;
};

struct OdDbLayerState {
  CVyString name;
  int mask = LayerProperty::All;
  std::vector<LayerSettings> layers;

  /// The state as the groups of an object or a file, and back. Reading makes do with any groups.
  Groups toGroups() const;
  static OdDbLayerState fromGroups(GroupSpan groups);

  /// Layer-state files. Writing replaces a file only once the new one is complete.
  void writeFile(const CVyString& path) const;
  static OdDbLayerState readFile(const CVyString& path);
};

/// A viewport is a VIEWPORT entity or null. With one, the layers frozen in it count as well.
class OdDbLayerStateManager {
 public:
  /// What restoring does to the layers that the state does not know.
  enum RestoreFlags { TurnOthersOff = 1, FreezeOthers = 2 };

  explicit OdDbLayerStateManager(OdDbDatabase& database) : database_(database) {}

  bool hasLayerState(WideView name) const { return find(name); }
  /// A hidden state's name begins with "*", and that of one from another drawing has a "|".
  std::vector<CVyString> getLayerStateNames(bool withHidden, bool withExternal) const;
  /// Empty when there is none.
  CVyString getLastRestoredLayerState() const;

  void saveLayerState(WideView name, int mask, OdDbObjectId viewport);
  void restoreLayerState(WideView name, OdDbObjectId viewport, int flags);
  /// Whether restoring would leave the layers of the state as they are.
  bool compareLayerStateToDb(WideView name, OdDbObjectId viewport) const;
  void renameLayerState(WideView name, WideView newName);
  void deleteLayerState(WideView name);

  /// The layers in a state, or those of the drawing that are not in it.
  std::vector<CVyString> getLayerStateLayers(WideView name, bool others) const;
  /// Stores the settings in the state. A layer that the drawing lacks is made with them.
  void addLayerStateLayers(WideView name, const std::vector<LayerSettings>& layers);
  void removeLayerStateLayers(WideView name, const std::vector<CVyString>& layers);

  OdDbLayerState exportLayerState(WideView name) const;
  /// Adds a state from elsewhere, and those of its layers that the drawing lacks.
  void importLayerState(const OdDbLayerState& state);

 private:
  OdDbDictionary* states() const;
  OdDbObject* find(WideView name) const;
  OdDbObject& require(WideView name) const;
  void requireNewName(WideView name) const;
  void store(const OdDbLayerState& state);
  void markRestored(WideView name);

  OdDbDatabase& database_;
};
