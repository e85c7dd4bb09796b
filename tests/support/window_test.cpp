#include "tests/support/window_test.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include "console/gui.h"

// The font library keeps its configuration where the leak checker cannot see it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig"; }

namespace {

QtMessageHandler consoleHandler;

// Windows of a fixed size make the offscreen platform say, each time, that it cannot keep them so.
void withoutOffscreenNoise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text != "This plugin does not support propagateSizeHints()")
    consoleHandler(type, context, text);
}

}  // namespace

WindowTest::WindowTest() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  consoleHandler = qInstallMessageHandler(withoutOffscreenNoise);
  widgets();
  QTimer::singleShot(0, &timers_, [this] { takeTurn(); });
}

WindowTest::~WindowTest() { qInstallMessageHandler(consoleHandler); }

void WindowTest::TearDown() {
  EXPECT_EQ(steps_.size(), 0u) << "the user had more to do";
  EXPECT_EQ(engine().GetActiveDialog(), nullptr) << "a dialog was left on the stack";
  EngineTest::TearDown();
}

void WindowTest::takeTurn() {
  auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (window) {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  }
  // The next turn comes first, for this one does not return while a window that it opens is open.
  QTimer::singleShot(1, &timers_, [this] { takeTurn(); });
  if (!window) return;
  if (steps_.empty()) {
    ADD_FAILURE() << "a window waits for the user";
    return window->done(QDialog::Rejected);
  }
  const Step step = std::move(steps_.front());
  steps_.pop_front();
  step(*window);
}
