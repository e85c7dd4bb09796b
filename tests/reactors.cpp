// Events on their way from the host to callbacks.

#include "platform/sdk/editor.h"
#include "reactors/database_reactors.h"
#include "reactors/manager.h"
#include "tests/support/engine_test.h"

namespace {

using testing::HasSubstr;

/// `(watch REACTOR)` has a reactor note all events of its type. The drawing has a line and a
/// circle. Objects are noted by the symbols that hold them, and as OTHER when none does.
constexpr char kRecorder[] = R"(
  (setq here (vla-get-activedocument (vlax-get-acad-object))
        line (entmakex '((0 . "LINE") (10 0 0 0) (11 1 1 0)))
        circle (entmakex '((0 . "CIRCLE") (10 0 0 0) (40 . 1.0)))
        line-object (vlax-ename->vla-object line)
        circle-object (vlax-ename->vla-object circle))
  (defun shown (value)
    (if (member (type value) '(VLA-OBJECT ENAME))
      (cond ((vl-some '(lambda (name) (if (equal value (eval name)) name))
                      '(here line circle line-object circle-object)))
            ('other))
      value))
  (defun note (reactor parameters)
    (setq heard (cons (cons (substr (vlr-current-reaction-name) 6) (mapcar 'shown parameters)) heard)))
  (defun note-owner (owner reactor parameters) (note reactor (cons owner parameters)))
  (defun watch (reactor)
    (foreach event (vlr-reaction-name (vlr-type reactor))
      (vlr-reaction-set reactor event (if (vlr-owners reactor) 'note-owner 'note)))
    reactor))";

class Reactors : public EngineTest {
 protected:
  // The recorder lives in the first document, and with it the list of events. Its note cuts the
  // five characters of ":vlr-" off each event's name and puts the newest event in front.
  Reactors() { eval(kRecorder); }

  /// The events since the last call, each as (NAME PARAMETER...).
  std::string heard() {
    // The list is reversed because the newest event stands first, and emptied so that the next
    // call starts afresh. The evaluation goes to own, not to the current document, as tests open
    // others. The printing is by princ, so strings appear without quotes.
    terminal.output.clear();
    own.EvaluateLisp(u"(mapcar 'princ (reverse heard)) (setq heard nil) (princ)");
    return QByteArray::fromStdString(terminal.output).trimmed().toStdString();
  }
  std::string heardFrom(std::string_view line) {
    // Drops what earlier lines of the test have caused, so that only the events of this line are
    // returned.
    heard();
    run(line);
    return heard();
  }

  // Raised on the editor as a host would do it, so a reactor has to be listening to be reached.
  // The point arrives in LISP as (1.0 2.0 3.0).
  void click() { odedEditor()->notify(&OdEditorReactor::beginRightClick, Point{1, 2, 3}); }
  void onClick(const std::string& function) {
    // The name is pasted into a quoted list, so it reaches the reactor as a symbol. The reactor
    // listens from the moment it is made.
    eval("(vlr-mouse-reactor nil '((:vlr-beginRightClick . " + function + ")))");
  }

  // The places follow the order in which the recorder made the entities: 0 is the line and 1 the
  // circle.
  OdDbObject& entity(int place) { return *own.database().entities()[place]; }
  /// The side of the newest reactor that listens to the host.
  template <class Listener>
  Listener& newest() {
    // Reactors are kept in the order of their making, so the newest is the last. The cast throws
    // std::bad_cast if that reactor does not implement the listener asked for.
    return dynamic_cast<Listener&>(*GetManager(own)->GetReactors().back());
  }
  std::string file(const char* name) { return folder().toStdString() + '/' + name; }

  // Stays bound to the first document while document() follows the current one. It must not be
  // used once a test has closed that document.
  ConsoleDocument& own = document();
};

TEST_F(Reactors, HearTheEventsThatTheConsoleNeverRaises) {
  // The database of the test's own document is noted as HERE, while the foreign one belongs to no
  // document that the recorder knows and is noted as OTHER.
  OdDbDatabase foreign, *to = &own.database(), *from = &foreign;
  OdDbObject &lineObject = entity(0), &circleObject = entity(1);
  const OdDbObjectId line = lineObject.objectId(), circle = circleObject.objectId();
  const Point point = {1, 2, 3};
  // Each row makes a reactor, calls one event straight on its listener side, and gives what the
  // recorder must hear. The calls bypass the editor and refer to the locals above. A window handle
  // reaches LISP as its low 32 bits, so 0x7'0000'0009 arrives as 9. An empty expectation means
  // that the type does not take the event.
  const struct {
    std::string reactor, expected;
    std::function<void(CVyVLReactor&)> raise;
  } events[] = {
#define RAISE(reactor, Listener, call, expected)                                       \
  {                                                                                    \
    reactor, expected, [&](CVyVLReactor& made) { dynamic_cast<Listener&>(made).call; } \
  }
#define EVENT(type, call, expected) RAISE("(vlr-" type "-reactor)", OdEditorReactor, call, expected)
#define DRAWING(call, expected) RAISE("(vlr-acdb-reactor)", OdDbDatabaseReactor, call, expected)
#define OWNER(call, expected) \
  RAISE("(vlr-object-reactor line-object)", OdDbObjectReactor, call, expected)
      // clang-format off
      EVENT("deepclone", beginDeepClone(to), "(beginDeepClone)"),
      EVENT("deepclone", beginDeepCloneXlation(), "(beginDeepCloneXlation 0)"),
      EVENT("deepclone", abortDeepClone(), "(abortDeepClone)"),
      EVENT("deepclone", endDeepClone(), "(endDeepClone)"),
      EVENT("insert", beginInsert(to, u"b", from), "(beginInsert HERE b OTHER)"),
      EVENT("insert", beginInsert(to, OdGeMatrix3d{}, from), "(beginInsertM HERE nil OTHER)"),
      EVENT("insert", otherInsert(to, from), "(otherInsert HERE OTHER)"),
      EVENT("insert", endInsert(to), "(endInsert HERE)"),
      EVENT("insert", abortInsert(nullptr), "(abortInsert nil)"),
      EVENT("miscellaneous", layoutSwitched(u"Plan"), "(layoutSwitched Plan)"),
      EVENT("mouse", beginDoubleClick(point), "(beginDoubleClick (1.0 2.0 3.0))"),
      EVENT("mouse", beginRightClick(point), "(beginRightClick (1.0 2.0 3.0))"),
      EVENT("toolbar", toolbarBitmapSizeWillChange(true), "(toolbarBitmapSizeWillChange T)"),
      EVENT("toolbar", toolbarBitmapSizeChanged(false), "(TOOLBARBITMAPSIZECHANGED nil)"),
      EVENT("undo", undoSubcommandAuto(4, true), "(undoSubcommandAuto 4 T)"),
      EVENT("undo", undoSubcommandControl(4, 2), "(undoSubcommandControl 4 2)"),
      EVENT("undo", undoSubcommandBegin(4), "(undoSubcommandBegin 4)"),
      EVENT("undo", undoSubcommandEnd(4), "(undoSubcommandEnd 4)"),
      EVENT("undo", undoSubcommandMark(4), "(undoSubcommandMark 4)"),
      EVENT("undo", undoSubcommandBack(4), "(undoSubcommandBack 4)"),
      EVENT("undo", undoSubcommandNumber(4, 7), "(undoSubcommandNumber 4 7)"),
      EVENT("wblock", beginWblock(to, from, point), "(beginWblockPt HERE OTHER (1.0 2.0 3.0))"),
      EVENT("wblock", beginWblock(to, from, line), "(beginWblockId HERE OTHER LINE)"),
      EVENT("wblock", beginWblock(to, from), "(beginWblock HERE OTHER)"),
      EVENT("wblock", beginWblockObjects(from), "(beginWblockObjects)"),
      EVENT("wblock", otherWblock(to, from), "(otherWblock HERE OTHER)"),
      EVENT("wblock", endWblock(to), "(endWblock HERE)"),
      EVENT("wblock", abortWblock(to), "(abortWblock HERE)"),
      EVENT("window", docFrameMovedOrResized(0x7'0000'0009, true), "(docFrameMovedOrResized 9 T)"),
      EVENT("window", mainFrameMovedOrResized(8, false), "(mainFrameMovedOrResized 8 nil)"),
      EVENT("xref", beginAttach(to, u"f", from), "(beginAttach HERE f OTHER)"),
      EVENT("xref", otherAttach(to, from), "(otherAttach HERE OTHER)"),
      EVENT("xref", abortAttach(from), "(abortAttach OTHER)"),
      EVENT("xref", endAttach(to), "(endAttach HERE)"),
      EVENT("xref", redirected(line, circle), "(redirected LINE CIRCLE)"),
      EVENT("xref", comandeered(to, line, from), "(comandeered HERE LINE OTHER)"),
      EVENT("xref", beginRestore(to, u"b", from), "(beginRestore HERE b OTHER)"),
      EVENT("xref", abortRestore(to), "(abortRestore HERE)"),
      EVENT("xref", endRestore(to), "(endRestore HERE)"),
      EVENT("xref", xrefSubcommandBindItem(2, line), "(xrefSubcommandBindItem 2 LINE)"),
      EVENT("xref", xrefSubcommandAttachItem(2, u"p"), "(xrefSubcommandAttachItem 2 p)"),
      EVENT("xref", xrefSubcommandOverlayItem(2, u"p"), "(xrefSubcommandOverlayItem 2 p)"),
      EVENT("xref", xrefSubcommandDetachItem(2, line), "(xrefSubcommandDetachItem 2 LINE)"),
      EVENT("xref", xrefSubcommandPathItem(2, line, u"p"), "(xrefSubcommandPathItem 2 LINE p)"),
      EVENT("xref", xrefSubcommandReloadItem(2, line), "(xrefSubcommandReloadItem 2 LINE)"),
      EVENT("xref", xrefSubcommandUnloadItem(2, line), "(xrefSubcommandUnloadItem 2 LINE)"),
      DRAWING(objectReAppended(to, &circleObject), "(objectReAppended HERE CIRCLE)"),
      OWNER(cancelled(&lineObject), "(cancelled LINE-OBJECT)"),
      OWNER(goodbye(&lineObject), "(goodbye LINE-OBJECT)"),
      OWNER(subObjModified(&lineObject, &circleObject), "(subObjModified LINE-OBJECT CIRCLE)"),
      OWNER(modifyUndone(&lineObject), "(modifyUndone LINE-OBJECT)"),
      OWNER(modifiedXData(&lineObject), "(modifiedXData LINE-OBJECT)"),
      OWNER(unappended(&lineObject), "(unappended LINE-OBJECT)"),
      OWNER(reappended(&lineObject), "(reappended LINE-OBJECT)"),
      // A type hears only the events that it accepts.
      EVENT("deepclone", endDwgOpen(u"f"), "(endDwgOpen f)"),
      EVENT("command", endDwgOpen(u"f"), ""),
      EVENT("editor", databaseConstructed(to), ""),
      EVENT("editor", endInsert(to), ""),
  // clang-format on
#undef OWNER
#undef DRAWING
#undef EVENT
#undef RAISE
  };
  for (const auto& [reactor, expected, raise] : events) {
    // Clearing first leaves the watched reactor as the only one, so it is the last in the list and
    // nobody else adds to what is heard.
    own.EvaluateLisp(CVyString::fromUtf8("(vlr-remove-all) (watch " + reactor + ")"));
    raise(*GetManager(own)->GetReactors().back());
    EXPECT_EQ(heard(), expected) << reactor;
  }
}

TEST_F(Reactors, PackParametersInChunksOfEightBytes) {
  // One parameter for each size that matters: a database takes one chunk of eight bytes, the
  // matrix its sixteen doubles or 128 bytes in sixteen chunks, and the empty id list only four
  // bytes, which shows that a chunk may be shorter.
  const ParameterChain parameters = packParameters(&own.database(), OdGeMatrix3d{}, NoObjectIds{});
  std::string shape;
  // A space and a code stand for each item of the chain, and a colon and a size for each chunk
  // inside it. So " 5023:8" is an item with code 5023 that holds a single chunk of eight bytes.
  for (const OdResBuf* item = parameters.get(); item; item = item->next().get()) {
    shape += " " + std::to_string(item->restype());
    const auto* chunks = std::get_if<ParameterChain>(&item->value());
    // Items that carry no chain of their own have no chunks to list, and the loop is skipped for
    // them.
    for (const OdResBuf* chunk = chunks ? chunks->get() : nullptr; chunk;
         chunk = chunk->next().get()) {
      shape += ":" + std::to_string(std::get<OdResBuf::Bytes>(chunk->value()).size());
    }
  }
  EXPECT_EQ(shape, " 1100 5023:8 1102 5023:8:8:8:8:8:8:8:8:8:8:8:8:8:8:8:8 5019 5023:4");
}

TEST_F(Reactors, ReadTheParametersThatOnlyOtherHostsPass) {
  const OdDbObjectId line = entity(0).objectId();
  // The raw bytes of the id are what a packed parameter carries, so the reader must put the very
  // same id together again.
  const auto bytes = std::bit_cast<std::array<std::uint8_t, sizeof line>>(line);
  const auto packed = [&](int code) {
    ParameterChain item = OdResBuf::newRb(code);
    item->setNext(
        OdResBuf::newRb(5023, OdResBuf::newRb(310, OdResBuf::Bytes(bytes.begin(), bytes.end()))));
    return item;
  };
  // The chain is put together by hand because the console passes no such items. The plain real is
  // handed on as it is, the item with code 1104 reads as nil, and the one with code 1107 as the
  // VLA object that the id names.
  ParameterChain parameters = OdResBuf::newRb(5001, 2.5);
  parameters->setNext(packed(1104))->next()->setNext(packed(1107));
  onClick("note");
  // The chain is moved into the call, so it is gone from here afterwards. Fire is called on the
  // reactor itself, without the editor.
  GetManager(own)->GetReactors().back()->Fire(Event::BeginRightClick, std::move(parameters));
  EXPECT_EQ(heard(), "(beginRightClick 2.5 nil LINE-OBJECT)");
}

TEST_F(Reactors, HearCommandsAndVariables) {
  eval("(watch (vlr-command-reactor)) (watch (vlr-sysvar-reactor)) (defun c:bad () (car 1))");
  // The name is announced in capitals, whatever was typed.
  EXPECT_EQ(heardFrom("circle 0,0 1"), "(commandWillStart CIRCLE)(commandEnded CIRCLE)");
  // The cancel inside the command call leads to commandCancelled in place of commandEnded. The
  // underscore is not part of the announced name.
  EXPECT_EQ(heardFrom(R"((command "_line" ^C))"), "(commandWillStart LINE)(commandCancelled LINE)");
  EXPECT_EQ(heardFrom("nothing"), "(unknownCommand NOTHING)");
  EXPECT_EQ(heardFrom(R"((setvar "osmode" 1))"),
            "(sysVarWillChange OSMODE 1)(sysVarChanged OSMODE)");
}

TEST_F(Reactors, HearLispButNotTheLispOfCallbacks) {
  eval("(watch (vlr-lisp-reactor))");
  // The parameter of lispWillStart is the text of the line; lispEnded has none.
  EXPECT_EQ(heardFrom("(+ 1 2)"), "(lispWillStart (+ 1 2))(lispEnded)");

  // A program's command is LISP to the editor, and no command.
  eval("(watch (vlr-command-reactor)) (defun c:good () 1) (defun c:bad () (car 1))");
  // The command reactor is watched too, so the lack of commandWillStart here is part of the check.
  // A command that fails, as below, ends in lispCancelled.
  EXPECT_EQ(heardFrom("good"), "(lispWillStart (C:GOOD))(lispEnded)");
  EXPECT_EQ(heardFrom("_bad"), "(lispWillStart (C:BAD))(lispCancelled)");
  EXPECT_EQ(heardFrom(R"((command "good"))"), R"((lispWillStart (command "good"))(lispEnded))");
  eval("(defun nested (reactor parameters) (setvar \"osmode\" 2))");
  EXPECT_EQ(heardFrom("(car 1)"), "(lispWillStart (car 1))(lispCancelled)");

  // Other hosts announce the evaluation of a callback as they do any other.
  struct Announcer : OdEditorReactor {
    // Fires while the callback is at its setvar, so the event falls inside the evaluation of a
    // callback.
    void sysVarChanged(Database, Text) override {
      odedEditor()->notify(&OdEditorReactor::lispEnded);
    }
  } announcer;
  onClick("nested");
  // Making the reactor was itself LISP and has been noted, so those events are dropped before the
  // click.
  heard();
  odedEditor()->addReactor(&announcer);
  click();
  // The announcer is a local variable, so it has to leave the editor before the test ends; here it
  // goes before heard() evaluates more LISP.
  odedEditor()->removeReactor(&announcer);
  EXPECT_EQ(heard(), "");
}

TEST_F(Reactors, HearSavingOpeningAndClosing) {
  const std::string path = file("a.dxf");
  // Opening and closing act on documents other than the one that holds the reactors, which would
  // stay silent without this setting.
  eval(
      "(mapcar '(lambda (r) (vlr-set-notification (watch r) 'all-documents))"
      "        (list (vlr-dwg-reactor) (vlr-dxf-reactor)))");
  EXPECT_EQ(
      heardFrom("saveas a"),
      "(beginSave HERE " + path + ")(beginDxfOut)(dxfOutComplete)(saveComplete HERE " + path + ")");
  // The folder does not exist, so the file cannot be written and the sequence ends with the abort.
  EXPECT_THAT(heardFrom("saveas nowhere/a"), testing::EndsWith("(beginDxfOut)(abortDxfOut)"));
  EXPECT_THAT(heardFrom("open missing"), HasSubstr("(beginDxfIn)(abortDxfIn)"));
  // The new database is constructed only after beginDwgOpen and before the file is read, so a
  // callback cannot count on it at the start.
  EXPECT_EQ(heardFrom("open a"),
            "(beginDwgOpen " + path +
                ")(databaseConstructed)(beginDxfIn)(dxfInComplete)(dwgFileOpened " + path +
                ")(endDwgOpen " + path + ")");
  // This closes the document just opened. The first one, with the reactors and the list of events,
  // stays.
  EXPECT_EQ(heardFrom("close"), "(beginClose)(databaseToBeDestroyed)");
}

TEST_F(Reactors, HearDocumentsModulesAndThePickFirstSet) {
  // With the module in the sandbox, the full path that the events report can be told in advance.
  QFile::copy(QFileInfo(CONSOLE_PROGRAM).dir().filePath("tally.so"), "tally.so");
  eval(
      "(vlr-set-notification (watch (vlr-docmanager-reactor)) 'all-documents)"
      "(watch (vlr-linker-reactor)) (watch (vlr-miscellaneous-reactor))");
  EXPECT_EQ(heardFrom(R"((xload "tally") (xunload "tally"))"),
            "(rxAppLoaded " + file("tally.so") + ")(rxAppUnLoaded " + file("tally.so") + ")");
  // Setting the selection and clearing it bring the same event, without parameters.
  EXPECT_EQ(heardFrom("(sssetfirst nil (ssadd line))"), "(pickfirstModified)");
  EXPECT_EQ(heardFrom("(sssetfirst nil nil)"), "(pickfirstModified)");
  // The new document has no symbol of the recorder, so it shows as OTHER, and it does so only in
  // the last of these events. When it is closed, documentToBeActivated passes nil and the first
  // document follows in documentBecameCurrent.
  EXPECT_EQ(heardFrom("new"),
            "(documentCreated HERE)(documentToBeDeactivated HERE)"
            "(documentToBeActivated HERE)(documentBecameCurrent OTHER)");
  EXPECT_EQ(heardFrom("close"),
            "(documentToBeDestroyed OTHER)(documentToBeActivated nil)"
            "(documentBecameCurrent HERE)");
}

TEST_F(Reactors, HearTheDrawing) {
  eval("(watch (vlr-acdb-reactor))");
  // The new circle is OTHER because no symbol holds it; the drawing itself is HERE.
  EXPECT_EQ(heardFrom("circle 0,0 1"), "(objectAppended HERE OTHER)");
  EXPECT_EQ(heardFrom("(vla-put-radius circle-object 2)"),
            "(objectOpenedForModify HERE CIRCLE)(objectModified HERE CIRCLE)");
  // entdel works as a switch: the first call erases the line and the second brings it back. Only
  // the end is compared, as other events may come before it.
  EXPECT_THAT(heardFrom("(entdel line)"), testing::EndsWith("(objectErased HERE LINE)"));
  EXPECT_THAT(heardFrom("(entdel line)"), testing::EndsWith("(objectUnErased HERE LINE)"));
  entity(0).unappend();
  EXPECT_EQ(heard(), "(objectUnAppended HERE LINE)");
}

TEST_F(Reactors, HearTheirOwners) {
  // Neither the document nor the number 5 is a drawing object. They are accepted in the list, and
  // only the line brings events below.
  eval("(setq r (watch (vlr-object-reactor (list line-object here 5))))");
  EXPECT_EQ(heardFrom("(vla-put-color circle-object 1)"), "");
  // One change of a property is a full cycle of opening, modifying and closing. The last event
  // gives the entity name besides the owner.
  EXPECT_EQ(heardFrom("(vla-put-color line-object 1)"),
            "(openedForModify LINE-OBJECT)(modified LINE-OBJECT)(objectClosed LINE-OBJECT LINE)");
  EXPECT_THAT(heardFrom("(entdel line)"), HasSubstr("(erased LINE-OBJECT)"));
  EXPECT_THAT(heardFrom("(entdel line)"), HasSubstr("(unerased LINE-OBJECT)"));

  // The copy is new to the recorder and so shows as OTHER, next to the original that the event is
  // about.
  entity(0).copy();
  entity(0).unappend();
  EXPECT_EQ(heard(), "(copied LINE-OBJECT OTHER)(unappended LINE-OBJECT)");
}

TEST_F(Reactors, OwnersComeAndGo) {
  eval("(setq r (vlr-object-reactor line-object nil '((:vlr-modified . note-owner))))");
  const std::string changeBoth = "(vla-put-color line-object 1) (vla-put-color circle-object 1)";
  // The owner is given as a quoted symbol, and the function returns the object that the symbol
  // holds.
  EXPECT_EQ(eval("(shown (vlr-owner-add r 'circle-object))"), "CIRCLE-OBJECT");
  // The same circle once more, this time in a variant. One change still brings one event for it,
  // so it has not become an owner twice.
  eval("(vlr-owner-add r (vlax-make-variant circle-object))");
  EXPECT_EQ(heardFrom(changeBoth), "(modified LINE-OBJECT)(modified CIRCLE-OBJECT)");
  EXPECT_EQ(eval("(shown (vlr-owner-remove r line-object))"), "LINE-OBJECT");
  EXPECT_EQ(heardFrom(changeBoth), "(modified CIRCLE-OBJECT)");
  // An entity name does not count as an owner, and a reactor without owners of its own answers
  // nil.
  EXPECT_EQ(eval("(list (vlr-owner-add r line) (vlr-owners (vlr-dwg-reactor)))"), "(nil nil)");

  // Each cell has a reference of its own, and so has the reactor.
  eval("(setq circle-object nil) (repeat 5 (vlr-owners r))");
  EXPECT_EQ(eval("(mapcar 'vla-get-radius (vlr-owners r))"), "(1.0)");
}

TEST_F(Reactors, ListenWhileAddedAndOnlyInTheirDocument) {
  eval("(vlr-remove (setq r (watch (vlr-mouse-reactor))))");
  click();
  EXPECT_EQ(heard(), "");
  eval("(vlr-add r)");
  // From here on another document is current, so the click does not reach a reactor that listens
  // only to its own.
  ConsoleDocument& other = host->newDocument();
  click();
  EXPECT_EQ(heard(), "");
  // Sent to the first document by name, since eval would now go to the new one, where r is
  // unknown.
  own.EvaluateLisp(u"(vlr-set-notification r 'all-documents)");
  click();
  EXPECT_EQ(heard(), "(beginRightClick (1.0 2.0 3.0))");

  // A reactor for all documents must still go with the document that made it. What follows looks
  // at the terminal, as own is gone.
  host->close(own);
  terminal.output.clear();
  click();
  EXPECT_EQ(terminal.output, "");
  EXPECT_EQ(&document(), &other);
}

// The setvar inside the callback runs two further reactions before note is reached. If the outer
// reaction were not restored, the last event would carry a wrong name, eq would not give T, and
// the parameters would not be the point. Outside of a reaction there is no current reactor.
TEST_F(Reactors, NestAndRestoreTheRunningReaction) {
  eval(R"((watch (vlr-sysvar-reactor))
          (defun outer (reactor parameters)
            (setvar "osmode" 1)
            (note reactor (cons (eq reactor (vlr-current-reactor)) (vlr-current-parameters)))))");
  onClick("outer");
  click();
  EXPECT_EQ(heard(),
            "(sysVarWillChange OSMODE 1)(sysVarChanged OSMODE)(beginRightClick T (1.0 2.0 3.0))");
  EXPECT_EQ(eval("(vlr-current-reactor)"), "nil");
}

TEST_F(Reactors, ABadCallbackLeavesTheCommandLineIntact) {
  // The fifth body changes its owner and so calls itself again, until the limit on nodes ends it.
  // The others fail, take away the reactor or its owner, or erase the object in mid-change.
  const std::pair<std::string, std::string> callbacks[] = {
      {"(car 1)", "Error: Invalid parameter."},
      {"(undefined)", "Error: No function."},
      {"(vlr-remove reactor)", ""},
      {"(vlr-owner-remove reactor owner)", ""},
      {"(vla-put-color owner 2) (vla-put-color owner 3)", "Error: Too many nodes."},
      {"(entdel line)", ""},
  };
  for (const auto& [body, message] : callbacks) {
    eval("(vlr-remove-all) (defun bad (owner reactor parameters) " + body + ")" +
         "(vlr-object-reactor line-object nil '((:vlr-modified . bad)))");
    // The callback runs while a half-evaluated list waits on the command line. The value nil for
    // the property and the 2 after it show that the evaluation went on as if nothing had happened.
    const std::string output = eval("(setq a (list 1 (vla-put-color line-object 1) 2)) (cons 0 a)");
    // Line breaks are removed so that one expectation fits rows with a message and rows without.
    EXPECT_EQ(QString::fromStdString(output).remove('\n').toStdString(), message + "(0 1 nil 2)")
        << body;
  }
  // The last body erased the line, and that stays so although the property was being changed.
  EXPECT_EQ(eval("(entget line)"), "nil");
}

TEST_F(Reactors, CallOnlyFunctions) {
  eval("(defun own (reactor parameters) (princ 'own)) (setq five 5)");
  // A special form would take the event's arguments as its program; a break ends one that loops.
  terminal.breakAfterPolls = 1000;
  // A function of the program and a builtin may both be called; their output is what a successful
  // reaction prints.
  std::vector<std::pair<std::string, std::string>> reactions = {
      {"own", "OWN"},
      {"vlr-trace-reaction",
       "Reaction: :vlr-beginRightClick, Argument list: ( #<:VLR-Mouse-Reactor> ((1.0 2.0 3.0)))\n"},
  };
  // Special forms are refused in any case of letters, as are a variable that holds a number and a
  // name that stands for nothing. They all end with the same message.
  for (const char* refused :
       {"while", "setq", "defun", "quote", "If", "foreach", "lambda", "five", "nowhere"}) {
    reactions.emplace_back(refused, "\n Error: No function.");
  }
  for (const auto& [function, expected] : reactions) {
    // A reaction can be given as a symbol when the reactor is made or as a string later on. Both
    // ways must lead to the same check.
    for (const std::string& made :
         {"(vlr-mouse-reactor nil '((:vlr-beginRightClick . " + function + ")))",
          "(vlr-reaction-set (vlr-mouse-reactor) :vlr-beginRightClick \"" + function + "\")"}) {
      eval("(vlr-remove-all)" + made);
      terminal.output.clear();
      click();
      EXPECT_EQ(terminal.output, expected) << made;
    }
  }
}

TEST_F(Reactors, ABreakInACallbackStopsTheLoopAroundIt) {
  // The builtin list serves as a callback that takes whatever arguments come and has no effect.
  eval("(vlr-sysvar-reactor nil '((:vlr-sysVarChanged . list)))");
  terminal.breakAfterPolls = 50;
  // If a break ended just the callback, the repeat would go on to its thousandth round and report
  // no failure.
  EXPECT_EQ(failure(R"((repeat 1000 (setvar "osmode" 1)))"), "User break.");
  // Reactions work again after the break. The 1 that is announced is not the value being set,
  // which is 2.
  EXPECT_EQ(heardFrom(R"((watch (vlr-sysvar-reactor)) (setvar "osmode" 2))"),
            "(sysVarWillChange OSMODE 1)(sysVarChanged OSMODE)");
}

TEST_F(Reactors, ADocumentClosedByItsReactionLastsUntilThatReturns) {
  // Takes the place of a host that closes the document in the middle of the callback's setvar.
  struct Closer : OdEditorReactor {
    std::function<void()> close;
    void sysVarChanged(Database, Text) override { close(); }
  } closer;
  closer.close = [this] { host->close(own); };
  // All that follows the setvar runs in a document already closed. The callback can still make a
  // reactor and read its data, so both the document and the running reactor must last until it
  // returns.
  eval(R"((defun leave (owner reactor parameters)
            (setvar "osmode" 1)
            (vlr-set-notification (watch (vlr-mouse-reactor)) 'all-documents)
            (princ (vlr-data reactor)))
          (vlr-object-reactor line-object "still here" '((:vlr-cancelled . leave))))");
  // Taken beforehand, because the entity cannot be asked once its document is gone.
  const OdDbObjectId line = entity(0).objectId();
  odedEditor()->addReactor(&closer);
  terminal.output.clear();
  // The console does not raise this event, so it is called on the reactor's listener directly. The
  // document is closed before this call returns.
  newest<OdDbObjectReactor>().cancelled(&entity(0));
  odedEditor()->removeReactor(&closer);
  // The mouse reactor made after the closing listens to all documents, yet it must have gone with
  // its own. A further event would print more than the one text.
  click();
  EXPECT_EQ(terminal.output, "still here");
  // The id has lost its database, so the drawing was indeed destroyed and not merely kept.
  EXPECT_FALSE(line.database());
}

TEST_F(Reactors, CallbacksWaitWhileLispMayNotRun) {
  eval("(defun late (reactor parameters) (princ (list 'late reactor parameters)))");
  onClick("late");
  // The host now says that LISP may not run, so the click must leave the call for later and print
  // nothing.
  host->settings().deferCallbacks = true;
  terminal.output.clear();
  click();
  EXPECT_EQ(terminal.output, "");
  host->runTasks();
  // By the time a delayed call runs, the event is over: the function gets nil both for the reactor
  // and for the parameters.
  EXPECT_THAT(terminal.output, HasSubstr("(LATE nil nil)"));

  click();
  // A call is still waiting when its document closes. It has to be dropped, or running the tasks
  // would evaluate LISP in a document that is no more.
  host->close(own);
  terminal.output.clear();
  host->runTasks();
  EXPECT_EQ(terminal.output, "");
}

TEST_F(Reactors, TraceReactionPrintsItsArguments) {
  onClick("vlr-trace-reaction");
  terminal.output.clear();
  click();
  // The output names the event, then the reactor, then the list of the event's parameters, here a
  // single point.
  EXPECT_EQ(
      terminal.output,
      "Reaction: :vlr-beginRightClick, Argument list: ( #<:VLR-Mouse-Reactor> ((1.0 2.0 3.0)))\n");
}

TEST_F(Reactors, AnEngineWithoutADocumentHasNoReactors) {
  // Made while the document can still be found, so that the requests below have a real reactor to
  // ask about.
  eval("(setq r (vlr-command-reactor))");
  // A request takes its document first. The builtins in it are then told of none.
  struct Homeless : ConsoleAPI {
    using ConsoleAPI::ConsoleAPI;
    CVyDocument* GetDocument() override {
      // The first question after a reset gets the document and sets the flag; each later one gets
      // null. So a request can start, and the builtins inside it find no document.
      return std::exchange(asked, true) ? nullptr : ConsoleAPI::GetDocument();
    }
    bool asked = false;
  };
  bool& asked = useAPI<Homeless>().asked;
  // These need the document itself, to make or change a reactor or to look one up, so they report
  // an error.
  for (const char* refused :
       {"(vlr-command-reactor)", "(vlr-object-reactor)", "(vlr-add r)", "(vlr-remove r)",
        "(vlr-reactors)", "(vlr-pers-list)", "(vlr-current-reactor)", "(vlr-current-reaction-name)",
        "(vlr-current-parameters)", "(vlr-current-object)"}) {
    // Without the reset the request itself would get no document, and the builtin would not be
    // reached.
    asked = false;
    EXPECT_EQ(failure(refused), "Error: Empty node.") << refused;
  }
  asked = false;
  // These answer nil instead of failing, even for r, which is a live reactor elsewhere. The list
  // of types does not depend on a document and keeps its 19 entries.
  EXPECT_EQ(
      eval("(list (vlr-remove-all) (vlr-added-p r) (vlr-type r) (vlr-reactions r) (vlr-data r)"
           "      (vlr-data-set r 1) (vlr-notification r) (vlr-pers r) (vlr-pers-p r)"
           "      (vlr-owners r) (vlr-reaction-set r :vlr-commandEnded 'f)"
           "      (vlr-set-notification r 'all-documents) (vlr-trace-reaction r nil)"
           "      (length (vlr-types)))"),
      "(nil nil nil nil nil nil nil nil nil nil nil nil nil 19)");
}

TEST_F(Reactors, ACellThatOutlivesItsReactorStandsForNothing) {
  eval("(setq old (vlr-mouse-reactor 1))");
  // Takes the reactors away while the symbol old still holds a cell for one of them.
  host->detachDatabase(own);
  // A new reactor could take the place of the former one in memory, so the old cell must not start
  // to stand for it.
  eval("(setq new (vlr-mouse-reactor 2))");
  EXPECT_EQ(eval("(list old (eq old new) (vlr-data old) (vlr-type old) (vlr-pers old))"),
            "(nil nil nil nil nil)");
  // Asking about the lost reactor gives nil, but removing it is an error.
  EXPECT_EQ(failure("(vlr-remove old)"), "Error: Empty node.");
}

}  // namespace
