// The operations that the host offers to add-on modules. Their callers are C code, so none throws.

#include "engine/add_ons.h"

namespace {

constexpr std::size_t kLongestName = 99;
constexpr int kAllDocuments = -1;

/// Runs an operation that answers a status, and answers the host's code for it.
template <class Operation>
int asHostCode(const CVyLISPImpl& engine, Operation operation) {
  if (!engine.isStarted()) return GXA_ERROR;
  return guarded(operation) == LispStatus::Ok ? GXA_OK : GXA_ERROR;
}

LispStatus fail(CVyLISPImpl& engine, HostError error) {
  engine.GetKernel()->SetErrNo(error);
  return LispStatus::Failed;
}

bool isFunctionName(const char16_t* name) {
  return name && *name && WideView(name).size() <= kLongestName;
}

/// Defines a function under a module's name for it, and the command that a "C:" name stands for.
template <class Definition>
int define(CVyLISPImpl& engine, const char16_t* given, Definition definition) {
  return asHostCode(engine, [&] {
    if (!isFunctionName(given)) return LispStatus::InvalidParameter;
    const CVyString name = upperCased(given);
    VY_TRY(definition(name));
    if (!name.starts_with(u"C:")) return LispStatus::Ok;
    return engine.LIEF_VTCMD_RegisterCmd(name.substr(2), CommandOrigin::AddOn);
  });
}

HostError loadError(LispStatus status) {
  switch (status) {
    case LispStatus::ModuleNotFound: return HostError::ModuleNotFound;
    case LispStatus::ModuleAlreadyLoaded: return HostError::ModuleAlreadyLoaded;
    default: return HostError::ModuleLoadFailed;
  }
}

}  // namespace

int CVyLISPImpl::LIEF_ClearAllAS(int document) {
  return asHostCode(*this, [&] {
    bool failed = false;
    forEachCell([&](tagnode* cell) {
      if (cell->type != Node_Type::PICKSET) return;
      std::int32_t owner = 0;
      const bool known = api(*this).SSGetDbNo(selectionName(cell), owner) == HostCode::Ok;
      if (known && document != kAllDocuments && document != owner) return;
      failed |= !known || api(*this).SSFree(selectionName(cell)) != HostCode::Ok;
      cell->type = Node_Type::NIL;
      cell->flags = 0;
    });
    return failed ? LispStatus::Failed : LispStatus::Ok;
  });
}

int CVyLISPImpl::LIEF_GetGXADllInfos(gxa_resbufW** out) {
  if (!out || !isStarted()) return GXA_ERROR;
  *out = nullptr;
  if (addOns().modules().empty()) return GXA_NO_RESULT;
  HostChain infos(api(*this));
  const bool complete = std::ranges::all_of(addOns().modules(), [&](const auto& module) {
    if (!module->resident) return true;
    gxa_resbufW* entries = infos.appendText(module->path) ? infos.append(GXA_ENTITY) : nullptr;
    if (!entries) return false;
    const OdRxModule& code = *module->resident;
    entries->value.name[0] = std::uintptr_t(code.entry<int()>("gxa_notify_app"));
    entries->value.name[1] = std::uintptr_t(code.entry<int()>("gxa_notify_appW"));
    return true;
  });
  *out = infos.take();
  return complete ? GXA_OK : GXA_NO_MEMORY;
}

gxa_resbufW* CVyLISPImpl::LIEF_getargs() {
  if (!isStarted()) return nullptr;
  kernel_->SetErrNo(HostError::None);
  AddOns::Call* call = addOns().currentCall();
  if (!call) return nullptr;
  if (call->buffers) return call->buffers.take();
  HostChain arguments(api(*this));
  if (guarded([&] { return LIAF_convLispPar2Resbuf(call->values, arguments); }) == LispStatus::Ok) {
    return arguments.take();
  }
  kernel_->SetErrNo(HostError::NoMemory);
  return nullptr;
}

int CVyLISPImpl::LIEF_getsym(const char16_t* name, gxa_resbufW** value) {
  return asHostCode(*this, [&] {
    kernel_->SetErrNo(HostError::None);
    if (value) *value = nullptr;
    if (!name || !value) return LispStatus::MissingParameter;
    const tagnode* symbol = findSymbol(upperCased(name));
    if (!symbol) return fail(*this, HostError::UnknownVariable);
    if (!isTrue(symbolValue(symbol))) return LispStatus::InvalidVariable;

    HostChain buffers(api(*this));
    const LispStatus status = LIAF_convLispPar2Resbuf(symbolValue(symbol), buffers);
    if (status == LispStatus::NoHostMemory) return fail(*this, HostError::NoMemory);
    if (status != LispStatus::Ok) return fail(*this, HostError::NotConvertible);
    *value = buffers.take();
    return LispStatus::Ok;
  });
}

