// Files: their devices, finding and opening them, and loading a source.

#include "engine/device.h"

#include <QDir>
#include <QStandardPaths>

#include "compiled/compiled.h"
#include "engine/owners.h"
#include "host/services.h"

QByteArray CVyLispFile::readLine(qint64 most) {
  // In pieces, since Qt allocates all of the limit that it is given.
  constexpr qint64 kPiece = 256;
  QByteArray line;
  while (line.size() < most && !line.endsWith('\n')) {
    const QByteArray piece = file_.readLine(std::min(kPiece, most - line.size()) + 1);
    if (piece.isEmpty()) break;
    line += piece;
  }
  if (++lineCount_ == 1) hasUtf8Bom_ = line.startsWith(kUtf8Bom);
  if (const qsizetype end = line.indexOf(kCtrlZ); end >= 0) {
    line.truncate(end);
    file_.seek(file_.size());
  }
  return line;
}

qint64 CVyLispFile::write(std::string_view bytes) {
  return file_.isWritable() ? file_.write(bytes.data(), qint64(bytes.size())) : -1;
}

bool CVyLispFile::close() {
  const bool stored = !file_.isWritable() || file_.flush();
  file_.close();
  return stored;
}

std::string CVyLispFile::canonicalPath() const {
  return QDir::toNativeSeparators(QFileInfo(file_).canonicalFilePath()).toStdString();
}

LispStatus CVyLISPImpl::LIFI_open(const CVyString& name, tagnode** file, WideView mode) {
  if (name.empty()) return LispStatus::OpenFailed;
  const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  // A new file needs the documents folder, which not every system makes for each user.
  if ((mode == u"w" || mode == u"a") && QDir::isRelativePath(name.qt())) documents.mkpath(".");
  auto device = std::make_unique<CVyLispFile>(documents.absoluteFilePath(name.qt()));

  const bool opened = mode == u"w" ? device->open(QIODevice::ReadWrite | QIODevice::Truncate)
                      : mode == u"a"
                          ? device->open(QIODevice::ReadWrite) && device->seek(device->size())
                          : device->open(QIODevice::ReadOnly);
  if (!opened) return LispStatus::OpenFailed;
  return LISV_newNodeFILE(file, std::move(device));
}

LispStatus CVyLISPImpl::LIFI_close(tagnode* descriptor) {
  const std::unique_ptr<CVyLispIODevice> device(std::exchange(descriptor->as.file.device, nullptr));
  return !device || device->close() ? LispStatus::Ok : LispStatus::CloseFailed;
}

LispStatus CVyLISPImpl::LIFI_findfile(const CVyString& name, CVyString& found) {
  found = GetVySystemServices()->FindFile(name, api(*this).GetDatabase());
  return found.empty() ? LispStatus::FileNotFound : LispStatus::Ok;
}

bool CVyLISPImpl::isLoadAllowed(const CVyString& path) {
  CVySecurity* security = GetVySystemServices()->GetSecurity();
  return !security || security->IsLoadAllowed(path);
}

LispStatus CVyLISPImpl::LIFI_startload(const CVyString& name, tagnode** file) {
  const QString suffix = QFileInfo(name.qt()).suffix().toLower();
  if (suffix == "vlx") return LispStatus::LoadFailed;

  CVyString path;
  LispStatus search = LIFI_findfile(suffix.isEmpty() ? CVyString(name + u".fas") : name, path);
  if (search != LispStatus::Ok && suffix != "fas" && suffix != "lsp") {
    search = LIFI_findfile(name + u".lsp", path);
  }
  VY_TRY(search);
  // A pipe would keep the host waiting for a writer, and a device may never end.
  if (!isLoadAllowed(path) || !QFileInfo(path.qt()).isFile()) return LispStatus::LoadFailed;
  return LIFI_open(path, file, u"r");
}

int CVyLISPImpl::LIEF_load_lisp(const char16_t* path) {
  if (!isStarted()) return GXA_ERROR;
  const LispStatus status = guarded([&] {
    Chain file(*this), value(*this);
    if (const auto compiled = loadCompiled(*this, path, value.out())) return *compiled;
    VY_TRY(LIFI_startload(path, file.out()));
    const InputScope source(*this, file);
    return LILI_ProcessNext(value.out());
  });
  return status == LispStatus::Ok ? int(GXA_OK) : int(status);
}
