// The console's commands and documents, and what the editor hears of them.

#include <QThread>

#include "builtins/unknown_names.h"
#include "tests/support/engine_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Commands : public EngineTest, CVyEditorReactor, CVyDocumentManagerReactor {
 protected:
  Commands() {
    odedEditor()->addReactor(this);
    host->AddReactor(this);
  }
  ~Commands() override { odedEditor()->removeReactor(this); }

  /// Each entity as its type and its numbers.
  std::vector<std::string> drawn() {
    std::vector<std::string> entities;
    for (const OdDbObject* entity : document().database().entities()) {
      QString text = entity->type().qt();
      for (const int code : {GroupCode::Position, GroupCode::EndPoint}) {
        const auto [x, y, z] = (*entity)[code].point();
        if (entity->has(code)) text += QString(" %1,%2,%3").arg(x).arg(y).arg(z);
      }
      if (entity->has(GroupCode::Radius)) {
        text += QString(" %1").arg((*entity)[GroupCode::Radius].real());
      }
      entities.push_back(text.toStdString());
    }
    return entities;
  }

  /// The notifications that a line causes.
  std::string heard(std::string_view line) {
    events_.clear();
    run(line);
    return events_.join(' ').toStdString();
  }

  std::function<void()> whenCommandStarts;

 private:
  void note(const char* event, Text subject = {}) {
    events_ << event + (subject.empty() ? "" : ':' + QFileInfo(subject.qt()).fileName());
  }
  void commandWillStart(Text name) override {
    note("start", name);
    if (whenCommandStarts) whenCommandStarts();
  }
  void commandEnded(Text name) override { note("end", name); }
  void commandCancelled(Text name) override { note("cancel", name); }
  void commandFailed(Text name) override { note("fail", name); }
  void unknownCommand(Text name) override { note("unknown", name); }
  void lispWillStart(Text) override { note("("); }
  void lispEnded() override { note(")"); }
  void lispCancelled() override { note("!)"); }
  void sysVarWillChange(Database, Text name) override { note("setting", name); }
  void sysVarChanged(Database, Text name) override { note("set", name); }
  void beginSave(Database, Text file) override { note("saving", file); }
  void saveComplete(Database, Text file) override { note("saved", file); }
  void abortDxfOut(Database) override { note("notWritten"); }
  void beginDwgOpen(Text file) override { note("opening", file); }
  void endDwgOpen(Text file) override { note("opened", file); }
  void abortDxfIn(Database) override { note("notRead"); }
  void beginClose(Database) override { note("closing"); }
  void DocumentCreated(CVyDocument*) override { note("created"); }
  void DocumentActivated(CVyDocument*) override { note("activated"); }
  void DocumentToBeDestroyed(CVyDocument*) override { note("destroying"); }

  QStringList events_;
};

TEST_F(Commands, DrawFromThePromptAndAskAgainAfterABadAnswer) {
  terminal.input = {"oops 9,9", "(command '(1 1))", "c", "1,1,1 d 0", "3"};
  EXPECT_EQ(eval("line 0,0 1,0"), "Requires a point.\nnil");
  EXPECT_EQ(eval("_.Circle"), "The value must not be zero.");
  eval("CIRCLE 0,0 3,4");
  EXPECT_THAT(drawn(), ElementsAre("LINE 0,0,0 1,0,0", "LINE 1,0,0 1,1,0", "LINE 1,1,0 0,0,0",
                                   "CIRCLE 1,1,1 1.5", "CIRCLE 0,0,0 5"));
  eval("erase l ");
  EXPECT_EQ(drawn().size(), 4u);
  EXPECT_EQ(failure("ERASE all"), "*Cancel*");
  EXPECT_EQ(drawn().size(), 4u);
}

TEST_F(Commands, WaitBetweenTheCallsOfAProgram) {
  EXPECT_EQ(heard(R"((command "_line" '(0 0)))"), "( start:LINE )");
  EXPECT_EQ(eval(R"((list (getvar "CMDACTIVE") (getvar "CMDNAMES")))"), R"((1 "LINE"))");
  terminal.input = {"5,5"};
  EXPECT_EQ(heard(R"((command pause "" "circle" "0,0" (/ 1.0 3)))"),
            "( end:LINE start:CIRCLE end:CIRCLE )");
  EXPECT_THAT(drawn(), ElementsAre("LINE 0,0,0 5,5,0", "CIRCLE 0,0,0 0.333333"));
  EXPECT_EQ((*document().database().lastEntity())[GroupCode::Radius].real(), 1.0 / 3);
}

