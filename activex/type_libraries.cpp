// How an engine comes by its automation builtins, and by the functions and constants that type
// libraries describe.

#include <set>

#include "activex/bridge.h"
#include "platform/ole/registers.h"

namespace {

constexpr WideView kDrawingTypeLibrary = u"OdaX_26.8_17.dll";

struct Import {
  CVyString library;
  CVyString methodsPrefix = u"VLA-";
  CVyString propertiesPrefix = u"VLA-";
  CVyString constantsPrefix;
};

struct LibrarySymbols {
  std::set<CVyString> functions;
  std::map<CVyString, std::int32_t> constants;  // the first of a name holds
};

/// False when there is no such library.
bool LoadTypeLibSymbols(LibrarySymbols& symbols, const Import& import) {
  const ITypeLib* library = LoadTypeLibEx(import.library);
  if (!library) return false;
  for (const ITypeInfo& type : *library) {
    for (const VARDESC& constant : type.constants) {
      symbols.constants.emplace(upperCased(import.constantsPrefix + constant.name), constant.value);
    }
    for (const FUNCDESC& function : type.functions) {
      if (function.hidden) continue;
      const CVyString prefix =
          function.invkind == INVOKE_FUNC
              ? import.methodsPrefix
              : CVyString(import.propertiesPrefix +
                          (function.invkind == INVOKE_PROPERTYGET ? u"GET-" : u"PUT-"));
      symbols.functions.insert(upperCased(prefix + function.name));
    }
  }
  return true;
}

LibrarySymbols LoadStandardTypeLibraries() {
  LibrarySymbols symbols;
  LoadTypeLibSymbols(symbols, {.library = kDrawingTypeLibrary});
  LoadTypeLibSymbols(symbols, {.library = applicationFilePath()});
  return symbols;
}

LispStatus defineAll(CVyLISPImpl& engine, const LibrarySymbols& symbols) {
  for (const CVyString& name : symbols.functions) VY_TRY(engine.DefineVLAFunc(name));
  for (const auto& [name, value] : symbols.constants) VY_TRY(setVariable(engine, name, value));
  return LispStatus::Ok;
}

}  // namespace

LispStatus CVyLISPImpl::LoadComExtension() {
  VY_TRY(LISF_ErzIntFnkt(CLispImpl::vl_com_fncTable));
  static const LibrarySymbols standardSymbols = LoadStandardTypeLibraries();
  VY_TRY(defineAll(*this, standardSymbols));
  comExtensionLoaded_ = true;
  VY_TRY(setVariable(*this, u"VARIANT-VALUE", symbolValue(findSymbol(u"VLAX-VARIANT-VALUE"))));
  return setVariable(*this, u"SAFEARRAY-VALUE", symbolValue(findSymbol(u"VLAX-SAFEARRAY->LIST")));
}

LispStatus CVyLISPImpl::DefineVLAFunc(const CVyString& name) {
  auto& [keptName, record] =
      *automationRecords_.try_emplace(name, CLispImpl::vl_com_fncTable.back()).first;
  record.name = keptName.c_str();
  record.kind = BuiltinKind::Automation;
  return LISF_ErzIntFnkt({&record, 1});
}

LispStatus CLispImpl::f_vlax_import_type_library(tagnode** result, tagnode* args,
                                                 CVyLISPImpl* engine) {
  Import import;
  for (const tagnode* pair = args; pair; pair = pair->cdr->cdr) {
    const std::optional<WideView> keyword = nameOf(pair), value = nameOf(pair->cdr);
    if (keyword && !pair->cdr) return LispStatus::MissingParameter;
    if (!keyword || !value) return LispStatus::InvalidParameter;
    const auto setFor = [&](WideView wanted, CVyString& setting) {
      if (equalsIgnoringCase(*keyword, wanted) && !value->empty()) setting = *value;
    };
    if (equalsIgnoringCase(*keyword, u":tlb-filename")) {
      if (value->empty()) return LispStatus::NullInterface;
      import.library = *value;
    } else if (!import.library.empty()) {
      setFor(u":methods-prefix", import.methodsPrefix);
      setFor(u":properties-prefix", import.propertiesPrefix);
      setFor(u":constants-prefix", import.constantsPrefix);
    }
  }
  LibrarySymbols symbols;
  if (!LoadTypeLibSymbols(symbols, import)) return LispStatus::NullInterface;
  VY_TRY(defineAll(*engine, symbols));
  engine->AddTypeLibInfo(
      {import.library, import.methodsPrefix, import.propertiesPrefix, import.constantsPrefix});
  return answer(result, *engine, true);
}

void CVyLISPImpl::AddTypeLibInfo(TypeLibInfo info) {
  for (CVyString& text : info) text.makeUpper();
  std::erase_if(importedTypeLibraries, [&](const TypeLibInfo& old) { return old[0] == info[0]; });
  importedTypeLibraries.push_back(std::move(info));
}
