// Each state is an XRECORD in one dictionary, which hangs from the layer table as files have it.
// Behind the name of a layer it has the layer's handle, by which it follows a renaming; a pointer
// would keep the layer from being deleted.

#include "platform/sdk/layer_states.h"

#include <set>

namespace {

using namespace GroupCode;
namespace Property = LayerProperty;

constexpr char16_t kStates[] = u"ACAD_LAYERSTATES", kPlotStyles[] = u"ACAD_PLOTSTYLENAME";
constexpr int kRestoredLast = 290, kLayerHandle = 320, kFrozenLayer = 331, kPlotStyle = 390;

// Off and NotPlottable are missing here because they are no bits of the Flags group: off is a
// negative colour number, and not plottable is a zero in the Plottable group. read() and
// withSettings() treat those two by hand.
constexpr struct {
  int flag, property;
} kFlagSwitches[] = {{LayerFlag::Frozen, Property::Frozen},
                     {LayerFlag::Locked, Property::Locked},
                     {LayerFlag::FrozenInNewViewports, Property::FrozenInNewViewports}};

// withBits(5, 4, false) gives 1 and withBits(1, 4, true) gives 5; the other bits stay as they are.
int withBits(int bits, int which, bool set) { return set ? bits | which : bits & ~which; }

/// Puts a group in the place of the one with its code, or takes that away for no value.
void put(Groups& groups, int code, std::optional<Group::Value> value) {
  // Only the first group with the code counts. A group that is new goes to the end, and one that
  // is replaced keeps its place.
  const auto place = std::ranges::find(groups, code, &Group::code);
  if (place == groups.end()) {
    if (value) groups.emplace_back(code, *value);
  } else if (value) {
    place->value = *value;
  } else {
    groups.erase(place);
  }
}

/// Reads and changes the layers of a drawing, as one viewport sees them if there is one.
class Layers {
 public:
  explicit Layers(OdDbDatabase& database, OdDbObjectId viewport = {})
      : database_(database),
        viewport_(database.openObject(viewport)),
        plotStyles_(OdDbDictionary::cast(database.namedObjects().getAt(kPlotStyles))) {
    // A null id means no viewport and passes. An id that leads to something else is refused here,
    // before the callers change or store anything.
    if (!viewport.isNull() && (!viewport_ || viewport_->type() != u"VIEWPORT")) {
      throw OdError(eNotThatKindOfClass, "this is no viewport");
    }
  }

  std::vector<OdDbDictionary::Entry> all() const {
    return database_.table(Table::Layer)->entries();
  }
  OdDbObject* find(WideView name) const { return database_.record(Table::Layer, name); }

  LayerSettings read(const OdDbObject& layer) const {
    LayerSettings settings{.name = layer.name(),
                           .colour = {std::abs(layer[Colour].integer())},
                           .linetype = linetypeNamed(layer[Linetype].text()),
                           .lineweight = layer[Lineweight].integer()};
    if (layer.has(TrueColour)) settings.colour.rgb = layer[TrueColour].integer();
    settings.colour.bookName = layer[ColourName].text();
    // The layer refers to its plot style by object id, and the name exists only as a key of the
    // dictionary. Without a match the default of LayerSettings stays.
    for (const auto& [name, style] : plotStyles_ ? plotStyles_->entries() : Entries()) {
      if (style->objectId() == layer[kPlotStyle].id()) settings.plotStyle = name;
    }
    for (const auto [flag, property] : kFlagSwitches) {
      if (layer[Flags].integer() & flag) settings.switches |= property;
    }
    if (layer[Colour].integer() < 0) settings.switches |= Property::Off;
    if (!layer[Plottable].integer()) settings.switches |= Property::NotPlottable;
    // Being frozen in a viewport is recorded in the viewport, as a group with the layer's id, and
    // not in the layer. Without a viewport this switch is therefore never set.
    if (viewport_ && std::ranges::count(viewport_->groups(), frozenMark(layer))) {
      settings.switches |= Property::FrozenInViewport;
    }
    return settings;
  }

  /// What a layer's settings become when those that the mask names are restored.
  LayerSettings restored(const OdDbObject& layer, const LayerSettings& saved, int mask) const {
    // Starting from the present settings keeps whatever the mask leaves out, and also the layer's
    // own name, so restoring never renames a layer.
    LayerSettings settings = read(layer);
    // The viewport switch takes part only if there is a viewport. A mask of 2047 comes down to 543
    // with one and to 31 without.
    const int switches =
        mask & withBits(Property::LayerSwitches, Property::FrozenInViewport, viewport_);
    // With present switches 5, saved switches 2 and a mask of 3, this gives 4 | 2 = 6: the layer
    // is turned on and frozen, and stays locked because the mask does not name that bit.
    settings.switches = (settings.switches & ~switches) | (saved.switches & switches);
    if (mask & Property::Colour) settings.colour = saved.colour;
    // The saved name is turned into the drawing's spelling, as read() does too, so that a
    // difference in case or a linetype that is gone does not count as a change.
    if (mask & Property::Linetype) settings.linetype = linetypeNamed(saved.linetype);
    if (mask & Property::Lineweight) settings.lineweight = saved.lineweight;
    if (mask & Property::PlotStyle) settings.plotStyle = plotStyleNamed(saved.plotStyle);
    return settings;
  }

