#pragma once

#include <gmock/gmock.h>

#include <QProcess>
#include <QTemporaryDir>

/// A test whose current folder, home, documents and temporary folder are one empty folder of its
/// own, and which has no display.
class Sandbox : public testing::Test {
 public:
  Sandbox();
  ~Sandbox() override;

  static void writeFile(const QString& name, std::string_view bytes);
  static std::string readFile(const QString& name);

  struct Run {
    int status;
    std::string output, errors;
  };
  /// Runs the console program to its end.
  static Run vylisp(const QStringList& arguments, std::string_view input = {});

 protected:
  QString folder() const { return folder_.path(); }

 private:
  QTemporaryDir folder_;
  QString formerFolder_;
  QByteArray formerTemporaryFolder_;
};
