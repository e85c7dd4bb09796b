#include "console/api/variables.h"

#include "console/api/api.h"

HostCode ConsoleVariables::GetVar(const CVyString& name, gxa_resbufW** value) {
  const OdSmartPtr<OdResBuf> item = document_.variables().get(name);
  if (!item) return document_.fail(HostError::UnknownVariable);
  HostChain buffer(document_.api());
  const OdResBuf::Value& stored = item->value();
  const auto* text = std::get_if<CVyString>(&stored);
  if (!(text ? buffer.appendText(*text) : buffer.append(item->restype()))) {
    return HostCode::NoMemory;
  }
  if (auto* whole = std::get_if<std::int32_t>(&stored)) buffer->value.int16 = std::int16_t(*whole);
  if (auto* real = std::get_if<double>(&stored)) buffer->value.real = *real;
  if (auto* point = std::get_if<Point>(&stored)) std::ranges::copy(*point, buffer->value.point);
  *value = buffer.take();
  return HostCode::Ok;
}

HostCode ConsoleVariables::SetVar(const CVyString& name, const gxa_resbufW& value) {
  const HostError error = document_.variables().set(name, document_.api().valueOf(value));
  return error == HostError::None ? HostCode::Ok : document_.fail(error);
}