  void restore(OdDbObject& layer, const LayerSettings& saved, int mask) const {
    const LayerSettings wanted = restored(layer, saved, mask);
    // Stopping here keeps setGroups() from notifying reactors about a layer that would not change.
    if (wanted == read(layer)) return;
    // The groups can be equal although the settings differ, namely when only the freezing in the
    // viewport is to change.
    if (Groups groups = withSettings(layer.groups(), wanted); groups != layer.groups()) {
      layer.setGroups(std::move(groups));
    }
    // The bit can differ only when there is a viewport: without one, read() never sets it and
    // restored() masks it out. That is why viewport_ can be used here without a test.
    if ((wanted.switches ^ read(layer).switches) & Property::FrozenInViewport) {
      Groups groups = viewport_->groups();
      // This is a toggle. If nothing could be erased, the layer was not frozen in the viewport and
      // its mark is added; otherwise the mark is now gone.
      if (std::erase(groups, frozenMark(layer)) == 0) groups.push_back(frozenMark(layer));
      viewport_->setGroups(std::move(groups));
    }
  }

  /// Makes the layers that are missing; none when one of them cannot be made.
  void provide(const std::vector<LayerSettings>& layers) const {
    // All names are checked before the first layer is made, so a bad name further down the list
    // leaves no layers behind. A layer that exists passes whatever its name is.
    for (const LayerSettings& layer : layers) {
      if (!find(layer.name) && !isValidSymbolName(layer.name)) {
        throw OdError(eInvalidInput, layer.name.qt() + " is no name for a layer");
      }
    }
    for (const LayerSettings& layer : layers) {
      // Looking again at this point means that a name which occurs twice in the list is made only
      // once, with the first settings.
      if (find(layer.name)) continue;
      database_.addRecord(Table::Layer, withSettings({{Name, layer.name}}, layer));
    }
  }

 private:
  using Entries = std::vector<OdDbDictionary::Entry>;

  static Group frozenMark(const OdDbObject& layer) { return {kFrozenLayer, layer.objectId()}; }

  // Both give the drawing's spelling, or the default for what the drawing lacks.
  CVyString linetypeNamed(WideView name) const {
    const OdDbObject* linetype = database_.record(Table::Linetype, name);
    return (linetype ? linetype : database_.record(Table::Linetype, u"Continuous"))->name();
  }
  CVyString plotStyleNamed(WideView name) const {
    for (const auto& entry : plotStyles_ ? plotStyles_->entries() : Entries()) {
      if (equalsIgnoringCase(entry.key, name)) return entry.key;
    }
    return LayerSettings().plotStyle;
  }

  Groups withSettings(Groups groups, const LayerSettings& settings) const {
    // The flags start from the layer's present value, so bits that are not in kFlagSwitches
    // survive.
    int flags = groupOf(groups, Flags).integer();
    for (const auto [flag, property] : kFlagSwitches) {
      flags = withBits(flags, flag, settings.switches & property);
    }
    const auto& [index, rgb, bookName] = settings.colour;
    const OdDbObject* style = plotStyles_ ? plotStyles_->getAt(settings.plotStyle) : nullptr;
    put(groups, Flags, flags);
    // Colour 7 is written as -7 for a layer that is off, which read() takes apart again.
    put(groups, Colour, settings.switches & Property::Off ? -index : index);
    // No value removes the group. Without that, a true colour from before would outlast the
    // restoring of a plain index.
    put(groups, TrueColour, rgb);
    put(groups, ColourName, bookName.empty() ? std::nullopt : std::optional(bookName));
    put(groups, Linetype, linetypeNamed(settings.linetype));
    put(groups, Plottable, settings.switches & Property::NotPlottable ? 0 : 1);
    put(groups, Lineweight, settings.lineweight);
    // A drawing without the dictionary keeps its plot style group untouched. With the dictionary,
    // a name that it lacks takes the group away.
    if (plotStyles_) {
      put(groups, kPlotStyle, style ? std::optional(style->objectId()) : std::nullopt);
    }
    return groups;
  }

  OdDbDatabase& database_;
  OdDbObject* viewport_;
  OdDbDictionary* plotStyles_;
};

auto findLayer(OdDbLayerState& state, WideView name) {
  return std::ranges::find_if(
      state.layers, [name](const auto& layer) { return equalsIgnoringCase(layer.name, name); });
}

}  // namespace

