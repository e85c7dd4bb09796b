// Both sets of dialog builtins, with a user who clicks and types.

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "tests/support/fas_assembler.h"
#include "tests/support/window_test.h"

namespace {

using Step = WindowTest::Step;

// The delimiter dcl is needed because the text itself holds )" at the end of an action, which
// would close a plain raw string. One button's key is made of quotes, parentheses and a setq, so
// that it would run as code if it were pasted into an expression unquoted.
constexpr char kDialogs[] = R"dcl(
  main : dialog {
    key = "title"; label = "Main";
    : edit_box { key = "name"; label = "Name"; edit_width = 10; note = "kept"; }
    : toggle { key = "on"; }
    : button { key = "go"; label = "Go"; }
    : button { key = "off"; is_enabled = false; }
    : button { key = "\") (setq hacked 1) (\\"; }
    : radio_row { key = "side"; : radio_button { key = "l"; value = 1; } : radio_button { key = "r"; } }
    : list_box { key = "list"; multiple_select = true; }
    : popup_list { key = "popup"; list = "a\nb"; }
    : slider { key = "slider"; min_value = 10; max_value = 110; value = 20; }
    : image_button { key = "image"; width = 12; height = 4; }
    errtile;
    ok_cancel;
  }
  inner : dialog { : text { key = "text"; label = "Inner"; } ok_only; }
  scripted : dialog {
    : button { action = "(setq seen (cons 'first seen))"; }
    : button { key = "accept"; is_default = true; action = "(done_dialog 7)"; }
  })dcl";

// A tile may hand its focus to an inner widget, and then the mouse and keys must go to that inner
// one. The key has to exist in the dialog, since the tile that is found is used without a check
// for null.
QWidget* control(QWidget& dialog, const QString& key) {
  QWidget* tile = dialog.findChild<QWidget*>(key);
  return tile->focusProxy() ? tile->focusProxy() : tile;
}

// The place is counted from the top left corner of the control, so a click on the image at {3, 9}
// is what an action sees as $x 3 and $y 9. Steps capture by value because they run later, when the
// arguments are gone.
Step click(QString key, QPoint place = {6, 8}) {
  return
      [=](QWidget& dialog) { QTest::mouseClick(control(dialog, key), Qt::LeftButton, {}, place); };
}

// With an empty text just the last key is sent. That key decides how an edit box reports: after
// Tab the reason is 2, after Return it is 1.
Step type(QString key, QString text, Qt::Key last) {
  return [=](QWidget& dialog) {
    control(dialog, key)->setFocus();
    QTest::keyClicks(control(dialog, key), text);
    QTest::keyClick(control(dialog, key), last);
  };
}

// Items are no widgets of their own, so the click goes to the viewport, in whose coordinates
// visualItemRect answers. The list is found by type and not by key, which works as long as the
// dialog has a single QListWidget.
Step clickItem(int index, Qt::KeyboardModifiers modifiers = {}, bool twice = false) {
  return [=](QWidget& dialog) {
    auto* list = dialog.findChild<QListWidget*>();
    const QPoint place = list->visualItemRect(list->item(index)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, place);
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, modifiers, place);
  };
}

const Step escape = [](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); };

// Each test starts with test.dcl on disk and loaded as id, and with a function note that appends
// (key value reason) to seen. As seen starts out nil, its final value lists the callbacks in the
// order in which they came.
class Dialogs : public WindowTest {
 public:
  Dialogs() {
    writeFile("test.dcl", kDialogs);
    eval("(defun note () (setq seen (append seen (list (list $key $value $reason)))))");
    eval("(setq id (load_dialog \"test\"))");
  }
};

/// Runs for each set. In its lines "@" stands for the set's prefix.
class EitherSet : public Dialogs, public testing::WithParamInterface<const char*> {
 public:
  EitherSet() {
    // The second set spells this builtin dlg_cl_data_tile. The alias lets "@client_data_tile" work
    // with both prefixes.
    WindowTest::eval("(setq dlg_client_data_tile dlg_cl_data_tile)");
    // This replaces the id from the base class, which came from the set without a prefix, by one
    // from the loader of the set under test.
    eval(R"((setq id (@load_dialog "test")))");
  }