int CVyLISPImpl::LIEF_putsym(const char16_t* name, const gxa_resbufW* value) {
  return asHostCode(*this, [&] {
    kernel_->SetErrNo(HostError::None);
    if (!name) return LispStatus::MissingParameter;
    tagnode* symbol;
    VY_TRY(LISV_newNodeSym(&symbol, upperCased(name)));
    Chain converted(*this);
    const LispStatus status = addOns().valueOf(converted.out(), value);
    if (converted) setValue(symbol, converted.take());
    return status;
  });
}

int CVyLISPImpl::LIEF_invoke(const gxa_resbufW* request, gxa_resbufW** result) {
  return asHostCode(*this, [&] {
    kernel_->SetErrNo(HostError::None);
    if (result) *result = nullptr;
    if (!request || request->type != GXA_TEXT) return LispStatus::InvalidParameter;
    const tagnode* symbol = findSymbol(upperCased(textOf(*request)));
    const Chain function(*this, symbol ? share(symbolValue(symbol)) : nullptr);
    if (!isType(function, Node_Type::EXSUBR, Node_Type::DRXSUBR)) return LispStatus::NoFunction;

    AddOns::Call call(*this);
    if (request->next &&
        api(*this).CopyArgumentChain(request->next, call.buffers.out()) != HostCode::Ok) {
      return LispStatus::InvalidParameter;
    }
    const CallScope named(*this, symbol, function);
    VY_TRY(addOns().run(function, call));
    if (result) *result = call.result.take();
    return LispStatus::Ok;
  });
}

int CVyLISPImpl::LIEF_retresbuf(gxa_resbufW* chain) {
  if (!isStarted()) return GXA_ERROR;  // and the chain stays the caller's
  AddOns::Call* call = addOns().currentCall();
  if (!call) return int(addOns().keepResult(chain));
  gxa_resbufW* former = call->result.take();
  *call->result.out() = chain;
  return former && former != chain ? int(api(*this).RelRb(former)) : GXA_OK;
}

int CVyLISPImpl::LIEF_xload(const char16_t* name) {
  return asHostCode(*this, [&] {
    if (!isLoadAllowed(name)) return LispStatus::LoadFailed;
    CVyString path;
    LispStatus status = addOns().LIAF_makeDLLPath(name, path);
    if (status == LispStatus::Ok) {
      // The search decides which file the name means, so the policy must see its answer too.
      if (path != name && !isLoadAllowed(path)) return LispStatus::LoadFailed;
      status = addOns().LIEF_OpenDll(path);
    }
    return status == LispStatus::Ok ? status : fail(*this, loadError(status));
  });
}

int CVyLISPImpl::LIEF_xunload(const char16_t* name) {
  return asHostCode(*this, [&] {
    CVyString path;
    const LispStatus status = addOns().LIEF_CloseDll(name, path);
    return status == LispStatus::Ok ? status : fail(*this, HostError::ModuleUnloadFailed);
  });
}

gxa_resbufW* CVyLISPImpl::LIEF_loaded() {
  if (!isStarted()) return nullptr;
  HostChain paths(api(*this));
  for (const auto& module : addOns().modules()) {
    if (paths.appendText(module->path)) continue;
    kernel_->SetErrNo(HostError::NoMemory);
    return nullptr;
  }
  return paths.take();
}

int CVyLISPImpl::GetGXAModules(std::vector<CVyString>& paths) {
  return asHostCode(*this, [&] {
    for (const auto& module : addOns().modules()) paths.push_back(module->path);
    return LispStatus::Ok;
  });
}

int CVyLISPImpl::LIEF_register(const char16_t* name, const char16_t* exportName) {
  return LIEF_register_param(name, exportName, AddOns::kNoParameter);
}

int CVyLISPImpl::LIEF_register_param(const char16_t* name, const char16_t* exportName,
                                     std::uint64_t parameter) {
  if (!exportName || addOns().modules().empty()) return GXA_ERROR;
  return define(*this, name, [&](WideView symbol) {
    return addOns().LISF_ErzExtFnkt(*addOns().modules().back(), symbol, exportName, parameter);
  });
}

int CVyLISPImpl::LIEF_regfunc(const char16_t* name, int (*function)()) {
  if (!function) return GXA_ERROR;
  return define(*this, name,
                [&](WideView symbol) { return addOns().LISF_ErzExtDRXFnkt(symbol, function); });
}

int CVyLISPImpl::LIEF_unregister(const char16_t* name) {
  return isFunctionName(name) ? asHostCode(*this, [&] { return LISV_UnregFunction(name); })
                              : GXA_ERROR;
}
