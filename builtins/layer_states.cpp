// Layer states.

#include "platform/sdk/layer_states.h"

#include <QDir>

#include "builtins/builtin.h"

namespace {

using Manager = OdDbLayerStateManager;

CVyDatabase& database(CVyLISPImpl& engine) { return *api(engine).GetDatabase(); }

// An empty string is no name, so callers can refuse it together with values of another type.
bool isName(const tagnode* cell) { return isString(cell) && !text(cell).empty(); }

// Anything but an entity name gives a null id, which stands for no viewport.
OdDbObjectId viewportOf(const tagnode* cell) {
  return isType(cell, Node_Type::ENAME) ? CVyAPI::GetObjectId(entityName(cell)) : OdDbObjectId();
}

/// Answers what an operation with a name gives: T when it gives nothing, and nil when it refuses.
template <class Operation>
LispStatus answerFor(tagnode** result, CVyLISPImpl& engine, const tagnode* name,
                     Operation operation) {
  // The name is checked here for all callers, so they need to check only their other arguments. A
  // bad name is an error, while a refusal by the manager is just nil.
  if (!isName(name)) return LispStatus::InvalidParameter;
  Manager manager(database(engine));
  try {
    // The kind of answer is settled at compile time by what the operation returns, because a void
    // call leaves no value to answer.
    if constexpr (std::is_void_v<decltype(operation(manager))>) {
      operation(manager);
      return answer(result, engine, true);
    } else {
      return answer(result, engine, operation(manager));
    }
  } catch (const OdError&) {
    // Only errors of the drawing library become nil; any other exception passes through.
    return answerNil(result, engine);
  }
}

/// A colour index, or a pair of the group code of a colour and its value.
bool readColour(const tagnode* item, LayerColour& colour) {
  int code = GroupCode::Colour;
  // A pair is split into its code and its value, and a bare value keeps the code for a colour
  // index. So an index on its own and the same index in a pair end up in the same branch below.
  if (isDotted(item) && isInt(item->car) && elements(item).size() == 2) {
    code = integer(item->car);
    item = item->car->cdr;
  }
  if (code == GroupCode::Colour && isInt(item) && LayerColour::isIndex(integer(item))) {
    colour.index = integer(item);
  } else if (code == GroupCode::TrueColour && isInt(item)) {
    colour.rgb = integer(item);
  } else if (code == GroupCode::ColourName && isString(item)) {
    colour.bookName = text(item);
  } else {
    // Reached by everything that fits no branch, including an index out of range. Only nil is
    // accepted, and it leaves the colour at its default.
    return isNil(item);
  }
  return true;
}

/// (name flags colour linetype lineweight plot-style), where nil stands for the default.
bool readLayer(const tagnode* description, bool withPlotStyle, LayerSettings& layer) {
  const auto [name, flags, colour, linetype, lineweight, plotStyle] = unpack<6>(description->car);
  const bool hasWideFlags = isType(flags, Node_Type::ULONG);
  // All types are checked before the first plain member is set. The sixth element is looked at
  // only where plot styles count, so elsewhere it may be anything.
  if (!isName(name) || !(isInt(flags) || hasWideFlags || isNil(flags)) ||
      !readColour(colour, layer.colour) || !(isString(linetype) || isNil(linetype)) ||
      !(isInt(lineweight) || isNil(lineweight)) ||
      (withPlotStyle && !(isString(plotStyle) || isNil(plotStyle)))) {
    return false;
  }
  layer.name = text(name);
  // The flags may come as an integer or in the wider type. Bits that are not layer switches are
  // dropped without an error, and nil means that none is set.
  layer.switches =
      (hasWideFlags ? int(flags->as.ulong) : integerOr(flags, 0)) & LayerProperty::LayerSwitches;
  if (isString(linetype)) layer.linetype = text(linetype);
  // An integer that is no valid lineweight is passed over and the default stays, whereas a value
  // of another type has already been refused above.
  if (isInt(lineweight) && layer.isLineweight(integer(lineweight))) {
    layer.lineweight = integer(lineweight);
  }
  if (withPlotStyle && isString(plotStyle)) layer.plotStyle = text(plotStyle);
  return true;
}

/// A bare name stands for a file in the host's folder for layer states.
CVyString exportPath(WideView name) {
  // Qt gives "." as the path of a name without a folder. So "walls" becomes walls.las in the first
  // of the host's folders, or in the current folder if there are none, while "states/walls.las" is
  // used unchanged.
  if (QFileInfo(toQString(name)).path() != ".") return name;
  const auto folders = GetVySystemServices()->GetFilePaths()->GetLayerStateFolder();
  return QDir(folders.empty() ? "." : folders.front().qt()).filePath(toQString(name) + ".las");
}

}  // namespace