  // These two hide the functions of the base class, so lines with "@" can be passed as they are. A
  // call that names WindowTest skips the replacement.
  std::string eval(QString line) { return WindowTest::eval(inSet(line)); }
  std::string failure(QString line) { return WindowTest::failure(inSet(line)); }
  /// Opens the main dialog, and has the tiles with these keys note their callbacks.
  void open(const QStringList& keys = {}) {
    // A failed ASSERT leaves this function and not the test that called it. It also requires that
    // the function returns void.
    ASSERT_EQ(eval(R"((@new_dialog "main" id))"), "T");
    for (const QString& key : keys) {
      EXPECT_EQ(eval("(@action_tile \"" + key + "\" \"(note)\")"), "T");
    }
  }

 private:
  // The line is taken by value because replace changes it in place. Every "@" is replaced, even
  // inside Lisp strings and actions, so a line cannot hold a literal one.
  std::string inSet(QString line) const { return line.replace('@', GetParam()).toStdString(); }
};

INSTANTIATE_TEST_SUITE_P(, EitherSet, testing::Values("", "dlg_"),
                         [](const auto& set) { return set.index ? "Classic" : "Newer"; });

// The first part leaves accept and cancel to their built-in behaviour, with a fresh dialog for
// each way to end it. The second part gives both an action, and then nothing but done_dialog ends
// the dialog.
TEST_P(EitherSet, OkAndCancelEndADialogUnlessTheyHaveAnAction) {
  const std::pair<Step, std::string> cases[] = {{click("accept"), "1"},
                                                {click("cancel"), "0"},
                                                {type("name", "", Qt::Key_Return), "1"},
                                                {escape, "0"},
                                                {&QWidget::close, "0"}};
  for (const auto& [step, status] : cases) {
    open();
    user({step});
    EXPECT_EQ(eval("(@start_dialog)"), status);
    // The database has to agree with the status: accepted for "1", not accepted for "0".
    EXPECT_EQ(document().database().lastDialogAccepted, status == "1");
  }

  // The second action for cancel replaces the first, so no note of cancel shows up in seen. Its
  // done_dialog returns the position that new_dialog was given, (30 40), and the tiles can still
  // be read after that call, within the same action.
  eval(R"x((@new_dialog "main" id "" '(30 40)) (@action_tile "accept" "(note)")
          (@action_tile "cancel" "(note)")
          (@action_tile "cancel" "(setq place (@done_dialog 5) last (@get_tile \"on\"))"))x");
  user({click("accept"), escape});
  EXPECT_EQ(eval("(list (@start_dialog) seen place last)"),
            R"((5 (("accept" nil 1)) (30 40) "0"))");
}

TEST_P(EitherSet, ActionsSeeWhatTheUserDid) {
  // The radio buttons report through their row: a click on "r" arrives as the key "side" with the
  // value "r".
  open({"name", "on", "off", "side", "list", "popup", "slider"});
  eval(R"x((@start_list "list") (mapcar '@add_list '("x" "y" "z")) (@end_list)
          (@action_tile "image" "(setq place (list $x $y))")
          (@action_tile "go" "(@set_tile \"list\" \"1\") (@mode_tile \"off\" 0)"))x");
  // The first click on "off" leaves no trace, as the tile is disabled until the action of "go"
  // enables it. That action also selects item 1, which calls nothing back, and neither does the
  // single click on the item already selected, so the double click with reason 4 is the next entry
  // for the list. Page up moves the slider from 20 to 30, a tenth of its range of 100.
  user({type("name", "Ann", Qt::Key_Tab), click("on"), click("off"), click("r"), clickItem(0),
        clickItem(2, Qt::ControlModifier), click("go"), click("off"), clickItem(1, {}, true),
        type("popup", "", Qt::Key_Down), type("slider", "", Qt::Key_PageUp), click("image", {3, 9}),
        type("name", "e", Qt::Key_Return)});
  EXPECT_EQ(eval("(@start_dialog) (list seen place)"),
            R"(((("name" "Ann" 2) ("on" "1" 1) ("side" "r" 1) ("list" "0" 1) ("list" "0 2" 1) )"
            R"(("off" nil 1) ("list" "1" 4) ("popup" "1" 1) ("slider" "30" 1) ("name" "Anne" 1)) )"
            R"((3 9)))");
}

