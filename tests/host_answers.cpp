// The builtins whose host operations the console refuses, or carries out unseen.

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <map>
#include <thread>

#include "host/help.h"
#include "host/menus.h"
#include "tests/support/window_test.h"

namespace {

using testing::ElementsAre;
using HostAnswers = EngineTest;

// Each override writes into one flat list of numbers, so the expectations check the order of the
// host calls as well as their arguments.
TEST_F(HostAnswers, TemporaryGraphicsReachTheHost) {
  struct Screen : ConsoleAPI {
    using ConsoleAPI::ConsoleAPI;
    HostCode GrDraw(const Point* from, const Point*, int, bool highlight) override {
      // A start that is not a point, as '(a), still reaches the host, but as a null pointer,
      // recorded as -1. Otherwise the flag is a bool and lands as 0 or 1, which is why both t and
      // 2 are expected as 1.
      seen.push_back(from ? highlight : -1);
      return HostCode::Ok;
    }
    HostCode GrVecs(const gxa_resbufW* vectors, const Matrix& matrix) override {
      for (; vectors; vectors = vectors->next) seen.push_back(vectors->type);
      // Folds two entries of the diagonal into one number. The single row (2 0 0 0) gives 2 at
      // [0][0], and the row that was not given still has 1 at [1][1], so 2 * 10 + 1 is 21.
      seen.push_back(int(matrix[0][0] * 10 + matrix[1][1]));
      return HostCode::Ok;
    }
    HostCode GrText(const char16_t*, std::optional<int> box, std::optional<int> bright) override {
      // 99 marks an argument that did not arrive. A text without a box comes with box -1, so
      // (grtext) records 99, 99 and (grtext "a") records -1, 99.
      seen.insert(seen.end(), {box.value_or(99), bright.value_or(99)});
      return HostCode::Ok;
    }
    std::vector<int> seen;
  };
  std::vector<int>& seen = useAPI<Screen>().seen;

  eval("(foreach flag '(0 nil t 2) (grdraw '(0 0) '(1 1) 1 flag)) (grdraw '(a) '(1 1) 1)");
  // The exchange empties the list as it is checked, so the next expectation sees only its own
  // calls.
  EXPECT_THAT(std::exchange(seen, {}), ElementsAre(0, 0, 1, 1, -1));
  // The nested list reaches the host as a flat chain in which each point keeps its own dimension:
  // 2-D, 3-D, the short 3, then 2-D again.
  EXPECT_EQ(eval("(grvecs '(((0 0) (1 1 1)) 3 ((0 0))) '((2 0 0 0)))"),
            "(((0 0) (1 1 1)) 3 ((0 0)))");
  EXPECT_THAT(std::exchange(seen, {}),
              ElementsAre(GXA_POINT_2D, GXA_POINT_3D, GXA_SHORT, GXA_POINT_2D, 21));
  eval(R"((grtext) (grtext "a") (grtext 4 "a" 1))");
  EXPECT_THAT(seen, ElementsAre(99, 99, -1, 99, 4, 1));
}

TEST_F(HostAnswers, BecomeResults) {
  struct Capable : ConsoleAPI {
    using ConsoleAPI::ConsoleAPI;
    HostCode OSnap(const Point& point, const CVyString&, Point& snapped) override {
      snapped = point * 2;
      return HostCode::Ok;
    }
    HostCode TextBox(const gxa_resbufW* text, Point& lowerLeft, Point& upperRight) override {
      lowerLeft = {};
      // The width is the number of characters, so "abc" must come back with the corner (3.0 1.0
      // 0.0).
      upperRight = {double(textOf(*text).size()), 1, 0};
      return HostCode::Ok;
    }
    // A host that has no result makes rtos fail, where other builtins here answer nil.
    HostCode RToS(double, int, int, CVyString&) override { return HostCode::NoResult; }
    // Success with the path left unset must still read as nil, not as an empty string.
    HostCode FindFile(const CVyString&, CVyString&) override { return HostCode::Ok; }
  };
  struct Menus : CVyMenuManager {
    HostCode MenuCommand(const CVyString& command, CVyString& reply) override {
      // The reply is filled in even when the command fails, so the nil for "x" shows that the code
      // decides and not the text.
      reply = u"~";
      return command == u"p1.1=?" ? HostCode::Ok : HostCode::Error;
    }
    bool FindMenuGroup(const CVyString& name) override { return name == u"main"; }
  } menus;
  useAPI<Capable>();
  // The host is given the address of a local, so the calls that need the menus have to run before
  // this test ends.
  host->menuManager = &menus;

  EXPECT_EQ(eval(R"((osnap '(1 2) "end"))"), "(2.0 4.0 0.0)");
  EXPECT_EQ(eval(R"((textbox '((1 . "abc"))))"), "((0.0 0.0 0.0) (3.0 1.0 0.0))");
  EXPECT_EQ(failure("(rtos 1)"), "Error: Invalid parameter.");
  EXPECT_EQ(eval(R"((list (findfile "x")))"), "(nil)");
  EXPECT_EQ(eval(R"((mapcar 'menucmd '("p1.1=?" "x")))"), R"(("~" nil))");
  EXPECT_EQ(eval(R"((mapcar 'menugroup '("main" "x")))"), R"(("main" nil))");
}

TEST_F(HostAnswers, WhatQtSaysIsToldAsTheConsolesOwnMessages) {
  qWarning("on the main thread");
  // The join guarantees that the message has been sent before the next check. Its absence there
  // means that it is being held back, not that the thread was slow.
  std::thread([] { qWarning("on another"); }).join();
  EXPECT_EQ(terminal.output, "on the main thread\n");
  // Messages from other threads are printed only when the main thread runs its tasks.
  host->runTasks();
  EXPECT_EQ(terminal.output, "on the main thread\non another\n");
}

// The console stores only texts and numbers; a host's registry has more kinds of value.
TEST_F(HostAnswers, EveryKindOfRegistryValueReads) {
  struct Registry : ConsoleAPI {
    using ConsoleAPI::ConsoleAPI;
    gxa_resbufW* RegistryRead(const CVyString&, const char16_t* name) override {
      const std::map<std::u16string_view, std::pair<int, std::vector<CVyString>>> values = {
          {u"text", {1, {u"a"}}},
          {u"expandable", {2, {u"%TEMP%"}}},
          {u"texts", {7, {u"a", u"b"}}},
          {u"binary", {3, {u"x"}}},
          {u"none", {0, {}}},
          {u"long", {11, {}}},
          {u"unknown", {6, {u"x"}}},
      };
      // A null chain says that there is no such value. The test has to come first, since at()
      // throws for an unknown name.
      if (!values.contains(name)) return nullptr;
      HostChain chain(*this);
      // The chain starts with the kind as a short, and the texts follow: "texts" becomes 7, "a",
      // "b".
      chain.append(GXA_SHORT)->value.int16 = std::int16_t(values.at(name).first);
      for (const CVyString& text : values.at(name).second) chain.appendText(text);
      return chain.take();
    }
  };
  useAPI<Registry>();
  // Kind 1 gives the bare text, kind 2 a dotted pair and kind 7 a list of its texts. Kinds 3, 0
  // and 11 give only their number, even though "binary" carries a text. Kind 6 reads as nil, like
  // a missing value.
  EXPECT_EQ(eval(R"((mapcar '(lambda (name) (vl-registry-read "HKEY_CURRENT_USER\\K" name))
                     '("text" "expandable" "texts" "binary" "none" "long" "unknown" "missing")))"),
            R"(("a" (2 . "%TEMP%") (7 "a" "b") (3) (0) (11) nil nil))");
}

TEST_F(HostAnswers, ApplicationSettingsNameVariables) {
  host->settings().variableAliases = {{u"PROMPT", u"LastPrompt"}, {u"DIGITS", u"LUPREC"}};
  document().variables().store(u"LASTPROMPT", CVyString(u"<b>A</b> &lt; B"));
  // The variable's own name gives the stored markup. The alias gives what it would show, without
  // tags and with the entity decoded.
  EXPECT_EQ(eval("(mapcar 'getvar '(lastprompt prompt))"), R"(("<b>A</b> &lt; B" "A < B"))");
  // Text without markup is HTML too, whose spaces fold.
  for (const auto& [prompt, shown] : {std::pair{u"N: ", "\"N: \""}, {u" N:\n  x ", "\"N: x \""}}) {
    // In the second case the leading blank goes and the line end with its two blanks becomes one
    // blank, while the blank at the end stays.
    document().variables().store(u"LASTPROMPT", CVyString(prompt));
    EXPECT_EQ(eval("(getvar 'prompt)"), shown);
  }
  // setvar returns the real as it was given, but the variable keeps the integer 2, and both names
  // read it.
  EXPECT_EQ(eval("(list (setvar 'digits 2.0) (getvar 'luprec) (getvar 'digits))"), "(2.0 2 2)");
}

TEST_F(HostAnswers, InputIsAnnounced) {
  struct Watch : CVyInputContextReactor {
    void OnBeginInput(InputRequest request) override { requests.push_back(request); }
    std::vector<InputRequest> requests;
  } watch;
  document().GetCommandContext()->AddInputContextReactor(&watch);
  // The first line answers getint. The circle command takes the other two, a centre and a radius,
  // hence a point and then a distance.
  terminal.input = {"1", "0,0", "1"};
  eval("(getint)");
  eval("circle");
  // The reactor is a local, so it must be taken out before it goes out of scope.
  document().GetCommandContext()->RemoveInputContextReactor(&watch);
  EXPECT_THAT(watch.requests,
              ElementsAre(InputRequest::Integer, InputRequest::Point, InputRequest::Distance));
}

TEST_F(HostAnswers, HelpGoesToTheViewerOfItsFormat) {
  struct Viewer : CVyHelpViewer {
    bool show(const char* format, const CVyString& file, int command, const char16_t* topic) {
      // A null topic is written as "-", which tells it from an empty one.
      shown = QString("%1 %2 %3 %4")
                  .arg(format, QDir().relativeFilePath(file.qt()), QString::number(command),
                       CVyString(topic ? topic : u"-").qt());
      // The viewer refuses this one topic, to show that help then gives nil although the file was
      // found.
      return CVyString(topic) != u"broken";
    }
    bool WinHelp(const CVyString& file, WinHelpCommand command, const char16_t* topic) override {
      return show("win", file, int(command), topic);
    }
    bool HtmlHelp(const CVyString& file, HtmlHelpCommand command, const char16_t* topic) override {
      return show("html", file, int(command), topic);
    }
    QString shown;
  } viewer;
  host->helpViewer = &viewer;
  QDir().mkdir("help");
  for (const char* name : {"help/main.hlp", "help/More.hlp", "own.chm"}) writeFile(name, "");
  // This is the file that help opens when its file argument is empty.
  host->settings().helpFile = folder() + "/help/main.hlp";

  // "More" is found without its folder or extension. The command and the topic depend on the third
  // argument: "10" keeps the topic, while "1" and "99" both fall back to command 3 and drop it.
  const std::pair<std::string, const char*> cases[] = {
      {"", "win help/main.hlp 3 -"},
      {R"("" "arcs")", "win help/main.hlp 261 arcs"},
      {R"("More" "arcs" "10")", "win help/More.hlp 257 arcs"},
      {R"("More" "arcs" "1")", "win help/More.hlp 3 -"},
      {R"("More" "arcs" "99")", "win help/More.hlp 3 -"},
      {R"("own.chm" "arcs")", "html own.chm 1 arcs"},
      {R"("own.chm" "" "2")", "html own.chm 18 -"},
  };
  for (const auto& [arguments, shown] : cases) {
    EXPECT_EQ(eval("(type (help " + arguments + "))"), "STR");
    EXPECT_EQ(viewer.shown.toStdString(), shown);
  }
  EXPECT_EQ(eval(R"((list (help "none") (help "/none.hlp") (help "" "broken")))"), "(nil nil nil)");

  // The "c:" prefix is cut from the name that is returned, and a help file that cannot be found
  // gives nil.
  EXPECT_EQ(eval(R"((list (setfunhelp "c:mine" "More" "use") (setfunhelp "C:X" "none")))"),
            R"(("mine" nil))");
  // The entry is kept under the name in capitals.
  EXPECT_EQ(document().functionHelp().at(u"MINE").topic, u"use");
  EXPECT_EQ(failure(R"((setfunhelp "mine"))"), "Error: Invalid parameter.");
}

using Alert = WindowTest;

TEST_F(Alert, IsTrueOnlyForYesAndShowsNoBoxToAScript) {
  // Builds a handler that checks the box before it clicks. It captures by value because it runs
  // after press has returned.
  const auto press = [](QMessageBox::Icon icon, QMessageBox::StandardButton button) {
    return [=](QWidget& window) {
      auto& box = dynamic_cast<QMessageBox&>(window);
      EXPECT_EQ(box.icon(), icon);
      EXPECT_EQ(box.text(), "Go on?");
      box.button(button)->click();
    };
  };
  // One handler for each box, in the order in which the boxes open.
  user({press(QMessageBox::Question, QMessageBox::Yes),
        press(QMessageBox::Question, QMessageBox::No),
        press(QMessageBox::Critical, QMessageBox::Ok)});
  EXPECT_EQ(eval(R"((mapcar '(lambda (icon) (alert "Go on?" "Plan" icon))
                            '("question" "QUESTION" "Stop")))"),
            "(T nil nil)");
  // With this flag the text goes to the terminal and the answer is nil. The three handlers are
  // used up by now, so none is left for a box.
  EXPECT_EQ(eval(R"((setvar "QAFLAGS" 4) (alert "Go on?"))"), "Alert:\nGo on?\nnil");
}

using FileDialog = WindowTest;

TEST_F(FileDialog, GivesWhatWasChosenOrNil) {
  const auto choose = [](const char* name) {
    return [name](QWidget& window) {
      auto& dialog = dynamic_cast<QFileDialog&>(window);
      // Qt's own file dialog gives its name field this object name.
      dialog.findChild<QLineEdit*>("fileNameEdit")->setText(name);
      // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the file
      // dialog's own version still runs.
      static_cast<QDialog&>(dialog).accept();
    };
  };
  QDir().mkdir("sub");
  user({choose("new"), choose("sub"), [](QWidget& window) { window.close(); }});
  // Strings are printed in quotes, so the opening one is part of the prefix. The paths come back
  // absolute although "./" was passed.
  const std::string here = '"' + folder().toStdString();
  // The file does not exist, and the typed name gets the extension from the third argument.
  EXPECT_EQ(eval(R"((getfiled "Save" "./" "txt" 1))"), here + "/new.txt\"");
  EXPECT_EQ(eval(R"((getfiled "Folder" "./" "" 512))"), here + "/sub\"");
  EXPECT_EQ(eval(R"((getfiled "Open" "./" "txt" 0))"), "nil");
}

}  // namespace
