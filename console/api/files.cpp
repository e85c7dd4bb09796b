/*
 * Carries out file calls through Qt and reports success as a HostCode. The calls that take a name
 * apart work on the text alone, through PathParts, and do not look at the disk. FilenameMktemp
 * joins the two: it takes its missing pieces from a parsed pattern and then looks for a name not
 * in use.
 */
#include "console/api/files.h"

#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>

namespace {

HostCode okIf(bool done) { return done ? HostCode::Ok : HostCode::Error; }

/// A path in its parts. Programs bring paths from elsewhere, so either slash separates.
struct PathParts {
  explicit PathParts(WideView path) {
    // Without a slash, find_last_of gives npos, and adding 1 wraps it to 0, so the whole path is
    // the name.
    const std::size_t nameStart = path.find_last_of(u"/\\") + 1;
    // The slash is dropped except when it is the whole folder: /a/b.txt gives /a, but /b gives /.
    folder = path.substr(0, nameStart > 1 ? nameStart - 1 : nameStart);
    const WideView name = path.substr(nameStart);
    // The last dot counts, and the extension keeps it: a.tar.gz splits into a.tar and .gz. Without
    // a dot the base is the whole name.
    base = name.substr(0, name.rfind(u'.'));
    extension = name.substr(base.size());
  }

  CVyString folder, base, extension;
};

}  // namespace

HostCode ConsoleFiles::FileCopy(const CVyString& source, const CVyString& target, bool append,
                                std::int64_t& bytesCopied) {
  constexpr qint64 kPiece = 1 << 16;
  QFile from(source.qt()), to(target.qt());
  // The source is opened first, so a missing one leaves no empty target behind. Unless appending,
  // NewOnly makes an existing target an error.
  if (!from.open(QIODevice::ReadOnly) ||
      !to.open(QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::NewOnly))) {
    return HostCode::Error;
  }
  // Only as much as there is now, or a file appended to itself would never end.
  const qint64 size = from.size();
  for (bytesCopied = 0; bytesCopied < size;) {
    const QByteArray piece = from.read(std::min(kPiece, qint64(size - bytesCopied)));
    // An empty piece before size is reached means a read error or a source that has shrunk.
    if (piece.isEmpty() || to.write(piece) != piece.size()) return HostCode::Error;
    bytesCopied += piece.size();
  }
  // Writes are buffered, so a full disk may show up only here.
  return okIf(to.flush());
}

HostCode ConsoleFiles::FileDelete(const CVyString& path) {
  return okIf(!path.empty() && QFile::remove(path.qt()));
}

HostCode ConsoleFiles::FileDirectoryP(const CVyString& path) {
  return okIf(QFileInfo(path.qt()).isDir());
}

HostCode ConsoleFiles::FileRename(const CVyString& path, const CVyString& newPath) {
  return okIf(!path.empty() && QFile::rename(path.qt(), newPath.qt()));
}

HostCode ConsoleFiles::FileSize(const CVyString& path, std::int64_t& size) {
  const QFileInfo file(path.qt());
  size = file.isDir() ? 0 : file.size();
  return okIf(file.exists());
}

HostCode ConsoleFiles::FileSysTime(const CVyString& path, FileTime& modified) {
  const QDateTime when = QFileInfo(path.qt()).lastModified();
  const QDate date = when.date();
  const QTime time = when.time();
  // Qt counts Monday as 1 and Sunday as 7; the remainder makes Sunday 0.
  modified = {date.year(), date.month(),  date.dayOfWeek() % 7, date.day(),
              time.hour(), time.minute(), time.second(),        time.msec()};
  return okIf(when.isValid());
}

HostCode ConsoleFiles::FilenameBase(const CVyString& path, CVyString& base) {
  base = PathParts(path).base;
  return HostCode::Ok;
}

HostCode ConsoleFiles::FilenameDirectory(const CVyString& path, CVyString& folder) {
  folder = PathParts(path).folder;
  return HostCode::Ok;
}

HostCode ConsoleFiles::FilenameExtension(const CVyString& path, CVyString& extension) {
  extension = PathParts(path).extension;
  return extension.empty() ? HostCode::NoResult : HostCode::Ok;
}

HostCode ConsoleFiles::FilenameMktemp(const char16_t* pattern, const char16_t* folder,
                                      const char16_t* extension, CVyString& path) {
  const PathParts parts(pattern ? pattern : u"vylisp");
  // A null folder or extension falls back on the pattern's own, whereas an empty one is taken as
  // given. An empty place then means the temporary folder.
  const QString place = (folder ? folder : parts.folder).qt();
  do {
    const QString unique = QString::number(QRandomGenerator::system()->generate64(), 36);
    path = QDir(place.isEmpty() ? QDir::tempPath() : place)
               .absoluteFilePath(parts.base.qt() + unique +
                                 (extension ? extension : parts.extension).qt());
  } while (QFileInfo::exists(path.qt()));
  return HostCode::Ok;
}

HostCode ConsoleFiles::DirectoryFiles(const char16_t* folder, const char16_t* pattern, int mode,
                                      gxa_resbufW** names) {
  const QDir directory(CVyString(folder).qt());
  const QString filter = CVyString(pattern).qt();
  const QDir::Filters kinds = mode < 0   ? QDir::Dirs
                              : mode > 0 ? QDir::Files
                                         : QDir::Dirs | QDir::Files;
  HostChain found(*this);
  // The pattern *.* is widened to *, since Qt would match just names with a dot.
  for (const QString& name :
       directory.entryList({filter.isEmpty() || filter == "*.*" ? "*" : filter},
                           kinds | QDir::Hidden, QDir::Name)) {
    if (!found.appendText(CVyString(name))) return HostCode::NoMemory;
  }
  *names = found.take();
  // A missing folder gives an empty list together with Error.
  return okIf(directory.exists());
}