// Keys, values and client data reach an action through $key, $value and $data. Each holds text
// here that would set hacked if it were read as source, so hacked must still be nil at the end.
TEST_P(EitherSet, NoTextOfATileRunsAsCode) {
  const QString trap = R"(") (setq hacked 1) (\)";
  open();
  // The string long starts as two characters, a quote and an escape, and doubles 16 times to 2 x
  // 65536 = 131072 characters. The comment at the end of the first action must not swallow
  // anything that is run along with it.
  eval(R"x((setq trap "\") (setq hacked 1) (\\" long "\"\e")
          (repeat 16 (setq long (strcat long long)))
          (@action_tile trap "(setq key $key data $data) ; a comment")
          (@action_tile "name" "(setq value $value more $data)")
          (@client_data_tile trap trap) (@client_data_tile "name" long))x");
  user({click(trap), type("name", trap, Qt::Key_Return)});
  EXPECT_EQ(
      eval("(@start_dialog) (list (= key trap) (= data trap) (= value trap) (= more long) hacked)"),
      "(T T T T nil)");
}

TEST_P(EitherSet, TheDefaultActionServesTilesWithoutTheirOwn) {
  // The third argument of new_dialog is the default action. An empty action still counts as the
  // tile's own, so "go" notes nothing, while "on" falls back to the default. Accept ends the
  // dialog without a note.
  eval(
      R"x((@new_dialog "main" id "(note)" '(0 0)) (@action_tile "go" "") (@action_tile "(note)" "x"))x");
  user({click("go"), click("on"), click("accept")});
  // The variables of the last callback can still be read after the dialog: no client data, and -1
  // for $x, since the click was not on an image.
  EXPECT_EQ(eval("(@start_dialog) (list seen $data $x)"), R"(((("on" "1" 1)) "" -1))");
}