// ---- The states in the drawing

OdDbDictionary* OdDbLayerStateManager::states() const {
  // Null until a state has been stored for the first time. Looking does not create the
  // dictionaries; only store() does.
  const OdDbDictionary* extension = database_.table(Table::Layer)->extensionDictionary();
  return extension ? OdDbDictionary::cast(extension->getAt(kStates)) : nullptr;
}

OdDbObject* OdDbLayerStateManager::find(WideView name) const {
  OdDbObject* record = states() ? states()->getAt(name) : nullptr;
  return record && record->type() == u"XRECORD" ? record : nullptr;
}

OdDbObject& OdDbLayerStateManager::require(WideView name) const {
  if (OdDbObject* record = find(name)) return *record;
  throw OdError(eKeyNotFound, "there is no layer state " + toQString(name));
}

void OdDbLayerStateManager::requireNewName(WideView name) const {
  // starts_with() counts as 1 or 0 here, so the star of a hidden state is cut off before the
  // check: "*A" is checked as "A".
  if (!isValidSymbolName(name.substr(name.starts_with(u'*')), true) || find(name)) {
    throw OdError(eDuplicateKey, toQString(name) + " cannot name a new layer state");
  }
}

OdDbLayerState OdDbLayerStateManager::exportLayerState(WideView name) const {
  // This is a copy, so putting in the current names below does not change the stored record.
  Groups groups = require(name).groups();
  for (std::size_t i = 1; i < groups.size(); ++i) {
    // A handle counts only directly behind a layer name, as store() writes it. The loop starts at
    // 1 because it looks back by one group.
    if (groups[i].code != kLayerHandle || groups[i - 1].code != Layer) continue;
    const OdDbObject* layer = database_.objectWithHandle(handleFromText(groups[i].text()));
    // If the handle no longer leads to a living layer, the stored name stays, and the state keeps
    // the settings of a layer that the drawing has lost.
    if (layer && layer->type() == Table::Layer && !layer->isErased()) {
      groups[i - 1].value = layer->name();
    }
  }
  OdDbLayerState state = OdDbLayerState::fromGroups(groups);
  state.name = name;
  return state;
}

void OdDbLayerStateManager::store(const OdDbLayerState& state) {
  // An existing record is rewritten in place, so its object and its mark as last restored survive
  // a change to the state.
  OdDbObject* record = find(state.name);
  Groups groups = {{Subclass, u"AcDbXrecord"},
                   {280, 1},  // how the record is cloned, which files have before its data
                   {kRestoredLast, record ? (*record)[kRestoredLast].integer() : 0}};
  for (const Group& group : state.toGroups()) {
    groups.push_back(group);
    if (group.code != Layer) continue;
    // A layer that the drawing lacks is stored by name alone.
    if (const OdDbObject* layer = database_.record(Table::Layer, group.text())) {
      groups.emplace_back(kLayerHandle, handleText(layer->handle()));
    }
  }
  if (record) return record->setGroups(std::move(groups));
  OdDbDictionary& dictionary =
      database_.table(Table::Layer)->createExtensionDictionary().subdictionary(kStates);
  dictionary.setAt(state.name, database_.createObject(u"XRECORD", std::move(groups)));
}

void OdDbLayerStateManager::importLayerState(const OdDbLayerState& state) {
  // The name is checked first, so that a refused import makes no layers. The layers are made
  // before store(), which can then write their handles.
  requireNewName(state.name);
  Layers(database_).provide(state.layers);
  store(state);
}

std::vector<CVyString> OdDbLayerStateManager::getLayerStateNames(bool withHidden,
                                                                 bool withExternal) const {
  std::vector<CVyString> names;
  if (!states()) return names;
  for (const auto& [name, record] : states()->entries()) {
    const bool isHidden = name.starts_with(u'*'), isExternal = name.find(u'|') != name.npos;
    // find() drops entries that are no XRECORD, so callers can pass the names on to require().
    if (find(name) && (withHidden || !isHidden) && (withExternal || !isExternal)) {
      names.push_back(name);
    }
  }
  return names;
}

void OdDbLayerStateManager::renameLayerState(WideView name, WideView newName) {
  require(name);
  // When only the case changes, as from "plan" to "PLAN", the check would find the state itself
  // under the new name and refuse.
  if (!equalsIgnoringCase(name, newName)) requireNewName(newName);
  states()->rename(name, newName);
}

void OdDbLayerStateManager::deleteLayerState(WideView name) { require(name).erase(); }

// ---- Saving and restoring

