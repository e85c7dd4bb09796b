#include "debugger/registration.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include "host/services.h"
#include "platform/os/process.h"

namespace {

constexpr std::chrono::seconds kLockPatience(3);
constexpr char kCannotOpen[] = "Json file couldn't be opened/found";

int processOf(const QVariant& entry) { return entry.toMap()["pid"].toInt(); }
bool isOurs(const QVariant& entry) {
  return processOf(entry) == QCoreApplication::applicationPid();
}
bool hasEnded(const QVariant& entry) { return !isProcessAlive(processOf(entry)); }

QString GetMainWindowTitle() {
  CVyMainFrame* window = GetVySystemServices()->GetMainFrame();
  return window ? window->GetTitle().qt() : QString();
}

std::optional<QJsonObject> ReadDebugServersJson(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    qDebug(kCannotOpen);
    return std::nullopt;
  }
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  if (error.error != QJsonParseError::NoError) {
    qWarning("Parse error at %d:%s", error.offset, qUtf8Printable(error.errorString()));
  }
  return document.isObject() ? std::optional(document.object()) : std::nullopt;
}

void WriteDebugServersJson(const QString& path, const QJsonObject& content) {
  QSaveFile file(path);
  const bool written = file.open(QIODevice::WriteOnly) &&
                       file.write(QJsonDocument(content).toJson()) >= 0 && file.commit();
  if (!written) qDebug(kCannotOpen);
}

}  // namespace

QString editorExtensionsFolder() {
  const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
  const QDir folder(home + "/.vscode/extensions");
  return folder.exists() ? folder.absolutePath() : QString();
}

QString FindEditorExtensionDir() {
  const QString base = editorExtensionsFolder();
  if (base.isEmpty()) return {};
  CVyResources& product = *GetVySystemServices()->GetResources();
  const char* identifier = product.IsProductBrand(1)   ? "morvanesoft.qlisp"
                           : product.IsProductBrand(2) ? "pellowanworks.pwlisp"
                                                       : "";
  for (const QString& name : QDir(base).entryList()) {
    if (name.startsWith(identifier, Qt::CaseInsensitive)) return base + '/' + name;
  }
  return {};
}

Registration::Registration(const QString& extensionDir)
    : path_(extensionDir.isEmpty() ? "" : extensionDir + "/resources/debugservers.json") {}

void Registration::changeEntries(const std::function<void(QVariantList&)>& change) const {
  if (path_.isEmpty()) return;
  // Keeps out our other threads as well as other hosts.
  QLockFile lock(path_ + ".lock");
  if (!lock.tryLock(kLockPatience)) return qDebug(kCannotOpen);
  std::optional<QJsonObject> content = ReadDebugServersJson(path_);
  if (!content) return;
  QVariantList entries = content->value("Debuggers").toArray().toVariantList();
  change(entries);
  content->insert("Debuggers", QJsonArray::fromVariantList(entries));
  WriteDebugServersJson(path_, *content);
}

void Registration::RegisterDebugServer(int port) const {
  changeEntries([&](QVariantList& entries) {
    entries.removeIf(hasEnded);
    entries.append(QVariantMap{
        {"product", GetVySystemServices()->GetResources()->GetProductName().qt()},
        {"path", executablePath()},
        {"name", QFileInfo(executablePath()).fileName()},
        {"pid", QString::number(QCoreApplication::applicationPid())},
        {"port", QString::number(port)},
        {"connected", "0"},
        {"title", GetMainWindowTitle()},
        {"timestamp", QDateTime::currentDateTime().toString("ddMMyyyyhhmmss")},
    });
  });
}

void Registration::UpdateDebugServerField(const QString& key, const QString& value) const {
  changeEntries([&](QVariantList& entries) {
    entries.removeIf(hasEnded);
    for (QVariant& entry : entries) {
      if (!isOurs(entry)) continue;
      QVariantMap fields = entry.toMap();
      fields[key] = value;
      entry = fields;
    }
  });
}

void Registration::updateTitle() const { UpdateDebugServerField("title", GetMainWindowTitle()); }

void Registration::UnregisterDebugServer() const {
  changeEntries([](QVariantList& entries) { entries.removeIf(isOurs); });
}