TEST_P(EitherSet, TilesAreReadAndSet) {
  open();
  // The two sets return different values from set_tile, the new value in one and T in the other.
  // The and reduces both to T or nil, and the get_tile after it shows whether a refused value left
  // the old one in place.
  eval(R"((defun put (key value) (list (and (@set_tile key value)) (@get_tile key))))");
  // The lines share one dialog, so later ones see what earlier ones set. A slider clamps a number
  // outside its range, 500 to 110, but refuses text that is no number. An index past the end of a
  // list is refused, and so is a value for a radio row that names none of its buttons.
  const std::pair<const char*, const char*> cases[] = {
      {R"((mapcar '@get_tile '("title" "side" "popup" "slider" "list" "none" "")))",
       R"(("Main" "l" "0" "20" "" nil nil))"},
      {R"((put "title" "Other"))", R"((T "Other"))"},
      {R"((put "error" "<b>"))", R"((T "<b>"))"},
      {R"((list (put "side" "r") (@get_tile "l") (put "side" "on")))",
       R"(((T "r") "0" (nil "r")))"},
      {R"((list (put "slider" "500") (put "slider" "x")))", R"(((T "110") (nil "110")))"},
      {R"((list (put "popup" "2") (put "list" "0") (put "none" "")))",
       R"(((nil "0") (nil "") (nil nil)))"},
      {R"((list (@start_list "name") (@add_list "x") (@start_list "list" 9)))", "(nil nil nil)"},
      {R"((list (@start_list "popup" 1 2) (@add_list "x") (@end_list)))", "(T nil nil)"},
      {R"((list (@action_tile "none" "") (@start_image "go") (@dimx_tile "none")))",
       "(nil nil nil)"},
      {R"((< 50 (@dimx_tile "go") 1000))", "T"},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(eval(line), expected) << line;

  // Operation 3 starts a new list, which drops "gone" and leaves "a". Operation 2 appends "b", and
  // operation 1 with index 0 changes "a" to "c". The two items left read "cb".
  eval(R"((@start_list "list") (@add_list "gone") (@start_list "list" 3) (@add_list "a")
          (@start_list "list" 2) (@add_list "b") (@start_list "list" 1 0) (@add_list "c") (@end_list)
          (@set_tile "name" "all") (@mode_tile "name" 3) (@mode_tile "go" 1))");
  // Focus and selection are looked at from a step, while the dialog is running.
  user({[](QWidget& dialog) {
          const auto* list = dialog.findChild<QListWidget*>();
          ASSERT_EQ(list->count(), 2);
          EXPECT_EQ(list->item(0)->text() + list->item(1)->text(), "cb");
          EXPECT_EQ(dynamic_cast<QLineEdit&>(*dialog.focusWidget()).selectedText(), "all");
          EXPECT_FALSE(control(dialog, "go")->isEnabled());
        },
        escape});
  eval("(@start_dialog)");
}

// Drawing works between start_image and end_image, so the first and last calls give nil. The
// vector with coordinates at the limits of an int must not upset the drawing, and a file that is
// no picture is refused.
TEST_P(EitherSet, ImagesAreDrawn) {
  QImage picture(2, 2, QImage::Format_RGB32);
  picture.fill(0x123456);
  ASSERT_TRUE(picture.save("picture.bmp"));
  open();
  EXPECT_EQ(eval(R"((list (@fill_image 0 0 9 9 1) (@start_image "image")
      (@fill_image 0 0 (@dimx_tile "image") (@dimy_tile "image") 1) (@vector_image 0 5 30 5 5)
      (@vector_image -2147483647 2147483647 2147483647 2147483647 3) (@slide_image 0 0 9 9 "a")
      (dlg_bmp_image 20 20 8 8 "picture.bmp") (dlg_bmp_image 0 0 8 8 "test.dcl")
      (@end_image) (@vector_image 0 0 9 9 1)))"),
            "(nil T T T T nil T nil nil nil)");
  // The corner shows the fill in colour 1, red, and (10, 5) lies on the blue vector from (0, 5) to
  // (30, 5). The 2 x 2 picture is stretched to 8 x 8 pixels at (20, 20), so (27, 27) is its last
  // pixel.
  user({[](QWidget& dialog) {
          const QImage shown = control(dialog, "image")->grab().toImage();
          EXPECT_EQ(shown.pixel(shown.rect().bottomRight()), 0xFFFF0000);
          EXPECT_EQ(shown.pixel(10, 5), 0xFF0000FF);
          EXPECT_EQ(shown.pixel(27, 27), 0xFF123456);
        },
        escape});
  eval("(@start_dialog)");
}

// The action of "go" waits in the inner start_dialog while the next step clicks accept there. The
// last two clicks go to the outer dialog. Reading "title" right after the inner one ended shows
// that the outer dialog is the current one again.
TEST_P(EitherSet, ADialogOpensInsideADialog) {
  open({"on"});
  eval(R"x((defun inner () (@new_dialog "inner" id) (list (@get_tile "text") (@start_dialog)))
           (@action_tile "go" "(setq seen (list (inner) (@get_tile \"title\")))"))x");
  user({click("go"), click("accept"), click("on"), click("cancel")});
  EXPECT_EQ(eval("(list (@start_dialog) seen)"), R"((0 (("Inner" 1) "Main" ("on" "1" 1))))");
}

TEST_P(EitherSet, AFailingActionEndsTheDialogWithItsStatus) {
  eval(
      R"x((defun inner () (@new_dialog "inner" id) (@action_tile "accept" "(exit)") (@start_dialog)))x");
  // Each action is put between the quotes of a Lisp string below, which is why the quotes inside
  // it are escaped.
  const std::tuple<QString, std::vector<Step>, const char*> cases[] = {
      {"(/ 1 0)", {click("go")}, "Error: Division by zero."},
      {"(list 1", {click("go")}, "Error: Incomplete LISP expression."},
      {"(inner)", {click("go"), click("accept")}, "Warning: Program terminated by EXIT."},
      {"(@start_dialog)", {click("go")}, "Error: Dialog with this handle already exists."},
      // The dialog that was made and never started stays the innermost one.
      {R"((@new_dialog \"inner\" id))",
       {click("go"), click("go")},
       "Error: Missing or invalid dialog handle."},
  };
  for (const auto& [action, steps, message] : cases) {
    open();
    user(steps);
    EXPECT_EQ(failure("(@action_tile \"go\" \"" + action + "\") (@start_dialog)"), message);
    // An error in an action must unwind the whole stack of dialogs, even when it came from an
    // inner one. The next round, and the plain dialog after the loop, open on a clean start.
    EXPECT_EQ(engine().GetActiveDialog(), nullptr);
  }
  open();
  user({click("accept")});
  EXPECT_EQ(eval("(@start_dialog)"), "1");
}

