#pragma once

#include <QWidget>

#include "tests/support/engine_test.h"

/// A test whose windows open on Qt's offscreen platform, where a scripted user works in them.
class WindowTest : public EngineTest {
 public:
  using Step = std::function<void(QWidget& window)>;

  WindowTest();
  ~WindowTest() override;
  void TearDown() override;

  /// Each step is done in the innermost modal window, once one waits for the user. A window that
  /// still waits when the steps are used up fails the test.
  void user(std::vector<Step> steps) { steps_.assign(steps.begin(), steps.end()); }

 private:
  void takeTurn();

  std::deque<Step> steps_;
  QObject timers_;
};
