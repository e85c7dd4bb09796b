// The record tables, and how their builtins get their names.

#include <QCoreApplication>

#include "engine/engine.h"

namespace {

using namespace Parameters;

template <tagPARBESCHR... descriptors>
constexpr tagPARBESCHR arrpB[] = {descriptors...};

constexpr tagFNCINFO withShortcut(tagFNCINFO record, Shortcut* shortcut) {
  record.shortcut = shortcut;
  return record;
}

/// An alias shares the shortcut along with the function.
constexpr Shortcut* shortcutOf(std::string_view wanted) {
#define BUILTIN(...)
#define ALIAS(...)
#define QUICK(record, ...) \
  if (wanted == #record) return CLispImpl::quick_##record;
#include "engine/general_records.def"
#undef BUILTIN
#undef ALIAS
#undef QUICK
  return nullptr;
}

#define RECORD(function, name, kind, ...)                                          \
  {                                                                                \
    u##name, &CLispImpl::function, BuiltinKind::kind, arrpB<__VA_ARGS__>, nullptr, \
        ArgumentShape::of(BuiltinKind::kind, arrpB<__VA_ARGS__>)                   \
  }
#define BUILTIN(record, ...) RECORD(f_##record, __VA_ARGS__),
#define QUICK(record, ...) withShortcut(RECORD(f_##record, __VA_ARGS__), CLispImpl::quick_##record),
#define ALIAS(record, shared, ...) \
  withShortcut(RECORD(f_##shared, __VA_ARGS__), shortcutOf(#shared)),

constexpr tagFNCINFO kGeneral[] = {
#include "engine/general_records.def"
};
constexpr tagFNCINFO kAutomation[] = {
#include "engine/automation_records.def"
};
static_assert(std::size(kGeneral) == 509 && std::size(kAutomation) == 40);

}  // namespace

constinit const std::span<const tagFNCINFO> CLispImpl::fncTable = kGeneral;
constinit const std::span<const tagFNCINFO> CLispImpl::vl_com_fncTable = kAutomation;
constinit const tagFNCINFO CLispImpl::fncX = RECORD(f_xfunc, "", AddOn, many(Any));
constinit const tagFNCINFO CLispImpl::fncDRX = RECORD(f_drxfunc, "", AddOn, many(Any));

QString CLispImpl::tr(const char* text) { return QCoreApplication::translate("CLispImpl", text); }

LispStatus CVyLISPImpl::LISF_ErzIntFnkt(std::span<const tagFNCINFO> table) {
  std::vector<const tagFNCINFO*> named;
  std::vector<WideView> names;
  for (const tagFNCINFO& record : table) {
    if (!*record.name) continue;
    named.push_back(&record);
    names.push_back(record.name);
  }
  return defineSymbols(names, [&](std::size_t i, tagnode** function) {
    return LISV_newNodeFun(function, named[i]);
  });
}