LispStatus CLispImpl::f_layerstate_has(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerFor(result, *engine, args,
                   [&](Manager& states) { return states.hasLayerState(text(args)); });
}

LispStatus CLispImpl::f_layerstate_save(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [name, mask, viewport] = unpack<3>(args);
  // Characters that a symbol name may not have give nil. The test for a name comes first so that a
  // wrong argument skips this line and is refused with an error by answerFor.
  if (isName(name) && !isValidSymbolName(text(name))) return answerNil(result, *engine);
  return answerFor(result, *engine, name, [&](Manager& states) {
    // Without a mask all properties are saved.
    states.saveLayerState(text(name), integerOr(mask, LayerProperty::All), viewportOf(viewport));
  });
}

LispStatus CLispImpl::f_layerstate_restore(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [name, viewport, flags] = unpack<3>(args);
  const bool ignored = database(*engine).IgnoresLayerStateViewport();
  return answerFor(result, *engine, name, [&](Manager& states) {
    // Where the database ignores viewports, one that was given is replaced by null and so has no
    // effect. Missing flags count as 0.
    states.restoreLayerState(text(name), viewportOf(ignored ? nullptr : viewport),
                             integerOr(flags, 0));
  });
}

LispStatus CLispImpl::f_layerstate_compare(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  OdDbObjectId viewport = viewportOf(args->cdr);
  // Without a viewport the active one is used for the comparison, unless the database ignores
  // viewports; then the id stays null.
  if (viewport.isNull() && !database(*engine).IgnoresLayerStateViewport()) {
    viewport = database(*engine).GetActiveViewportId();
  }
  return answerFor(result, *engine, args, [&](Manager& states) {
    return states.compareLayerStateToDb(text(args), viewport);
  });
}

LispStatus CLispImpl::f_layerstate_delete(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerFor(result, *engine, args,
                   [&](Manager& states) { states.deleteLayerState(text(args)); });
}

LispStatus CLispImpl::f_layerstate_rename(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [name, newName] = unpack<2>(args);
  // answerFor checks only the old name, so the new one has to be checked here. As in saving, an
  // empty one is an error and one with forbidden characters gives nil.
  if (!isName(name) || !isName(newName)) return LispStatus::InvalidParameter;
  if (!isValidSymbolName(text(newName))) return answerNil(result, *engine);
  return answerFor(result, *engine, name,
                   [&](Manager& states) { states.renameLayerState(text(name), text(newName)); });
}

LispStatus CLispImpl::f_layerstate_getlastrestored(tagnode** result, tagnode*,
                                                   CVyLISPImpl* engine) {
  const CVyString name = Manager(database(*engine)).getLastRestoredLayerState();
  // The manager reports an empty name when there is none, which becomes nil and not an empty
  // string.
  return name.empty() ? answerNil(result, *engine) : answer(result, *engine, name);
}

LispStatus CLispImpl::f_layerstate_getnames(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [hidden, external] = unpack<2>(args);
  const Manager states(database(*engine));
  return answerList(result, *engine, states.getLayerStateNames(isT(hidden), isT(external)));
}

LispStatus CLispImpl::f_layerstate_getlayers(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (!isName(args)) return LispStatus::InvalidParameter;
  const Manager states(database(*engine));
  // An unknown state gives nil, which sets it apart from an argument that is no name.
  if (!states.hasLayerState(text(args))) return answerNil(result, *engine);
  return answerList(result, *engine, states.getLayerStateLayers(text(args), isT(args->cdr)));
}

