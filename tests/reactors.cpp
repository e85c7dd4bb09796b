// Events on their way from the host to callbacks.

#include "platform/sdk/editor.h"
#include "tests/support/engine_test.h"

namespace {

class Reactors : public EngineTest {
 protected:
  Reactors() { defineRecorder(); }

  /// `(watch CREATOR ARGUMENT...)` makes a reactor that notes all events of its type in HEARD.
  void defineRecorder() {
    eval(R"((defun shown (value)
              (cond ((= (type value) 'VLA-OBJECT) (vlax-get value 'Name))
                    ((= (type value) 'ENAME) (cdr (assoc 0 (entget value))))
                    (value)))
            (defun note (reactor parameters)
              (setq heard (cons (cons (substr (vlr-current-reaction-name) 6) (mapcar 'shown parameters)) heard)))
            (defun note-object (owner reactor parameters) (note reactor parameters))
            (defun watch (reactor)
              (foreach event (vlr-reaction-name (vlr-type reactor))
                (vlr-reaction-set reactor event (if (vlr-owners reactor) 'note-object 'note)))
              reactor))");
  }

  /// The events since the last call, each as (NAME PARAMETER...).
  std::string heard() {
    terminal.output.clear();
    document().EvaluateLisp(
        u"(foreach event (reverse heard) (princ event)) (setq heard nil) (princ)");
    return QByteArray::fromStdString(terminal.output).trimmed().toStdString();
  }

  void click() { odedEditor()->notify(&OdEditorReactor::beginRightClick, Point{1, 2, 3}); }
  void onClick(const std::string& function) {
    eval("(vlr-mouse-reactor nil '((:vlr-beginRightClick . " + function + ")))");
  }
};

TEST_F(Reactors, ListenWhileAddedAndOnlyInTheirDocument) {
  ConsoleDocument& own = document();
  eval("(setq r (watch (vlr-mouse-reactor)))");
  click();
  EXPECT_EQ(heard(), "(beginRightClick (1.0 2.0 3.0))");
  eval("(vlr-remove r)");
  click();
  EXPECT_EQ(heard(), "");

  eval("(vlr-add r)");
  ConsoleDocument& other = host->newDocument();
  click();
  host->activate(own);
  EXPECT_EQ(heard(), "");
  eval("(vlr-set-notification r 'all-documents)");
  host->activate(other);
  click();
  host->activate(own);
  EXPECT_EQ(heard(), "(beginRightClick (1.0 2.0 3.0))");

  host->close(own);
  terminal.output.clear();
  click();
  EXPECT_EQ(terminal.output, "");
}

TEST_F(Reactors, CallbacksWaitWhileLispMayNotRun) {
  eval("(defun late (reactor parameters) (princ (list 'late reactor parameters)))");
  onClick("late");
  host->settings().deferCallbacks = true;
  terminal.output.clear();
  click();
  EXPECT_EQ(terminal.output, "");
  host->runTasks();
  EXPECT_THAT(terminal.output, testing::HasSubstr("(LATE nil nil)"));

  click();
  host->close(document());
  terminal.output.clear();
  host->runTasks();
  EXPECT_EQ(terminal.output, "");
}

TEST_F(Reactors, TraceReactionPrintsItsArguments) {
  onClick("vlr-trace-reaction");
  terminal.output.clear();
  click();
  EXPECT_EQ(
      terminal.output,
      "Reaction: :vlr-beginRightClick, Argument list: ( #<:VLR-Mouse-Reactor> ((1.0 2.0 3.0)))\n");
}

TEST_F(Reactors, ACellThatOutlivesItsReactorStandsForNothing) {
  eval("(setq old (vlr-mouse-reactor 1))");
  host->detachDatabase(document());
  eval("(setq new (vlr-mouse-reactor 2))");
  EXPECT_EQ(eval("(list old (eq old new) (vlr-data old) (vlr-type old) (vlr-pers old))"),
            "(nil nil nil nil nil)");
  EXPECT_EQ(failure("(vlr-remove old)"), "Error: Empty node.");
}

}  // namespace
