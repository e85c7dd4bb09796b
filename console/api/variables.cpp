#include "console/api/variables.h"

#include <QSettings>

#include "console/api/api.h"
#include "console/host.h"

namespace {

QString configurationFile() { return ConsoleSettings::configurationFolder() + "/vylisp.ini"; }

/// Empty for a name that is none.
QString keyOf(const CVyString& name) {
  return name.qt().toLower().replace('\\', '/').split('/', Qt::SkipEmptyParts).join('/');
}

}  // namespace

HostCode ConsoleVariables::GetVar(const CVyString& name, gxa_resbufW** value) {
  const OdSmartPtr<OdResBuf> item = document_.variables().get(name);
  if (!item) return document_.fail(HostError::UnknownVariable);
  HostChain buffer(document_.api());
  const OdResBuf::Value& stored = item->value();
  const auto* text = std::get_if<CVyString>(&stored);
  if (!(text ? buffer.appendText(*text) : buffer.append(item->restype()))) {
    return HostCode::NoMemory;
  }
  if (buffer->type == GXA_SHORT) buffer->value.int16 = std::int16_t(std::get<std::int32_t>(stored));
  if (buffer->type == GXA_LONG) buffer->value.int32 = std::get<std::int32_t>(stored);
  if (auto* real = std::get_if<double>(&stored)) buffer->value.real = *real;
  if (auto* point = std::get_if<Point>(&stored)) std::ranges::copy(*point, buffer->value.point);
  *value = buffer.take();
  return HostCode::Ok;
}

HostCode ConsoleVariables::SetVar(const CVyString& name, const gxa_resbufW& value) {
  const HostError error = document_.variables().set(name, document_.api().valueOf(value));
  return error == HostError::None ? HostCode::Ok : document_.fail(error);
}

HostCode ConsoleVariables::GetCfg(const CVyString& name, CVyString& value) {
  const QSettings file(configurationFile(), QSettings::IniFormat);
  const QString key = keyOf(name);
  if (key.isEmpty() || !file.contains(key)) return document_.fail(HostError::InvalidName);
  value = file.value(key).toString();
  return HostCode::Ok;
}

HostCode ConsoleVariables::SetCfg(const CVyString& name, const CVyString& value) {
  QSettings file(configurationFile(), QSettings::IniFormat);
  const QString key = keyOf(name);
  if (key.isEmpty()) return document_.fail(HostError::InvalidName);
  if (!file.isWritable()) return document_.fail(HostError::Refused);
  file.setValue(key, value.qt());
  file.sync();
  return file.status() == QSettings::NoError ? HostCode::Ok : document_.fail(HostError::Refused);
}

HostCode ConsoleVariables::GetIniName(CVyString& path) {
  path = configurationFile();
  return HostCode::Ok;
}

HostCode ConsoleVariables::FindFile(const CVyString& name, CVyString& path) {
  path = document_.host().FindFile(name, document_.GetDatabase());
  return path.empty() ? HostCode::NoResult : HostCode::Ok;
}
