#pragma once

#include <QFile>

/// What stands behind a LISP file or a source that is being read.
class CVyLispIODevice {
 public:
  virtual ~CVyLispIODevice() = default;

  virtual QByteArray read(qint64 most) = 0;
  virtual bool atEnd() const = 0;
  /// Why the last operation failed, if it did.
  virtual QFile::FileError error() const = 0;
  /// The next line with its line end, or as much of it as `most` allows. Ctrl-Z ends the file.
  virtual QByteArray readLine(qint64 most) = 0;
  virtual qint64 write(std::string_view bytes) = 0;
  /// False when what was written could not be stored.
  virtual bool close() = 0;
  virtual bool seek(qint64 position) = 0;
  virtual qint64 size() const = 0;
  virtual bool open(QIODevice::OpenMode mode) = 0;
  virtual qint64 pos() const = 0;
  virtual int lineCount() const = 0;
  /// In UTF-8.
  virtual std::string canonicalPath() const = 0;
  /// Known once the first line has been read, which still holds the mark.
  virtual bool hasUtf8Bom() const = 0;
};

class CVyLispFile final : public CVyLispIODevice {
 public:
  explicit CVyLispFile(const QString& path) : file_(path) {}

  QByteArray read(qint64 most) override { return file_.read(most); }
  bool atEnd() const override { return file_.atEnd(); }
  QFile::FileError error() const override { return file_.error(); }
  QByteArray readLine(qint64 most) override;
  qint64 write(std::string_view bytes) override;
  bool close() override;
  bool seek(qint64 position) override { return file_.seek(position); }
  qint64 size() const override { return file_.size(); }
  bool open(QIODevice::OpenMode mode) override { return file_.open(mode); }
  qint64 pos() const override { return file_.pos(); }
  int lineCount() const override { return lineCount_; }
  std::string canonicalPath() const override;
  bool hasUtf8Bom() const override { return hasUtf8Bom_; }

 private:
  QFile file_;
  int lineCount_ = 0;
  bool hasUtf8Bom_ = false;
};

inline constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