TEST_F(Commands, EraseWhatAProgramNames) {
  eval(R"((foreach x '(0 10 20 30 40) (command "circle" (list x 0) 1)) (setq one (entnext)))");
  eval(
      R"((command "erase" one one (ssget "W" '(5 -5) '(15 5)) (list (entlast) '(0 0)) '(21 0) ""))");
  eval(R"((command "erase" one (tblobjname "LAYER" "0") '(99 99) ""))");
  EXPECT_THAT(drawn(), ElementsAre("CIRCLE 30,0,0 1"));
}

TEST_F(Commands, BpolyGivesWhatTheHostsCommandMakes) {
  EXPECT_THAT(failure("(bpoly '(1 2))"), HasSubstr("Unknown command \"BPOLY\"."));
  eval(R"((defun c:bpoly (/ p) (if (> (car (setq p (getpoint))) 0) (command "circle" p 1))))");
  EXPECT_EQ(eval("(eq (bpoly '(1 2)) (entlast))"), "T");
  EXPECT_EQ(eval("(list (bpoly '(0 0)) (bpoly nil))"), "(nil nil)");
  EXPECT_THAT(drawn(), ElementsAre("CIRCLE 1,2,0 1"));
}

TEST_F(Commands, ReportHowTheyEnd) {
  eval("(defun c:good () (princ)) (defun c:bad () (car 1)) (defun c:asks () (getint))");
  const std::pair<const char*, const char*> cases[] = {
      {R"((command "line") (command))", "( start:LINE cancel:LINE )"},
      {R"((command "line" ^C "line" nil))", "( start:LINE cancel:LINE start:LINE cancel:LINE )"},
      {R"((command "line" pause))", "( start:LINE cancel:LINE !)"},
      {R"((command "line") (car 1))", "( start:LINE cancel:LINE !)"},
      {R"((command "circle" '(0 0) -1 "line"))", "( start:CIRCLE fail:CIRCLE !)"},
      {R"((command "line" '(1 2 3 4)))", "( !)"},
      {R"((command "nope"))", "( unknown:NOPE !)"},
      {R"((command "good"))", "( )"},
      {"_good", "( )"},
      {"bad", "( !)"},
      {"asks", "( !)"},
      {R"((setvar "luprec" 2) (setvar "luprec" 99))", "( setting:LUPREC set:LUPREC )"},
      {"saveas no/folder", "start:SAVEAS saving:folder.dxf notWritten fail:SAVEAS"},
      {"open missing", "start:OPEN opening:missing.dxf notRead fail:OPEN"},
  };
  for (const auto& [line, events] : cases) EXPECT_EQ(heard(line), events) << line;
  EXPECT_THAT(drawn(), ElementsAre());
  EXPECT_EQ(host->GetDocumentCount(), 1);
  EXPECT_EQ(failure(R"((command "nope"))"), "Unknown command \"NOPE\".\n\n Error: General error.");
  EXPECT_THAT(failure(R"((command "line" pause))"), HasSubstr("User break."));
}

TEST_F(Commands, OfProgramsReadWhatFollowsTheirNameAndCanReplaceTheConsoles) {
  eval(R"((defun c:line () (command ".circle" (getpoint) (getreal)) (princ)))");
  EXPECT_EQ(eval(R"((list (delcmd "line") (delcmd "nope")))"), "(T nil)");
  eval("line 1,2 3");
  eval(R"((command "line" '(4 5) 6))");
  EXPECT_EQ(eval(R"((actcmd "LINE"))"), "T");
  eval("line 0,0 1,1 ");
  EXPECT_THAT(drawn(), ElementsAre("CIRCLE 1,2,0 3", "CIRCLE 4,5,0 6", "LINE 0,0,0 1,1,0"));
  EXPECT_EQ(eval(R"((mapcar 'getcname '("line" "_line" "nope")))"), R"(("_LINE" "LINE" nil))");
}

TEST_F(Commands, OfProgramsPickAndSelectWhatIsPassedToThem) {
  eval(R"((command "circle" '(0 0) 1 "circle" '(9 0) 1) (setq one (entnext) two (entlast))
          (defun c:pick () (setq got (list (entsel) (nentsel) (entsel))))
          (defun c:count () (setq got (sslength (ssget)))))");
  EXPECT_EQ(eval(R"((command "pick" (list one '(1 2)) two (namedobjdict))
                    (equal got (list (list one '(1.0 2.0 0.0)) (list two '(0.0 0.0 0.0)) nil)))"),
            "T");
  EXPECT_EQ(eval(R"((command "count" one (ssadd two) one (namedobjdict) "") (+ got))"), "2");
}

TEST_F(Commands, AreNotDisturbedByTheirListeners) {
  whenCommandStarts = [&] { EXPECT_FALSE(document().evaluate(u"(command) (command \"close\")")); };
  eval("circle 0,0 1");
  EXPECT_THAT(drawn(), ElementsAre("CIRCLE 0,0,0 1"));
}

