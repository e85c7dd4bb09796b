#include "console/api/registry.h"

#include <QSettings>

#include "console/settings.h"

namespace {

/// One key of the registry. Names compare without case and keep the case they were given first.
class RegistryKey {
 public:
  explicit RegistryKey(const CVyString& path)
      : store_(ConsoleSettings::configurationFolder() + "/registry.ini", QSettings::IniFormat) {
    for (const QString& name : path.qt().split('\\', Qt::SkipEmptyParts)) {
      store_.beginGroup(storedName(name, store_.childGroups()));
    }
  }

  bool isRoot() const { return store_.group().isEmpty(); }
  QVariant read(const CVyString& name) const { return store_.value(valueName(name)); }

  QStringList names(bool ofValues) const {
    QStringList names = ofValues ? store_.childKeys() : store_.childGroups();
    for (QString& name : names) name = QByteArray::fromPercentEncoding(name.mid(1).toUtf8());
    return names;
  }

  HostCode write(const CVyString& name, const CVyString& data) {
    store_.setValue(valueName(name), data.qt());
    return save();
  }

  HostCode remove(const CVyString& name) {
    if (!read(name).isValid()) return HostCode::Error;
    store_.remove(valueName(name));
    return save();
  }

  /// A key that has subkeys stays.
  HostCode removeKey() {
    if (store_.childKeys().isEmpty() || !store_.childGroups().isEmpty()) return HostCode::Error;
    store_.remove("");
    return save();
  }

 private:
  /// The settings allow neither an empty name nor slashes in one.
  static QString storedName(const QString& name, const QStringList& existing) {
    const QString encoded = '_' + name.toUtf8().toPercentEncoding(" ");
    for (const QString& known : existing) {
      if (known.compare(encoded, Qt::CaseInsensitive) == 0) return known;
    }
    return encoded;
  }

  QString valueName(const CVyString& name) const {
    return storedName(name.qt(), store_.childKeys());
  }

  HostCode save() {
    store_.sync();
    return store_.status() == QSettings::NoError ? HostCode::Ok : HostCode::Error;
  }

  QSettings store_;
};

}  // namespace

gxa_resbufW* ConsoleRegistry::RegistryRead(const CVyString& key, const char16_t* name) {
  const QVariant stored = RegistryKey(key).read(name);
  if (!stored.isValid()) return nullptr;
  const CVyString data = stored.toString();
  bool isNumber = false;
  const int number = data.starts_with(kRegistryNumberMark)
                         ? data.qt().mid(kRegistryNumberMark.size()).toInt(&isNumber)
                         : 0;

  HostChain chain(*this);
  if (!chain.append(GXA_SHORT)) return nullptr;
  chain->value.int16 = std::int16_t(isNumber ? RegistryType::Number : RegistryType::Text);
  gxa_resbufW* value = isNumber ? chain.append(GXA_LONG) : chain.appendText(data);
  if (!value) return nullptr;
  if (isNumber) value->value.int32 = number;
  return chain.take();
}

HostCode ConsoleRegistry::RegistryWrite(const CVyString& key, const CVyString& name,
                                        const CVyString& data) {
  RegistryKey opened(key);
  return opened.isRoot() ? HostCode::Error : opened.write(name, data);
}

HostCode ConsoleRegistry::RegistryDelete(const CVyString& key, const char16_t* name) {
  return name ? RegistryKey(key).remove(name) : RegistryKey(key).removeKey();
}

gxa_resbufW* ConsoleRegistry::RegistryDescendents(const CVyString& key, bool values) {
  HostChain names(*this);
  for (const QString& name : RegistryKey(key).names(values)) {
    if (!names.appendText(CVyString(name))) return nullptr;
  }
  return names.take();
}

HostCode ConsoleRegistry::GetEnv(const CVyString& name, const char16_t* section,
                                 const char16_t* file, CVyString& value) {
  const QString found = file ? QSettings(toQString(file), QSettings::IniFormat)
                                   .value(toQString(section) + '/' + name.qt())
                                   .toString()
                             : qEnvironmentVariable(name.utf8_str().c_str());
  value = found;
  return found.isNull() ? HostCode::NoResult : HostCode::Ok;
}

HostCode ConsoleRegistry::SetEnv(const CVyString& name, const CVyString& value) {
  return qputenv(name.utf8_str().c_str(), value.qt().toUtf8()) ? HostCode::Ok : HostCode::Error;
}