LispStatus CLispImpl::f_layerstate_addlayers(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [name, descriptions] = unpack<2>(args);
  if (!isName(name) || !engine->LIIS_isListe(descriptions)) return LispStatus::InvalidParameter;
  // This comes before the descriptions are read, so an unknown state gives nil even if they are
  // wrong.
  if (!Manager(database(*engine)).hasLayerState(text(name))) return answerNil(result, *engine);

  // All are read before any is stored, so that a wrong one changes nothing.
  const bool withPlotStyle = !database(*engine).UsesColorDependentPlotStyles();
  std::vector<LayerSettings> layers;
  for (const tagnode* description : elements(descriptions)) {
    // An element that is empty or no list is skipped. The left side is tested first, so no blank
    // layer is added to the vector for it.
    if (firstElement(description) &&
        !readLayer(description, withPlotStyle, layers.emplace_back())) {
      return LispStatus::InvalidParameter;
    }
  }
  return answerFor(result, *engine, name,
                   [&](Manager& states) { states.addLayerStateLayers(text(name), layers); });
}

LispStatus CLispImpl::f_layerstate_removelayers(tagnode** result, tagnode* args,
                                                CVyLISPImpl* engine) {
  std::vector<CVyString> layers;
  // The walk stops at the first element that is not a string, which is also how it ends after the
  // last one. An empty string among the names refuses the call.
  for (const tagnode* layer = firstElement(args->cdr); isString(layer); layer = layer->cdr) {
    if (layers.emplace_back(text(layer)).empty()) return LispStatus::InvalidParameter;
  }
  // At least one layer is required. The name of the state is checked only after this, by
  // answerFor.
  if (layers.empty()) return LispStatus::InvalidParameter;
  return answerFor(result, *engine, args,
                   [&](Manager& states) { states.removeLayerStateLayers(text(args), layers); });
}

LispStatus CLispImpl::f_layerstate_export(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [name, file] = unpack<2>(args);
  // The file name is checked here because answerFor looks only at the name of the state.
  if (!isName(file)) return LispStatus::InvalidParameter;
  return answerFor(result, *engine, name, [&](Manager& states) {
    // The state is taken out of the drawing first and written afterwards, so an unknown state
    // fails before the file is touched.
    states.exportLayerState(text(name)).writeFile(exportPath(text(file)));
  });
}

LispStatus CLispImpl::f_layerstate_import(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (!isName(args)) return LispStatus::InvalidParameter;
  const QFileInfo file(toQString(text(args)));
  CVyString path;
  // The suffix is compared without regard to case. The search comes last and fills in the path
  // that is read below, so it runs only for a file that exists with the right suffix.
  if (!file.exists() || file.suffix().toLower() != "las" ||
      engine->LIFI_findfile(text(args), path) != LispStatus::Ok) {
    return answerNil(result, *engine);
  }
  return answerFor(result, *engine, args, [&](Manager& states) {
    // The file is read completely before anything is imported, so one that cannot be read leaves
    // the drawing as it was.
    states.importLayerState(OdDbLayerState::readFile(path));
  });
}

LispStatus CLispImpl::f_layerstate_importfromdb(tagnode** result, tagnode* args,
                                                CVyLISPImpl* engine) {
  const auto [name, path] = unpack<2>(args);
  // A path without a suffix is refused before the host tries to read it.
  if (!isName(name) || QFileInfo(toQString(text(path))).suffix().isEmpty()) {
    return LispStatus::InvalidParameter;
  }
  // The other drawing is held until the end of the function, because the operation below still
  // reads from it. If it cannot be read, that is an error and not nil.
  const auto other = GetVySystemServices()->GetAppServices()->ReadFile(text(path));
  if (!other) return LispStatus::InvalidParameter;
  return answerFor(result, *engine, name, [&](Manager& states) {
    // Two managers take part: one on the other drawing gives the state, and the one from answerFor
    // stores it in the current drawing under the same name.
    states.importLayerState(Manager(*other).exportLayerState(text(name)));
  });
}
