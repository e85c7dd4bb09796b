// Drawings in files: what we save we read back, and so does another implementation of the format.

#include "platform/sdk/dxf.h"

#include <random>

#include "console/api/object_data.h"
#include "tests/support/engine_test.h"

namespace {

using testing::HasSubstr;

// The fixture drawing for both the round trip and the peer's listing, so a change here changes
// both expectations. It holds cases that tend to get lost: an erased CIRCLE whose handle stays
// used, a layer with the negative colour -3, a POINT in paper space through group 67, a block
// reference with an attribute, and an XRECORD whose group 330 points at the LINE through the
// variable line.
constexpr char kDrawing[] = R"((progn
  (regapp "Mine")
  (tblmake '((0 . "LAYER") (2 . "Wände") (62 . -3)))
  (entmake '((0 . "BLOCK") (2 . "Nut"))) (entmake '((0 . "POINT") (10 0 0))) (entmake '((0 . "ENDBLK")))
  (setq line (entmakex (list '(0 . "LINE") '(8 . "Wände") (list 10 (/ 1.0 3) 1e-300) '(11 1e22 -2 3)
                             '(-3 ("Mine" (1000 . "x") (1071 . 100000))))))
  (entdel (entmakex '((0 . "CIRCLE") (10 9 9) (40 . 9))))
  (entmake '((0 . "CIRCLE") (10 1 2) (40 . 0.1)))
  (entmake (list '(0 . "ARC") '(10 0 0) '(40 . 1) '(50 . 0.1234567) (cons 51 (/ pi 2))))
  (entmake '((0 . "TEXT") (10 0 0) (40 . 1) (1 . " Ω 1")))
  (entmake '((0 . "LWPOLYLINE") (10 0 0) (42 . 0.5) (40 . 0.25) (10 1 2) (91 . 4)))
  (entmake '((0 . "INSERT") (2 . "Nut") (10 0 0) (66 . 1)))
  (entmake '((0 . "ATTRIB") (10 0 0) (40 . 1) (1 . "M8") (2 . "SIZE") (70 . 0)))
  (entmake '((0 . "SEQEND")))
  (entmake '((0 . "POINT") (10 7 7) (67 . 1)))
  (dictadd (namedobjdict) "Mine"
           (entmakex (list '(0 . "XRECORD") (cons 330 line) '(5 . "data") '(310 (0 255)))))
  (layerstate-save "Plan" nil nil)))";

class Dxf : public EngineTest {
 protected:
  // Runs the peer script with the given arguments and returns all it printed. Standard error is
  // merged into that text, so a Python traceback shows up in the failed comparison. A run of more
  // than 120 seconds or a non-zero exit fails the test, but the text is still returned.
  static std::string peer(const QStringList& arguments) {
    QProcess python;
    python.setProcessChannelMode(QProcess::MergedChannels);
    python.start("/usr/bin/python3", QStringList(SOURCE_FOLDER "/tests/dxf_peer.py") + arguments);
    EXPECT_TRUE(python.waitForFinished(120'000) && python.exitCode() == 0);
    return python.readAll().toStdString();
  }

  /// An object with the handles of what it refers to, which another database can have too.
  static Groups portable(const OdDbObject& object) {
    Groups groups = describe(object);
    groups.insert(groups.end(), object.xData().begin(), object.xData().end());
    for (Group& group : groups) {
      // An object id means something only inside its own database, so it gives way to the text of
      // the handle, which the file carries. A group whose id opens no object keeps its value.
      if (const OdDbObject* target = group.id().openObject()) {
        group.value = handleText(target->handle());
      }
    }
    return groups;
  }

  // Returns the message of the error, or "" if the text was read. In the second case again.dxf
  // then holds the drawing as written back, which the test with scrambled files relies on.
  static std::string complaintAbout(std::string_view text) {
    writeFile("bad.dxf", text);
    OdDbDatabase database;
    try {
      readDxf(database, u"bad.dxf");
    } catch (const OdError& error) {
      // A refused file must leave no entities behind, not even those that came before the damage.
      EXPECT_THAT(database.entities(), testing::IsEmpty());
      return error.what();
    }
    writeDxf(database, u"again.dxf");
    return "";
  }
};

// Compares the two databases object by object through their handles, then compares the bytes of a
// second save with those of the first.
TEST_F(Dxf, ReadsBackWhatItSaved) {
  eval(kDrawing);
  OdDbDatabase& original = document().database();
  // Values that a careless writer would change: a real line break beside a literal ^J and \U+0041
  // that look like its escapes, a surrogate without its partner, an empty text, the smallest
  // 64-bit integer and the smallest positive double.
  Groups hard = {{1, u"a\r\nb ^J ^ \\U+0041 \U0001F600"},
                 {1, CVyString(std::u16string(1, 0xD800))},
                 {1, u""},
                 {160, INT64_MIN},
                 {40, 5e-324}};
  // About 890 angles, each one percent larger than the last, from 0.001 to just under 7, which is
  // past a full turn. A rounding error on the way to the file and back would show in one of them.
  for (double angle = 1e-3; angle < 7; angle *= 1.01) hard.emplace_back(50, angle);
  original.entities()[0]->createExtensionDictionary().setAt(
      u"Hard", original.createObject(u"XRECORD", hard));
  original.setHeaderVariable(u"LTSCALE", {40, 0.25});
  writeDxf(original, u"one.dxf");

  OdDbDatabase copy;
  readDxf(copy, u"one.dxf");
  // The walk relies on handles without gaps: it stops at the first handle that the original does
  // not know. Erased objects are still found, so they do not end it.
  for (OdDbHandle handle = 1; const OdDbObject* object = original.objectWithHandle(handle);
       ++handle) {
    const OdDbObject* twin = copy.objectWithHandle(handle);
    // An erased object must have no twin, and any other object must have one.
    ASSERT_EQ(twin == nullptr, object->isErased()) << object->type().utf8_str();
    EXPECT_TRUE(!twin || portable(*twin) == portable(*object)) << object->type().utf8_str();
  }
  writeDxf(copy, u"two.dxf");
  // Equal bytes show that nothing in the output depends on which database wrote it.
  EXPECT_TRUE(readFile("one.dxf") == readFile("two.dxf"));
  EXPECT_EQ(copy.headerVariable(u"LTSCALE")->real(), 0.25);
  // A new object in the copy must get a handle that the original never used, not even for an
  // erased object. Otherwise old references could suddenly point at it.
  EXPECT_EQ(original.objectWithHandle(copy.createDictionary().handle()), nullptr);
}

TEST_F(Dxf, IsReadByAnotherImplementation) {
  eval(kDrawing);
  writeDxf(document().database(), u"ours.dxf");
  // The erased CIRCLE and the POINT in paper space have no line here. The ARC's end of pi/2 comes
  // out as 90 degrees. The colour -3 of the layer is split in the layer state: 3 stays in group 62
  // and the sign becomes the 1 in group 90.
  EXPECT_EQ(
      peer({"list", "ours.dxf"}),
      R"(layer state XRECORD Plan (91, 1535) (8, '0') (90, 0) (62, 7) (6, 'Continuous') (8, 'Wände') (90, 1) (62, 3) (6, 'Continuous')
layer 0 7
layer Wände -3
LINE Wände (0.3333333333333333, 1e-300, 0.0) (1e+22, -2.0, 3.0) x 100000
CIRCLE 0 (1.0, 2.0, 0.0) 0.1
ARC 0 (0.0, 0.0, 0.0) 1.0 90.0
TEXT 0  Ω 1
LWPOLYLINE 0 (0.0, 0.0, 0.25, 0.0, 0.5) (1.0, 2.0, 0.0, 0.0, 0.0)
INSERT 0 Nut POINT ATTRIB
)");
}

// Takes the peer's drawing through the engine and back to the peer, once for each version of the
// format.
TEST_F(Dxf, ReadsAndPassesOnWhatAnotherImplementationWrote) {
  for (const char* version : {"R12", "R2000", "R2018"}) {
    SCOPED_TRACE(version);
    peer({"write", "theirs.dxf", version});
    host->openDocument(u"theirs.dxf");
    // walk collects the data of every entity in drawing order. entnext also steps into attributes
    // and vertices, so these count in the index n that field takes.
    eval(
        "(defun walk (e) (if e (cons (entget e) (walk (entnext e))))) (setq all (walk (entnext)))"
        "(defun field (code n) (cdr (assoc code (nth n all))))");
    EXPECT_EQ(eval("(mapcar '(lambda (data) (read (cdr (assoc 0 data)))) all)"),
              "(LINE ARC TEXT INSERT ATTRIB SEQEND POLYLINE VERTEX VERTEX SEQEND)");
    // The angle is compared with =, so 90 degrees in the file must become exactly the double that
    // (/ pi 2) gives.
    EXPECT_EQ(
        eval(R"((list (equal (field 11 0) '(1e-7 4.0 5.0)) (= (field 51 1) (/ pi 2)) (field 1 2)
                            (assoc 6 (tblsearch "LAYER" (field 8 0)))))"),
        R"((T T "Größe €" (6 . "DASHED")))");
    writeDxf(document().database(), u"ours.dxf");
    // An R12 file brings no layer state, so its line is absent from the listing and the restore
    // below gives nil.
    const bool hasStates = version != std::string("R12");
    EXPECT_EQ(peer({"list", "ours.dxf"}),
              (hasStates ? "layer state XRECORD Night (91, 2047) (8, 'Walls') (90, 1) (62, 5) "
                           "(6, 'DASHED')\n"
                         : "") +
                  std::string(R"(layer 0 7
layer Walls 3
LINE Walls (0.1, 2.0, 0.0) (1e-07, 4.0, 5.0)
ARC 0 (1.0, 1.0, 0.0) 2.0 90.0
TEXT 0 Größe €
INSERT 0 Nut CIRCLE ATTRIB
POLYLINE 0
)"));
    // Restoring changes the layer, so it must follow the save and the listing, which expect colour
    // 3. The state holds colour 5 and the flag 1, which together give -5.
    EXPECT_EQ(eval(R"((list (layerstate-getnames) (layerstate-restore "Night")
                            (cdr (assoc 62 (tblsearch "LAYER" "Walls")))))"),
              hasStates ? R"((("Night") T -5))" : "(nil nil 3)");
  }
}

TEST_F(Dxf, EverythingThatCanBeMadeIsReadCleanly) {
  // Each entmake that succeeds becomes T and is removed, so what is printed is the data that was
  // refused, or nil. The order of the list matters: a BLOCK, a POLYLINE or an INSERT with group 66
  // stays open for the entries after it until its ENDBLK or SEQEND.
  EXPECT_EQ(
      eval(R"((setq refused (vl-remove T (mapcar '(lambda (data) (if (entmake data) T data)) '(
    ((0 . "LINE") (10 0 0) (11 1 1)) ((0 . "POINT") (10 0 0)) ((0 . "CIRCLE") (10 0 0) (40 . 1))
    ((0 . "ARC") (10 0 0) (40 . 1) (50 . 0) (51 . 1)) ((0 . "ELLIPSE") (10 0 0) (11 2 0) (40 . 0.5))
    ((0 . "TEXT") (10 0 0) (40 . 1) (1 . "text")) ((0 . "MTEXT") (10 0 0) (1 . "mtext"))
    ((0 . "SOLID") (10 0 0) (11 1 0) (12 0 1)) ((0 . "TRACE") (10 0 0) (11 1 0) (12 0 1) (13 1 1))
    ((0 . "3DFACE") (10 0 0) (11 1 0) (12 0 1)) ((0 . "XLINE") (10 0 0) (11 1 0))
    ((0 . "RAY") (10 0 0) (11 0 1)) ((0 . "LWPOLYLINE") (10 0 0) (10 1 1))
    ((0 . "POLYLINE")) ((0 . "VERTEX") (10 0 0)) ((0 . "VERTEX") (10 1 1)) ((0 . "SEQEND"))
    ((0 . "POLYLINE") (70 . 8)) ((0 . "VERTEX") (10 0 0 1) (70 . 32)) ((0 . "SEQEND"))
    ((0 . "BLOCK") (2 . "B")) ((0 . "ATTDEF") (10 0 0) (40 . 1) (1 . "d") (2 . "TAG"))
    ((0 . "ENDBLK")) ((0 . "INSERT") (2 . "B") (10 0 0))
    ((0 . "INSERT") (2 . "B") (10 5 5) (66 . 1)) ((0 . "ATTRIB") (10 0 0) (40 . 1) (1 . "v") (2 . "TAG"))
    ((0 . "SEQEND")) ((0 . "LAYER") (2 . "L")) ((0 . "LTYPE") (2 . "T")) ((0 . "STYLE") (2 . "S"))
    ((0 . "APPID") (2 . "A")) ((0 . "DIMSTYLE") (2 . "D")) ((0 . "VIEW") (2 . "V"))
    ((0 . "UCS") (2 . "U")) ((0 . "VPORT") (2 . "P"))))))
    (dictadd (namedobjdict) "X" (entmakex '((0 . "XRECORD") (1 . "x"))))
    (dictadd (namedobjdict) "D" (entmakex '((0 . "DICTIONARY"))))
    (layerstate-save "S" nil nil) (princ refused) (princ))"),
      "nil");
  writeDxf(document().database(), u"every.dxf");
  EXPECT_EQ(peer({"audit", "every.dxf"}),
            "LINE POINT CIRCLE ARC ELLIPSE TEXT MTEXT SOLID TRACE 3DFACE XLINE RAY LWPOLYLINE "
            "POLYLINE POLYLINE INSERT INSERT\nATTDEF\n");
}

TEST_F(Dxf, NamesTheLineOfTheDamage) {
  const std::string start = "0\nSECTION\n2\nENTITIES\n0\nLINE\n", end = "0\nENDSEC\n0\nEOF\n";
  const std::pair<std::string, const char*> cases[] = {
      {"", "line 1: the file ends too early"},
      {"hello\n", "line 1: a group code is expected"},
      {start + "10\n1\n20\n2\n", "line 11: the file ends too early"},
      {start + "10\n1,5\n" + end, "line 8: a number is expected"},
      {start + "40\ninf\n" + end, "line 8: a number is expected"},
      {start + "10\n1\n11\n1\n" + end, "line 10: a Y coordinate is expected"},
      {start + "62\nred\n" + end, "line 8: a whole number is expected"},
      {start + "5000\n1\n" + end, "line 7: 5000 is no group code"},
      {start + "0\nVERTEX\n" + end, "line 8: VERTEX is out of place"},
      {start + "0\nEOF\n", "line 8: EOF is out of place"},
  };
  for (const auto& [text, complaint] : cases) {
    EXPECT_EQ(complaintAbout(text), std::string("bad.dxf, ") + complaint);
  }
  // The bare frame is accepted, so the complaints above come from the added lines and not from the
  // frame.
  EXPECT_EQ(complaintAbout(start + end), "");
}

TEST_F(Dxf, SavesWhateverItAcceptsOfAScrambledFile) {
  eval(kDrawing);
  writeDxf(document().database(), u"good.dxf");
  const QStringList lines = QString::fromStdString(readFile("good.dxf")).split('\n');
  // The fixed seed gives the same changes in every run, so the round named in a failure can be
  // repeated.
  std::mt19937 random(1);
  // Gives the even index of a group code, whose value is the next line. The halving drops the
  // empty piece after the last line break: 1001 pieces make 500 pairs, so the highest index is 998
  // and index + 1 stays in range.
  const auto anyPair = [&] { return qsizetype(random() % std::size_t(lines.size() / 2)) * 2; };
  for (int round = 0; round < 300; ++round) {
    // Each round starts from the good file again, so at most three pairs differ from it.
    QStringList scrambled = lines;
    for (int change = 0; change < 3; ++change) {
      const qsizetype to = anyPair(), from = anyPair();
      scrambled[to] = lines[from];
      scrambled[to + 1] = lines[from + 1];
    }
    // A refusal is a valid outcome. An accepted file has just been written to again.dxf, and that
    // must be readable in turn.
    if (!complaintAbout(scrambled.join('\n').toStdString()).empty()) continue;
    EXPECT_EQ(complaintAbout(readFile("again.dxf")), "") << "round " << round;
  }
}

// Also checks that a failing program leaves an existing drawing untouched, and that a path that
// cannot be used is named in the error output.
TEST_F(Dxf, TheProgramOpensAndSaves) {
  EXPECT_EQ(vylisp({SOURCE_FOLDER "/examples/flange.lsp", "-o", "flange.dxf"}).output,
            "8 holes to drill\n");
  EXPECT_EQ(vylisp({"-d", "flange.dxf", "-e", R"((sslength (ssget "X")))"}).output, "13\n");

  const std::string saved = readFile("flange.dxf");
  EXPECT_EQ(vylisp({"-e", "(car 1)", "-o", "flange.dxf"}).status, 1);
  EXPECT_TRUE(readFile("flange.dxf") == saved);

  // The expression itself succeeds, so the status 1 can come only from opening or saving the
  // drawing.
  for (const char* option : {"-d", "-o"}) {
    const Run run = vylisp({"-e", "(princ)", option, "no/such.dxf"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.errors, HasSubstr("no/such.dxf"));
  }
}

}  // namespace