// The file is unloaded while two of its dialogs are running. Both still end in order with -1, the
// status that term_dialog gives them, and a second term_dialog does no harm. After that the id is
// no longer valid, so new_dialog gives nil.
TEST_P(EitherSet, AnActionMayUnloadTheFileOrEndAllDialogs) {
  open();
  eval(R"x((defun inner () (@new_dialog "inner" id)
             (@action_tile "accept" "(@unload_dialog id) (@term_dialog) (@term_dialog)")
             (setq seen (@start_dialog)))
           (@action_tile "go" "(inner)"))x");
  user({click("go"), click("accept")});
  EXPECT_EQ(eval(R"((list (@start_dialog) seen (@new_dialog "main" id)))"), "(-1 -1 nil)");
}

TEST_P(EitherSet, ABreakEndsTheDialog) {
  open();
  // This step queues itself again each time it runs, so the dialog is kept busy and has no end of
  // its own until the break comes.
  const Step wait = [&](QWidget&) { user({wait}); };
  user({[&](QWidget&) { terminal.breakAfterPolls = 0; }, wait});
  EXPECT_EQ(eval("(@start_dialog)"), "-1");
  // The waiting step refers to itself by reference, so the queue is emptied before that local
  // variable goes away.
  user({});
}

TEST_P(EitherSet, TheStandardTilesNeedNoDefinition) {
  writeFile("standard.dcl", R"dcl(
    parts : dialog {
      : paragraph {
        : concatenation {
          : text_part { key = "half"; label = "Half"; } : text_part { key = "way"; label = "way"; }
        }
        : text_part { key = "below"; label = "below"; }
      }
      : row { spacer_0; : default_button { key = "go"; } spacer_1; : retirement_button { key = "quit"; } }
      ok_cancel_help_info;
    }
    help : dialog { ok_cancel_help; }
    error : dialog { ok_cancel_help_errtile; })dcl");
  eval(R"((setq standard (@load_dialog "standard")))");
  // The geometry of a widget is relative to its parent. These tiles sit in different containers,
  // so their positions are moved into the coordinates of the dialog before they are compared.
  const auto at = [](QWidget& dialog, const char* key) {
    const QWidget* tile = dialog.findChild<QWidget*>(key);
    return tile->geometry().translated(tile->parentWidget()->mapTo(&dialog, QPoint()));
  };
  // Text parts touch, and a default button without an action accepts the dialog.
  ASSERT_EQ(eval(R"x((list (@new_dialog "parts" standard) (@action_tile "info" "(note)")
                     (@action_tile "quit" "(@done_dialog 4)")))x"),
            "(T T T)");
  // The right and bottom of a QRect are the last pixels inside it, so two parts touch when the
  // next one starts one pixel further on.
  user({[&](QWidget& dialog) {
          EXPECT_EQ(at(dialog, "way").left(), at(dialog, "half").right() + 1);
          EXPECT_EQ(at(dialog, "below").top(), at(dialog, "half").bottom() + 1);
          EXPECT_EQ(at(dialog, "below").left(), at(dialog, "half").left());
        },
        click("info"), click("help"), click("quit")});
  // The click on "help" has no action to run and leaves the dialog open, so info is the one entry,
  // and the 4 comes from the action of "quit".
  EXPECT_EQ(eval("(list (@start_dialog) seen)"), R"((4 (("info" nil 1))))");
  eval(R"((@new_dialog "parts" standard))");
  user({click("go")});
  EXPECT_EQ(eval("(@start_dialog)"), "1");

  eval(R"x((setq seen nil) (@new_dialog "help" standard) (@action_tile "help" "(note)"))x");
  user({click("help"), click("cancel")});
  EXPECT_EQ(eval("(list (@start_dialog) seen)"), R"((0 (("help" nil 1))))");

  EXPECT_EQ(eval(R"((@new_dialog "error" standard) (@set_tile "error" "Too wide.")
                     (@get_tile "error"))"),
            R"("Too wide.")");
  user({[](QWidget& dialog) {
          EXPECT_EQ(dynamic_cast<QLabel&>(*control(dialog, "error")).text(), "Too wide.");
          EXPECT_TRUE(control(dialog, "help")->isVisible());
        },
        click("accept")});
  EXPECT_EQ(eval("(@start_dialog)"), "1");
}

