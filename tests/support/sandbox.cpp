#include "tests/support/sandbox.h"

Sandbox::Sandbox() : formerFolder_(QDir::currentPath()), formerTemporaryFolder_(qgetenv("TMPDIR")) {
  QDir::setCurrent(folder());
  qputenv("HOME", folder().toUtf8());
  qputenv("TMPDIR", folder().toUtf8());
  for (const char* name : {"XDG_CONFIG_HOME", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    qunsetenv(name);
  writeFile(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME\"\n");
}

Sandbox::~Sandbox() {
  qputenv("TMPDIR", formerTemporaryFolder_);
  QDir::setCurrent(formerFolder_);
}

void Sandbox::writeFile(const QString& name, std::string_view bytes) {
  QDir().mkpath(QFileInfo(name).path());
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
  file.write(bytes.data(), qint64(bytes.size()));
}

std::string Sandbox::readFile(const QString& name) {
  QFile file(name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
  return file.readAll().toStdString();
}

Sandbox::Run Sandbox::vylisp(const QStringList& arguments, std::string_view input) {
  QProcess program;
  program.start(CONSOLE_PROGRAM, arguments);
  program.write(input.data(), qint64(input.size()));
  program.closeWriteChannel();
  EXPECT_TRUE(program.waitForFinished(240'000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  return {program.exitCode(), program.readAllStandardOutput().toStdString(),
          program.readAllStandardError().toStdString()};
}
