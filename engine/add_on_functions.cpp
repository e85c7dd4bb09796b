// The functions that modules define: their cells, and calling them.

#include "engine/add_ons.h"
#include "platform/os/stack.h"

namespace {

using enum Node_Type;

LispStatus LISV_newNodeXFun(CVyLISPImpl& engine, tagnode** out, const AddOns::Module& module,
                            WideView exportName, std::uint64_t parameter) {
  Chain function(engine);
  VY_TRY(engine.LISV_getNode(function.out(), EXSUBR));
  function->as.record = &CLispImpl::fncX;
  VY_TRY(engine.LISV_newNodeWString(&function->car, exportName));
  tagnode* name = function->car;
  if (parameter != AddOns::kNoParameter) VY_TRY(engine.LISV_newNodeULongF(&name->cdr, parameter));
  VY_TRY(engine.LISV_getNode(&name->car, GXAAPP));
  name->car->as.ulong = module.number;
  VY_TRY(engine.LISV_newNodeWString(&name->car->car, module.path));
  return function.finish(out);
}

LispStatus LISV_newNodeDRXFun(CVyLISPImpl& engine, tagnode** out, const tagFNCINFO& record,
                              int (*pointer)()) {
  Chain function(engine);
  VY_TRY(engine.LISV_getNode(function.out(), DRXSUBR));
  function->as.record = &record;
  VY_TRY(engine.LISV_getNode(&function->car, EXSUBRPTR));
  function->car->as.function = pointer;
  return function.finish(out);
}

LispStatus undefine(CVyLISPImpl& engine, tagnode* symbol) {
  engine.setValue(symbol, nullptr);
  if (!(symbol->flags & CellFlag::Command)) return LispStatus::Ok;
  return engine.LIEF_VTCMD_UnregCmd(symbolName(symbol).substr(2));
}

/// What an EXSUBR cell passes to its export in every call.
std::uint64_t parameterOf(const tagnode* function) {
  const tagnode* parameter = function->car->cdr;
  return parameter ? parameter->as.ulong : AddOns::kNoParameter;
}

}  // namespace

LispStatus AddOns::LISF_ErzExtFnkt(const Module& module, WideView name, WideView exportName,
                                   std::uint64_t parameter) {
  tagnode *symbol, *function;
  VY_TRY(engine_.LISV_newNodeSym(&symbol, name));
  // The same definition again keeps its cell, so that the values that programs hold stay equal.
  const tagnode* old = symbolValue(symbol);
  if (isType(old, EXSUBR) && moduleCell(old)->as.ulong == module.number &&
      text(old->car) == exportName && parameterOf(old) == parameter) {
    return LispStatus::Ok;
  }
  VY_TRY(LISV_newNodeXFun(engine_, &function, module, exportName, parameter));
  engine_.setValue(symbol, function);
  return LispStatus::Ok;
}

LispStatus AddOns::LISF_ErzExtDRXFnkt(WideView name, int (*pointer)()) {
  DrxRecord& record = drxRecords_.emplace_back(CLispImpl::fncDRX, name);
  record.name = record.lispName.c_str();
  record.kind = BuiltinKind::Drx;
  if (const auto home = odrxDynamicLinker()->moduleAt(reinterpret_cast<const void*>(pointer))) {
    record.home = home;
  }
  tagnode *symbol, *function;
  VY_TRY(engine_.LISV_newNodeSym(&symbol, name));
  VY_TRY(LISV_newNodeDRXFun(engine_, &function, record, pointer));
  engine_.setValue(symbol, function);
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LISV_UnregFunction(WideView name) {
  for (tagnode* symbol : symbols()) {
    if (isType(symbolValue(symbol), EXSUBR, DRXSUBR) &&
        equalsIgnoringCase(symbolName(symbol), name)) {
      return undefine(*this, symbol);
    }
  }
  return LispStatus::Ok;
}

void AddOns::removeFunctions(const Module& module) {
  // A pointer into code that has left memory already is of no more use, whoever gave it.
  const auto isInModule = [code = module.lastLoaded.lock()](const DrxRecord& record) {
    return record.home && (record.home->expired() || record.home->lock() == code);
  };
  for (tagnode* symbol : engine_.symbols()) {
    const tagnode* value = symbolValue(symbol);
    if ((isType(value, EXSUBR) && moduleCell(value)->as.ulong == module.number) ||
        (isType(value, DRXSUBR) && isInModule(static_cast<const DrxRecord&>(*value->as.record)))) {
      (void)undefine(engine_, symbol);
    }
  }
  // Another document may keep the code in memory, but for this one it is gone.
  for (DrxRecord& record : drxRecords_) {
    if (isInModule(record)) record.home->reset();
  }
}

std::shared_ptr<AddOns::Module> AddOns::moduleOf(const tagnode* function) const {
  const auto found = std::ranges::find(modules_, moduleCell(function)->as.ulong, &Module::number);
  return found == modules_.end() ? nullptr : *found;
}

LispStatus AddOns::run(const tagnode* function, Call& call) {
  if (stackIsLow()) return LispStatus::TooDeep;
  keepResult(nullptr);
  const ScopedValue innermost(call_, &call);
  const ModuleCaller caller(&engine_, engine_.GetKernel());
  return function->type == EXSUBR ? LIEF_CallDllPar(function, call.answer)
                                  : callDrx(function, call.answer);
}

// Both hold the code while it runs, since a function may have its own module unloaded.
LispStatus AddOns::LIEF_CallDllPar(const tagnode* function, int& answer) {
  const std::shared_ptr<Module> module = moduleOf(function);
  if (!module) return LispStatus::ModuleNotFound;
  OdSmartPtr<OdRxModule> code;
  VY_TRY(loadCode(*module, code));

  const char* name = narrowText(function->car).data();
  if (!code->entry<int()>(name)) return LispStatus::InvalidModuleName;
  const std::uint64_t parameter = parameterOf(function);
  answer = parameter < kNoParameter
               ? code->entry<int(std::uint32_t)>(name)(std::uint32_t(parameter))
               : code->entry<int()>(name)();
  return LispStatus::Ok;
}

LispStatus AddOns::callDrx(const tagnode* function, int& answer) {
  const auto& home = static_cast<const DrxRecord&>(*function->as.record).home;
  const OdSmartPtr<OdRxModule> code = home ? home->lock() : nullptr;
  if (home && !code) return LispStatus::ModuleNotFound;
  answer = function->car->as.function();
  return LispStatus::Ok;
}

HostCode AddOns::keepResult(gxa_resbufW* chain) {
  gxa_resbufW* former = std::exchange(keptResult_, chain);
  return former && former != chain ? api(engine_).RelRb(former) : HostCode::Ok;
}

LispStatus AddOns::valueOf(tagnode** out, const gxa_resbufW* chain) {
  ListBuilder values(engine_);
  const LispStatus status = engine_.LIAF_convResbuf2LispPar(values.next(), chain);
  if (values.first() && !values.first()->cdr) {
    *out = values.take();
  } else {
    VY_TRY(values.finish(out));
  }
  return status;
}
