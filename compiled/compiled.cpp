#include "compiled/compiled.h"

#include "builtins/builtin.h"
#include "compiled/fas_loader.h"

LispStatus callCompiled(const tagnode* symbol, const tagnode* function, tagnode* arguments,
                        tagnode** result) {
  const auto [record, machine] = function->as.compiled;
  CVyLISPImpl& engine = machine->engine();
  const CallScope call(engine, symbol, function);
  return call.end(guarded([&] {
    CellSlots values(engine);
    for (const tagnode* argument : chain(arguments)) {
      VY_TRY(engine.LISV_newNodeCopy(values.push(), argument));
    }
    return machine->CallFunction(*record, values, result);
  }));
}

std::optional<LispStatus> loadCompiled(CVyLISPImpl& engine, const CVyString& name,
                                       tagnode** result) {
  const QString suffix = QFileInfo(name.qt()).suffix().toLower();
  if (!suffix.isEmpty() && suffix != "fas" && suffix != "vlx") return std::nullopt;
  CVyString path;
  if (engine.LIFI_findfile(suffix.isEmpty() ? CVyString(name + u".fas") : name, path) !=
      LispStatus::Ok) {
    return std::nullopt;
  }

  Chain value(engine);
  const LispStatus status = suffix == "vlx" ? engine.vlxSessionManager().LoadVlx(path)
                                            : CVyFasLoader(engine).LoadFile(path, value.out());
  if (status != LispStatus::Ok) {
    engine.failedFile = name;
    return status;
  }
  return suffix == "vlx" ? answer(result, engine, true) : answer(result, engine, name);
}

CVyVlxSessionManager& CVyLISPImpl::vlxSessionManager() {
  if (!vlxSessions_) vlxSessions_ = std::make_unique<CVyVlxSessionManager>(*this);
  return *vlxSessions_;
}
