#include "console/gui.h"

#include <QApplication>

bool startWidgets() {
  const auto variables = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
  if (std::ranges::all_of(variables, qEnvironmentVariableIsEmpty)) return false;
  if (qApp) return true;

  static char name[] = "vylisp";
  static char* arguments[] = {name, nullptr};
  static int count = 1;
  // It lives as long as the process: Qt does not take well to being shut down among the statics.
  new QApplication(count, arguments);
  return true;
}
