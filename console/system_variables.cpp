#include "console/system_variables.h"

#include "platform/sdk/editor.h"

namespace {

struct Variable {
  WideView name;
  int type;
  OdResBuf::Value initial;
};

const Variable kVariables[] = {
    {u"CMDECHO", GXA_SHORT, 1},
    {u"ELEVATION", GXA_REAL, 0.0},
    {u"QAFLAGS", GXA_SHORT, 0},
    {u"USERI1", GXA_SHORT, 0},
};

const Variable* find(const CVyString& name) {
  const auto found = std::ranges::find(kVariables, WideView(upperCased(name)), &Variable::name);
  return found == std::end(kVariables) ? nullptr : found;
}

}  // namespace

OdSmartPtr<OdResBuf> SystemVariables::get(const CVyString& name) const {
  const Variable* variable = find(name);
  if (!variable) return nullptr;
  const auto stored = values_.find(variable->name);
  return OdResBuf::newRb(variable->type,
                         stored == values_.end() ? variable->initial : stored->second);
}

HostError SystemVariables::set(const CVyString& name, Value value) {
  const Variable* variable = find(name);
  if (!variable) return HostError::UnknownVariable;
  if (value.index() != variable->initial.index()) return HostError::InvalidArgument;
  odedEditor()->notify(&OdEditorReactor::sysVarWillChange, nullptr, variable->name);
  values_[variable->name] = std::move(value);
  odedEditor()->notify(&OdEditorReactor::sysVarChanged, nullptr, variable->name);
  return HostError::None;
}
