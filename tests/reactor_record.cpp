// Persistent reactors: the record that a drawing keeps of them.

#include "platform/sdk/vl_object.h"
#include "reactors/manager.h"
#include "reactors/persistence.h"
#include "reactors/record_text.h"
#include "tests/support/engine_test.h"

namespace {

class PersistentReactors : public EngineTest {
 protected:
  OdDbDictionary& namedObjects() { return document().database().namedObjects(); }
  OdDbDictionary& dictionary() { return namedObjects().subdictionary(u"VL-REACTORS"); }
  // The text sits in the drawing itself, under a fixed key in the dictionary. Call this only once
  // a record has been written; before that, look in namedObjects().
  std::string stored() { return OdVLObject::cast(dictionary().getAt(u"$DOC$")).value().getData(); }

  /// Goes on in a new document, whose drawing came with this record.
  void open(std::string_view text) {
    // The order matters: document() must already mean the new document when the record goes in,
    // and the record must be there before it is loaded. Afterwards r is the first reactor of the
    // first type listed, or nil when nothing was loaded.
    host->newDocument();
    OdVLObject record = OdVLObject::create(document().database());
    record.set(text, {});
    dictionary().setAt(u"$DOC$", record.object());
    LoadPersistentReactors(*GetManager(document()));
    eval("(setq r (cadar (vlr-pers-list)))");
  }
};

TEST_F(PersistentReactors, RecordFollowsEachChangeOfAPersistentReactor) {
  // Neither reactor is persistent yet, so even a change of data must not create the dictionary.
  eval("(setq r (vlr-command-reactor nil '((:vlr-commandWillStart . f))))");
  eval("(vlr-data-set (vlr-dwg-reactor) 1)");
  EXPECT_FALSE(namedObjects().getAt(u"VL-REACTORS"));

  // The steps build on each other. After the reactions come the data, the notification as 0 or 1,
  // and whether the reactor is added; an object reactor has its owners before the data. A quote
  // inside a string is doubled, :vlax-true is left out, and the list (7) is written as a plain 7.
  // A removed reactor stays in the record, marked nil.
  const std::pair<std::string, std::string> steps[] = {
      {"(vlr-pers r)", R"x(((&VLO-C Command-Reactor ((:vlr-commandWillStart . "F")) nil 0 T)))x"},
      {R"((vlr-data-set r (list 2.0 :vlax-true " a\"b" nil)))", R"x( (2.0 " a""b" nil) 0 T)))x"},
      {"(vlr-data-set r '(7))", " 7 0 T))"},
      {"(vlr-set-notification r 'all-documents)", " 7 1 T))"},
      {"(vlr-remove r)", " 7 1 nil))"},
      {"(vlr-reaction-set r :vlr-commandEnded 'g)",
       R"x("F")(:vlr-commandEnded . "G")) 7 1 nil)))x"},
      {"(vlr-pers (setq s (vlr-object-reactor)))", "nil)(&VLO-C Object-Reactor nil nil nil 0 T))"},
  };
  for (const auto& [change, ending] : steps) {
    eval(change);
    EXPECT_THAT(stored(), testing::EndsWith(ending)) << change;
  }
  // Releasing the last persistent reactor empties the text but leaves the record object in place.
  eval("(mapcar 'vlr-pers-release (list r s))");
  EXPECT_EQ(stored(), "");
}

