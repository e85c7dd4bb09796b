#include "console/api/modules.h"

#include "console/api/api.h"
#include "console/host.h"

HostCode ConsoleModules::DrxLoad(const CVyString& path) {
  const auto outcome = document_.host().applications().load(document_, path, ModuleKind::Drx);
  if (outcome == CVyAppLoadResult::Kind::Loaded) return HostCode::Ok;
  const bool missing = outcome == CVyAppLoadResult::Kind::NotFound;
  return document_.fail(missing ? HostError::ModuleNotFound : HostError::ModuleLoadFailed);
}

HostCode ConsoleModules::DrxUnload(const CVyString& path) {
  const bool unloaded = document_.host().applications().unload(&document_, path, ModuleKind::Drx);
  return unloaded ? HostCode::Ok : document_.fail(HostError::ModuleUnloadFailed);
}

HostCode ConsoleModules::GetLoadedApps(ModuleKind kind, gxa_resbufW** names) {
  std::vector<CVyString> paths = document_.host().applications().paths(kind);
  if (kind == ModuleKind::Gxa) document_.engine().GetGXAModules(paths);
  HostChain texts(document_.api());
  for (const CVyString& path : paths) {
    if (!texts.appendText(path)) return HostCode::NoMemory;
  }
  *names = texts.take();
  return HostCode::Ok;
}

HostCode ConsoleModules::CopyArgumentChain(const gxa_resbufW* arguments, gxa_resbufW** copy) {
  ConsoleAPI& api = document_.api();
  HostChain copies(api);
  for (const gxa_resbufW* buffer = arguments; buffer; buffer = buffer->next) {
    const bool isText = api.holdsText(buffer->type);
    gxa_resbufW* made =
        isText ? copies.appendText(textOf(*buffer), buffer->type) : copies.append(buffer->type);
    if (!made) return HostCode::NoMemory;
    if (api.GetResTypeClass(buffer->type) == GXA_BINARY) {
      const auto [length, bytes] = buffer->value.binary;
      if (length < 0 || (length > 0 && !bytes)) return document_.fail(HostError::InvalidArgument);
      made->value.binary = {length, api.NewBinary(length + 1)};
      if (!made->value.binary.bytes) return HostCode::NoMemory;
      std::copy_n(bytes, length, made->value.binary.bytes);
    } else if (!isText) {
      made->value = buffer->value;
    }
  }
  *copy = copies.take();
  return HostCode::Ok;
}