TEST_P(EitherSet, WrongNamesAndFiles) {
  writeFile("bad.dcl", "\nd : dialogue {}");
  // The name ok_only is known as a tile but is no dialog, so it cannot be opened. The id 99 was
  // not given out by any load.
  EXPECT_EQ(eval(R"((list (@load_dialog "none") (@load_dialog "") (@new_dialog "none" id)
                          (@new_dialog "ok_only" id) (@new_dialog "main" 99) (@unload_dialog 99)))"),
            "(-1 -1 nil nil nil nil)");
  EXPECT_THAT(eval(R"((@load_dialog "bad"))"),
              testing::EndsWith("bad.dcl:2: unknown tile \"dialogue\"\n-1"));
  // No dialog is open at this point. The last line has a fixed prefix because done_dialog of the
  // other set answers nil here instead of failing.
  for (const char* line :
       {"(@start_dialog)", R"((@get_tile "a"))", R"((@set_tile "a" ""))", R"((@mode_tile "a" 0))",
        R"((@action_tile "a" ""))", R"((@client_data_tile "a" ""))", R"((@start_list "a"))",
        R"((@dimx_tile "a"))", R"((@start_image "a"))", "(dlg_done_dialog)"}) {
    EXPECT_EQ(failure(line), "Error: Missing or invalid dialog handle.") << line;
  }
  // Without a platform named in the environment the builtin finds no display, prints a message and
  // returns nil. This comes last because further dialogs in this test would be refused as well.
  qunsetenv("QT_QPA_PLATFORM");
  EXPECT_EQ(eval(R"((@new_dialog "main" id))"), "There is no display to show a dialog on.\nnil");
}

TEST_F(Dialogs, WhatOnlyTheNewerSetDoes) {
  EXPECT_EQ(eval(R"((list (get_attr "name" "note") (done_dialog)))"), R"(("" nil))");
  // An attribute that the dialog file sets can be read back even if it has no meaning for the
  // tile, like note. One that is not set reads as an empty string, and so does any attribute while
  // no dialog is open.
  EXPECT_EQ(eval(R"((new_dialog "main" id)
                    (list (get_attr "name" "note") (get_attr "name" "none") (set_tile "name" "x")
                          (mode_tile "name" 1) (term_dialog)))"),
            R"(("kept" "" "x" nil nil))");

  // The first button has no key, so it is found by its type. Both buttons take their actions from
  // the dialog file, without a call of action_tile.
  user({[](QWidget& dialog) { dialog.findChild<QAbstractButton*>()->click(); }, click("accept")});
  EXPECT_EQ(eval(R"((new_dialog "scripted" id) (list (start_dialog) seen))"), "(7 (FIRST))");
}

// The three sources are added from the weakest to the strongest and none is taken away, so each
// new label proves that its place is searched before the earlier ones. The label is the value that
// get_tile returns for the dialog's key.
TEST_F(Dialogs, AFileIsSoughtNextToTheProgramThenOnThePathThenInContainers) {
  const auto dcl = [](std::string label) {
    return "d : dialog { key = k; label = " + label + "; }";
  };
  writeFile("tools.vlx", vlxFile({{1350, "Form", dcl("packed")}}));
  writeFile("app/app.lsp", R"((new_dialog "d" (load_dialog "form")) (get_tile "k"))");
  // The term_dialog closes the dialog again, so that the same line can be run for each step.
  const char* line = R"((load "tools.vlx") (list (load "app/app") (term_dialog)))";
  EXPECT_EQ(eval(line), R"(("packed" nil))");
  writeFile("form.dcl", dcl("path"));
  EXPECT_EQ(eval(line), R"(("path" nil))");
  writeFile("app/form.dcl", dcl("neighbour"));
  EXPECT_EQ(eval(line), R"(("neighbour" nil))");
}