TEST_F(PersistentReactors, RecordHoldsTheStateBeforeItWasWritten) {
  // Writing the record changes the drawing, which its reactors must not hear.
  eval(R"((defun count (reactor parameters) (vlr-data-set reactor (1+ (vlr-data reactor))))
          (setq counters (list (vlr-acdb-reactor 0 '((:vlr-objectModified . count)))
                               (vlr-acdb-reactor 0 '((:vlr-objectAppended . count)))))
          (mapcar 'vlr-pers counters)
          (setq line (vlax-ename->vla-object (entmakex '((0 . "LINE") (10 0 0 0) (11 1 1 0))))))");
  // Each change makes the callback set new data, which rewrites the record in the same drawing. If
  // that writing were heard as a modification, the first counter would pass 3.
  eval("(repeat 3 (vla-put-color line 1))");
  EXPECT_EQ(eval("(mapcar 'vlr-data counters)"), "(3 1)");
  EXPECT_THAT(
      stored(),
      testing::EndsWith(" 3 0 T)(&VLO-C AcDb-Reactor ((:vlr-objectAppended . \"COUNT\")) 1 0 T))"));
  eval("saveas plan");
  eval("open plan");
  // Still 3 and 1: neither saving nor loading the drawing was counted.
  EXPECT_EQ(eval("(mapcar 'vlr-data (cdar (vlr-pers-list)))"), "(3 1)");
}

TEST_F(PersistentReactors, RecordGivesBackExactlyWhatItWasGiven) {
  const std::string data = R"x(
      (setq data (list 2.0 (/ 1.0 3) 1234567.0 1e21 -1e-300 -5 nil T "" "\"" "  a \"\" (b) "
                       "two\nlines" "\U+4E2D\U+00E9" (strcat "\\" "U+005C" "U+0022"))))x";
  eval(data +
       "(vlr-pers (vlr-undo-reactor data '((:vlr-undoSubcommandMark . f))))"
       "(vlr-remove (vlr-set-notification (vlr-pers (vlr-dxf-reactor)) 'all-documents))");
  // Both values are taken before open(), which moves on to another document.
  const std::string text = stored(), types = eval("(mapcar 'type data)");
  open(text);
  eval(data + "(setq u (cadar (vlr-pers-list :vlr-undo-reactor)))");
  // A tolerance of 0 demands that reals such as 1/3 come back to the last digit. The last item,
  // plain text that looks like the record's own escapes, is left out here; the next check covers
  // its type.
  EXPECT_EQ(eval("(equal (reverse (cdr (reverse data))) (reverse (cdr (reverse (vlr-data u)))) 0)"),
            "T");
  EXPECT_EQ(eval("(mapcar 'type (vlr-data u))"), types);
  EXPECT_EQ(eval("(vlr-reactions u)"), R"(((":vlr-undoSubcommandMark" . "F")))");
  // The r that open() sets is the DXF reactor here, and it comes back removed and still listening
  // to all documents.
  EXPECT_EQ(eval("(list (vlr-added-p u) (vlr-added-p r) (vlr-notification r))"),
            R"((T nil "ALL-DOCUMENTS"))");
}

TEST_F(PersistentReactors, KeepTheirObjectsThroughAFile) {
  eval(R"((defun dot () (entmakex '((0 . "POINT") (10 0 0 0))))
          (setq gone (dot) kept (dot) both (mapcar 'vlax-ename->vla-object (list gone kept)))
          (vlr-pers (vlr-object-reactor both (append both (list gone kept))))
          (entdel gone))");
  // The number tells which object is meant and the tag how it was held: gone is 0 and kept is 1,
  // both as VLA objects and as entity names.
  EXPECT_THAT(stored(),
              testing::HasSubstr("((&VLO-A . 0)(&VLO-A . 1)) "
                                 "((&VLO-A . 0) (&VLO-A . 1) (&VLO-E . 0) (&VLO-E . 1))"));
  eval("saveas plan");
  eval("open plan");
  eval("(setq r (cadar (vlr-pers-list)) kept (entnext) object (vlax-ename->vla-object kept))");
  // The erased point does not come back from the file. It drops out of the owners, while the data
  // keep their length with nil in its places.
  EXPECT_EQ(eval("(equal (vlr-owners r) (list object))"), "T");
  EXPECT_EQ(eval("(equal (vlr-data r) (list nil object nil kept))"), "T");
}

TEST_F(PersistentReactors, ComeBackInANewProcess) {
  const QString example = SOURCE_FOLDER "/examples/area_label.lsp";
  // The area follows the radius: pi * 10 * 10 is 314.2, and after the resize pi * 20 * 20 is
  // 1256.6. The second process knows the circle and its reactor only through plan.dxf.
  EXPECT_THAT(vylisp({example, "-e", "(label-circle 10.0)", "-o", "plan.dxf"}),
              testing::FieldsAre(0, "The label reads: Area 314.2\n", ""));
  EXPECT_THAT(vylisp({"-d", "plan.dxf", example, "-e", "(resize (entnext) 20.0)"}),
              testing::FieldsAre(0, "The label reads: Area 1256.6\n", ""));
}

TEST_F(PersistentReactors, RecordReadsTheOlderForm) {
  // The real has only six digits here, so 1.23457e+06 reads as 1234570.0. The record comes with no
  // objects, so the reference to object 3 yields no owner, yet the reactor loads.
  open(
      R"x(((&VLO-C Object-Reactor ((:vlr-erased . "f")) ((&VLO-A . 3)) (1.23457e+06 2 "" "x" t) 0 T)))x");
  EXPECT_EQ(eval("(list (vlr-data r) (length (vlr-owners r)))"), R"(((1234570.0 2 "" "x" T) 0))");
}

TEST_F(PersistentReactors, RecordCannotBringCodeOfItsOwn) {
  // Both names would form a program if they were pasted into an expression, the second one after
  // its escapes are decoded. Neither reaction is kept, so the events leave hit at nil.
  open(
      R"x(((&VLO-C Mouse-Reactor ((:vlr-beginRightClick . "progn (setq hit T))(list")(:vlr-beginDoubleClick . "list\U+0020(setq\U+0020hit\U+0020T\U+0029")) nil 0 T)))x");
  odedEditor()->notify(&OdEditorReactor::beginRightClick, Point{});
  odedEditor()->notify(&OdEditorReactor::beginDoubleClick, Point{});
  EXPECT_EQ(eval("(list hit (length (vlr-reactions r)))"), "(nil 0)");

  // Nor a special form, which would take the event's arguments as its program.
  open(R"x(((&VLO-C Mouse-Reactor ((:vlr-beginRightClick . "WHILE")) nil 0 T)))x");
  // WHILE is a proper name and passes loading, so the refusal comes at the call. The break ends
  // the test should the loop start after all.
  terminal.breakAfterPolls = 1000;
  terminal.output.clear();
  odedEditor()->notify(&OdEditorReactor::beginRightClick, Point{});
  EXPECT_EQ(terminal.output, "\n Error: No function.");
}

TEST_F(PersistentReactors, RecordLoadsNothingWhenDamagedAndStaysAsItWas) {
  // This one is sound, so if nothing loads, it is the damaged neighbour that has held it back: a
  // record loads whole or not at all.
  const std::string good =
      R"x((&VLO-C Object-Reactor ((:vlr-erased . "f")) ((&VLO-A . 0)) (1 "a") 0 T))x";
  for (const std::string bad : {
           "(&VLO-C Other-Reactor nil nil 0 T)",
           R"x((&VLO-C DWG-Reactor ((:vlr-other . "f")) nil 0 T))x",
           "(&VLO-C DWG-Reactor ((:vlr-beginSave . f)) nil 0 T)",
           "(&VLO-C DWG-Reactor nil (&VLO-E . 0) 0 T)",
           "(&VLO-C DWG-Reactor nil (1 word) 0 T)",
           "(&VLO-C DWG-Reactor nil nil T T)",
           "(&VLO-C Object-Reactor nil ((&VLO-A . x)) nil 0 T)",
       }) {
    const std::string text = "(" + good + bad + ")";
    open(text);
    EXPECT_EQ(eval("(vlr-reactors)"), "nil") << bad;
    EXPECT_EQ(stored(), text);
  }

  const std::string whole = "(" + good + ")";
  // The full text has to parse first, or the failures of its shortened forms would prove nothing.
  // Those run from the empty text up to the one that lacks the last parenthesis.
  EXPECT_TRUE(ParsePersistentReactors({whole}));
  for (std::size_t length = 0; length < whole.size(); ++length) {
    EXPECT_FALSE(ParsePersistentReactors({whole.substr(0, length)})) << length;
  }
}

}  // namespace