TEST_F(Commands, TakePointsInTheUserCoordinateSystem) {
  document().variables().store(u"UCSORG", Point{10, 0, 0});
  document().variables().store(u"UCSYDIR", Point{0, -1, 0});
  eval("line 1,1 2,2 ");
  eval("circle 1,2,3 1");
  EXPECT_THAT(drawn(), ElementsAre("LINE 11,-1,0 12,-2,0", "CIRCLE -11,-2,3 1"));
  EXPECT_EQ(eval("(list (trans '(1 1) 1 0) (trans '(1 1) 1 0 nil) (trans '(1 1) 1 0 t))"),
            "((11.0 -1.0 0.0) (11.0 -1.0 0.0) (1.0 -1.0 0.0))");
  EXPECT_EQ(eval("(list (trans '(-11 -2 3) (entlast) 1) (trans '(1 1) (entnext) 0))"),
            "((1.0 2.0 3.0) (1.0 1.0 0.0))");
}

TEST_F(Commands, SaveOpenAndCloseDocuments) {
  eval(R"((setq mine 1) (setvar "LUPREC" 1) (setvar "OSMODE" 7) (command "circle" '(0 0) 2))");
  EXPECT_EQ(heard("saveas my plan"),
            "start:SAVEAS saving:my plan.dxf saved:my plan.dxf end:SAVEAS");
  const char* state = R"((cons mine (mapcar 'getvar '("DWGNAME" "DWGTITLED" "LUPREC" "OSMODE"))))";

  EXPECT_EQ(heard("new"), "start:NEW created activated end:NEW");
  EXPECT_EQ(eval(state), R"((nil "Drawing.dxf" 0 4 7))");
  EXPECT_EQ(heard("open my plan.dxf"),
            "start:OPEN opening:my plan.dxf opened:my plan.dxf created activated end:OPEN");
  EXPECT_EQ(eval(state), R"((nil "my plan.dxf" 1 1 7))");
  EXPECT_THAT(drawn(), ElementsAre("CIRCLE 0,0,0 2"));

  // The program goes on to its end in the document that it closes.
  EXPECT_EQ(heard(R"((command "close" "close") (setq mine 2))"),
            "( start:CLOSE end:CLOSE start:CLOSE end:CLOSE ) closing destroying activated");
  eval("close");
  EXPECT_EQ(eval(state), R"((1 "my plan.dxf" 1 1 7))");
  eval("close");
  EXPECT_EQ(eval(state), R"((nil "Drawing.dxf" 0 4 7))");
}

TEST_F(Commands, QuitEndsTheProgram) {
  const Run typed = vylisp({}, "(command \"line\")\n0,0\n1,1\n\n(+ 1 2)\nquit\n(+ 3 4)\n");
  EXPECT_EQ(typed.output, "nil\n3\n");
  const Run given = vylisp({"-e", "quit", "-e", "(car 1)", "-i"}, "(+ 1 2)\n");
  EXPECT_EQ(given.output, "");
  EXPECT_EQ(typed.status + given.status, 0);
}

TEST_F(Commands, AndFunctionsThatAreUnknownAreCounted) {
  ConsoleStatistics& statistics = ConsoleStatistics::instance();
  statistics.counts.clear();
  const auto tryBoth = [&] {
    EXPECT_EQ(failure("frob"), "Unknown command \"FROB\".");
    EXPECT_EQ(failure("(twiddle)"), "Error: No function.");
  };
  tryBoth();
  {
    const ScopedValue off(statistics.recording, false);
    tryBoth();
  }
  host->statistics = nullptr;
  EXPECT_EQ(GetUnknownCommandRecorder(), nullptr);
  tryBoth();
  EXPECT_EQ(statistics.counts, (std::map<CVyString, int>{{u"Unknown Commands/Name/FROB", 1},
                                                         {u"Unknown Commands/Name/TWIDDLE", 1}}));
}

TEST_F(Commands, StartOtherProgramsWithoutAShell) {
  EXPECT_EQ(eval(R"((list (startapp "no-such-program") (startapp "" "touch x")))"), "(nil nil)");
  EXPECT_EQ(eval(R"((startapp "touch" "\"a b;$HOME\""))"), "33");
  for (int i = 0; i < 1000 && !QFile::exists("a b;$HOME"); ++i) QThread::msleep(10);
  EXPECT_TRUE(QFile::exists("a b;$HOME"));

  ASSERT_TRUE(QDir().mkdir("my tools") && QFile::copy("/usr/bin/touch", "my tools/touch"));
  EXPECT_EQ(eval(R"((startapp "my tools/touch" "made"))"), "33");
  for (int i = 0; i < 1000 && !QFile::exists("made"); ++i) QThread::msleep(10);
  EXPECT_TRUE(QFile::exists("made"));
}

}  // namespace