TEST_F(Dialogs, WhatOnlyTheClassicSetDoes) {
  // The slider list reads value, minimum, maximum, small step and big step. A minimum of 9 above a
  // maximum of 1 is refused. The second dlg_get_list answers because dlg_start_list has opened the
  // popup, whose item 1 is "b".
  EXPECT_EQ(eval(R"((dlg_new_dialog "main" id)
      (list (dlg_get_slider "slider") (dlg_set_slider "slider" 3 1 9 2 4) (dlg_get_slider "slider")
            (dlg_set_slider "slider" 0 9 1 1 1) (dlg_get_slider "go")
            (dlg_get_list) (dlg_set_tile "popup" "1") (dlg_start_list "popup" 2) (dlg_get_list)
            (dlg_mode_tile "image" 4) (dlg_mode_tile "go" 4)))"),
            R"(((20 10 110 1 10) T (3 1 9 2 4) nil nil nil T T (1 "b") T nil))");
  // The or gives nil just when every call in it does, so one result covers all six refusals.
  EXPECT_EQ(eval(R"((dlg_start_image "image")
      (or (dlg_wmf_image 0 0 9 9 "a") (dlg_bmp_previmage 0 0 9 9 "a") (dlg_lib_image 0 0 9 9 "a" "b")
          (dlg_tilesetfont "go" 1) (dlg_listsettabstops "list" "8") (dlg_listsetcolwidth "list" "8")))"),
            "nil");
  EXPECT_EQ(
      eval(
          R"x((dlg_start_dialog "(setq seen (list $key $value $reason $x $y)) (dlg_done_dialog 3)"))x"),
      "3");
  EXPECT_EQ(eval("!seen"), R"(("" nil 0 -1 -1))");
}

TEST_F(Dialogs, AnotherEngineMayRunADialogInsideAnAction) {
  ConsoleDocument& first = document();
  ConsoleDocument& second = host->newDocument();
  host->activate(first);
  eval(R"x((new_dialog "main" id "(note)"))x");
  // The first step opens and runs a dialog of the second document inside the event loop of the
  // first. The accept click ends that inner dialog, after which the second document is closed, and
  // the dialog of the first must still react to "go" and escape.
  user({[&](QWidget&) {
          EXPECT_TRUE(
              second.evaluate(uR"x((new_dialog "scripted" (load_dialog "test")) (start_dialog))x"));
          host->close(second);
        },
        click("accept"), click("go"), escape});
  EXPECT_THAT(eval("(start_dialog) (car seen)"), testing::EndsWith(R"(("go" nil 1))"));
}

TEST_F(Dialogs, WhatTheConsoleRefusesReachesAHostThatCanDoIt) {
  // Each override records its call as one word and reports success, so the builtins return true
  // and the and below runs through to the end.
  struct Capable : ConsoleAPI {
    using ConsoleAPI::ConsoleAPI;
    using Area = const ImageCoordinates&;

    HostCode note(const QString& what) {
      seen << what;
      return HostCode::Ok;
    }
    // The last number of the area goes into the record, so the test can tell the calls apart and
    // see how that number was passed on.
    HostCode draw(const char* kind, Area area, Text name) {
      return note(kind + QString::number(area[3]) + name.qt());
    }
    HostCode TileSetFont(DialogHandle, Text key, int font) override {
      return note(key.qt() + QString::number(font));
    }
    HostCode ListSetColWidth(DialogHandle, Text, Text widths) override {
      return note("width" + widths.qt());
    }
    HostCode ListSetTabStops(DialogHandle, Text, Text stops) override {
      return note("tab" + stops.qt());
    }
    HostCode WmfImage(Area area, Text file) override { return draw("wmf", area, file); }
    HostCode BmpPrevImage(Area area, Text file) override { return draw("preview", area, file); }
    HostCode SlideImage(Area area, Text slide) override { return draw("slide", area, slide); }
    HostCode DclSlideImage(Area area, Text slide) override { return draw("dcl", area, slide); }
    HostCode LibImage(Area area, Text library, Text name) override {
      return draw("lib", area, library + name);
    }

    QStringList seen;
  };
  const QStringList& seen = useAPI<Capable>().seen;
  EXPECT_EQ(eval(R"((dlg_new_dialog "main" (load_dialog "test"))
      (and (dlg_tilesetfont "go" 1) (dlg_listsetcolwidth "list" "2") (dlg_listsettabstops "list" "3")
           (dlg_wmf_image 0 0 9 4 "a") (dlg_bmp_previmage 0 0 9 5 "b") (dlg_lib_image 0 0 9 6 "c" "d")
           (dlg_slide_image 0 0 9 65543 "e") (slide_image 0 0 9 65543 "f")))"),
            "T");
  // The classic slide builtin keeps 16 bits of a coordinate, so 65543 arrives as 65543 - 65536 =
  // 7. The newer one goes to another function of the host and passes the number whole.
  EXPECT_EQ(seen.join(' ').toStdString(),
            "go1 width2 tab3 wmf4a preview5b lib6cd slide7e dcl65543f");
  eval("(dlg_term_dialog)");
}

