#include "console/gui.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

/// Qt keeps its sockets and locks in the session's runtime folder. Without one it would warn, and
/// fall back on a folder of a name that anyone can guess; the console makes a private one instead.
void provideRuntimeFolder() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  // Made by name with the owner's rights alone, and so never one that was there before.
  static QTemporaryDir folder(QDir::tempPath() + "/vylisp-runtime-XXXXXX");
  if (folder.isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
}

// The application lives as long as the process: Qt does not take well to being shut down among the
// statics.
void createApplication() {
  static char name[] = "vylisp";
  static char* arguments[] = {name, nullptr};
  static int count = 1;
  new QApplication(count, arguments);
}

/// Qt aborts the process when a display does not answer, so a child tries first.
bool displayAnswers() {
  const pid_t child = fork();
  if (child == 0) {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
      if (type == QtFatalMsg) _exit(EXIT_FAILURE);
    });
    createApplication();
    _exit(EXIT_SUCCESS);
  }
  int status = -1;
  return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

bool startWidgets() {
  const bool chosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
  const auto displays = {"DISPLAY", "WAYLAND_DISPLAY"};
  if (!chosen && std::ranges::all_of(displays, qEnvironmentVariableIsEmpty)) return false;
  if (qApp) return true;
  provideRuntimeFolder();
  if (chosen || displayAnswers()) createApplication();
  return qApp;
}
