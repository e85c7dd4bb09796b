#include "compiled/compiled_file.h"

#include <QFile>
#include <QFileInfo>

LispStatus readCompiledFile(const QString& path, QByteArray& bytes) {
  // Asked before opening: opening a pipe waits for a writer, and a device may never end.
  const QFileInfo file(path);
  if (file.exists() && (!file.isFile() || file.size() > kLargestCompiledFile)) {
    return LispStatus::LoadFailed;
  }
  QFile opened(path);
  if (!opened.open(QIODevice::ReadOnly)) return LispStatus::OpenFailed;
  // Asked again, of what was opened: the path may name something else by now.
  const qint64 size = opened.size();
  if (opened.isSequential() || size > kLargestCompiledFile) return LispStatus::LoadFailed;
  bytes.resize(size);
  const qint64 read = opened.read(bytes.data(), size);
  if (read < 0) return LispStatus::OpenFailed;
  bytes.resize(read);
  return LispStatus::Ok;
}