// While willing is true the calls go to the console as usual, so a test can set up its dialogs
// first and then make the host refuse.
struct Unwilling : ConsoleAPI {
  using ConsoleAPI::ConsoleAPI;

  HostCode LoadDialog(Text file, int& id) override {
    return willing ? ConsoleAPI::LoadDialog(file, id) : HostCode::NoResult;
  }
  HostCode ActionTile(DialogHandle dialog, Text key, DialogCallback callback) override {
    return willing ? ConsoleAPI::ActionTile(dialog, key, callback) : HostCode::Error;
  }
  HostCode StartDialog(DialogHandle dialog, int& status, DialogInitCallback init) override {
    if (willing) return ConsoleAPI::StartDialog(dialog, status, init);
    status = DialogStatus::TooManyFiles;
    return HostCode::Error;
  }

  bool willing = true;
};

// Two inner dialogs lie unstarted above the main one. Each refused start takes one of them off the
// stack, so the main dialog is the current one again when the host is willing.
TEST_F(Dialogs, RefusalsOfTheHostLeaveTheStackSound) {
  bool& willing = useAPI<Unwilling>().willing;
  eval(R"x((setq id (load_dialog "test")) (dlg_new_dialog "main" id)
           (dlg_action_tile "go" "(note)") (dlg_action_tile "on" "(note)")
           (dlg_new_dialog "inner" id) (new_dialog "inner" id))x");
  willing = false;
  EXPECT_EQ(failure(R"((load_dialog "test"))"), "Unknown dialog error.");
  EXPECT_EQ(eval("(start_dialog)"), "nil");
  EXPECT_EQ(failure("(dlg_start_dialog)"), "Error: Too many DLG files opened.");
  // The refused action must not replace the earlier "(note)". If it did, the click on "go" below
  // would exit the program instead of being noted.
  EXPECT_EQ(eval(R"x((dlg_action_tile "go" "(exit)"))x"), "nil");
  willing = true;
  user({click("go"), click("on"), escape});
  EXPECT_EQ(eval("(dlg_start_dialog) (mapcar 'car seen)"), R"(("go" "on"))");
}

// With VYLISP_SCREENSHOT set to a path, this takes the picture in docs/.
TEST_F(Dialogs, TheExample) {
  // The picture is taken in the first step, before any input changes the dialog. Then a minus is
  // typed in front of the width and Return pressed, and Backspace removes it again before accept
  // is clicked.
  user({[](QWidget& dialog) {
          const QString path = qEnvironmentVariable("VYLISP_SCREENSHOT");
          if (!path.isEmpty()) dialog.grab().save(path);
        },
        click("square"), type("width", "", Qt::Key_Home), type("width", "-", Qt::Key_Return),
        type("width", "", Qt::Key_Backspace), click("accept")});
  EXPECT_EQ(eval("(load \"" SOURCE_FOLDER "/examples/plate\") (princ)"),
            "Mild steel, 3 mm, 120 x 80, 3 square holes");
}

}  // namespace