void OdDbLayerStateManager::saveLayerState(WideView name, int mask, OdDbObjectId viewport) {
  requireNewName(name);
  const Layers layers(database_, viewport);
  // Without a viewport nothing is known about freezing in one, so the bit is dropped: 2047 becomes
  // 1535. Otherwise a later restoring with a viewport would thaw the layers there.
  OdDbLayerState state{name, viewport.isNull() ? mask & ~Property::FrozenInViewport : mask};
  for (const auto& entry : layers.all()) state.layers.push_back(layers.read(*entry.object));
  store(state);
}

void OdDbLayerStateManager::restoreLayerState(WideView name, OdDbObjectId viewport, int flags) {
  const OdDbLayerState state = exportLayerState(name);
  const Layers layers(database_, viewport);
  for (const LayerSettings& saved : state.layers) {
    // Layers of the state that the drawing no longer has are passed over.
    if (OdDbObject* layer = layers.find(saved.name)) layers.restore(*layer, saved, state.mask);
  }
  for (const CVyString& other : getLayerStateLayers(name, true)) {
    OdDbObject* layer = layers.find(other);
    const bool isCurrent = equalsIgnoringCase(other, database_.headerVariable(u"CLAYER")->text());
    // With both flags another layer gets 3, but the current layer only 1: it may be turned off but
    // is not frozen.
    const int switches = (flags & TurnOthersOff ? Property::Off : 0) |
                         (flags & FreezeOthers && !isCurrent ? Property::Frozen : 0);
    // The same bits serve as settings and as mask, so they can only be set, and the defaults in
    // the other fields are never applied. With 0 nothing changes.
    if (layer) layers.restore(*layer, {.switches = switches}, switches);
  }
  // The mark moves last, so an error on the way leaves it where it was.
  markRestored(name);
}

void OdDbLayerStateManager::markRestored(WideView name) {
  for (const CVyString& each : getLayerStateNames(true, true)) {
    OdDbObject* record = find(each);
    const int mark = equalsIgnoringCase(each, name);
    // Only records whose mark is wrong are written, which spares the others a notification. A
    // record can be null if a listener erased it during an earlier round.
    if (!record || (*record)[kRestoredLast].integer() == mark) continue;
    Groups groups = record->groups();
    put(groups, kRestoredLast, mark);
    record->setGroups(std::move(groups));
  }
}

CVyString OdDbLayerStateManager::getLastRestoredLayerState() const {
  for (const CVyString& name : getLayerStateNames(true, true)) {
    if (require(name)[kRestoredLast].integer()) return name;
  }
  return {};
}

bool OdDbLayerStateManager::compareLayerStateToDb(WideView name, OdDbObjectId viewport) const {
  const OdDbLayerState state = exportLayerState(name);
  const Layers layers(database_, viewport);
  return std::ranges::all_of(state.layers, [&](const LayerSettings& saved) {
    const OdDbObject* layer = layers.find(saved.name);
    // This uses the same restored() as restoring does, so the two agree. A missing layer counts as
    // matching, and so does a state without layers.
    return !layer || layers.restored(*layer, saved, state.mask) == layers.read(*layer);
  });
}

// ---- The layers of a state

std::vector<CVyString> OdDbLayerStateManager::getLayerStateLayers(WideView name,
                                                                  bool others) const {
  const Layers layers(database_);
  std::set<const OdDbObject*> known;
  for (const LayerSettings& saved : exportLayerState(name).layers) {
    // Layers are compared as objects, so case plays no part. A missing layer puts a null into the
    // set, which matches nothing in the drawing.
    known.insert(layers.find(saved.name));
  }
  std::vector<CVyString> names;
  for (const auto& [layerName, layer] : layers.all()) {
    // The comparison works as an exclusive or: with `others` false it picks the layers in the set,
    // with true those outside it.
    if (known.contains(layer) != others) names.push_back(layerName);
  }
  return names;
}

void OdDbLayerStateManager::addLayerStateLayers(WideView name,
                                                const std::vector<LayerSettings>& layers) {
  OdDbLayerState state = exportLayerState(name);
  // New layers must exist before store() looks for their handles. Layers that are already there
  // keep their settings in the drawing; only the state takes the new ones.
  Layers(database_).provide(layers);
  for (const LayerSettings& layer : layers) {
    const auto place = findLayer(state, layer.name);
    (place == state.layers.end() ? state.layers.emplace_back() : *place) = layer;
  }
  store(state);
}

void OdDbLayerStateManager::removeLayerStateLayers(WideView name,
                                                   const std::vector<CVyString>& layers) {
  OdDbLayerState state = exportLayerState(name);
  for (const CVyString& layer : layers) {
    if (const auto place = findLayer(state, layer); place != state.layers.end()) {
      state.layers.erase(place);
    } else if (!database_.record(Table::Layer, layer)) {
      throw OdError(eKeyNotFound, "there is no layer " + layer.qt());
    }
  }
  store(state);
}
