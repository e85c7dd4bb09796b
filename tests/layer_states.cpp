// Layer states, against the layers of a real drawing.

#include "platform/sdk/dxf.h"
#include "tests/support/engine_test.h"

namespace {

using namespace GroupCode;

// A state that does not exist gives nil, while an argument that is refused outright, such as an
// empty name, fails with this text.
constexpr char kInvalid[] = "Error: Invalid parameter.";

// Gives each test a drawing with the layer Walls, whose settings can be changed and then read back
// as one string to compare.
class LayerStates : public EngineTest {
 public:
  LayerStates() {
    // The line type goes in first, so that it is there when Walls names it.
    drawing().addRecord(Table::Linetype, {{Name, u"Dashed"}});
    drawing().addRecord(Table::Layer, {{Name, u"Walls"}, {Colour, 1}, {Linetype, u"Dashed"}});
  }

  OdDbDatabase& drawing() { return document().database(); }
  OdDbObject& layer(WideView name) {
    OdDbObject* found = drawing().record(Table::Layer, name);
    // Throwing ends the test with a message where a null would be dereferenced by the callers.
    return found ? *found : throw std::runtime_error("there is no such layer");
  }

  /// Flags, colour, line type, plotting and lineweight, then a true and a named colour.
  std::string settings(WideView name) {
    QStringList values;
    for (const int code :
         {Flags, Colour, Linetype, Plottable, Lineweight, TrueColour, ColourName}) {
      const Group* group = findGroup(layer(name).groups(), code);
      // A group that the layer lacks leaves no gap, so a layer without a true colour gives a
      // shorter string.
      if (!group) continue;
      values << (group->text().empty() ? QString::number(group->integer()) : group->text().qt());
    }
    return values.join(' ').toStdString();
  }

  // Moves every setting away from its start: "0 1 Dashed 1 -3" becomes "7 -3 Continuous 0 50 255".
  // A restored value can then be told from an untouched one.
  void changeWalls() {
    layer(u"Walls").modify({{Flags, 7},
                            {Colour, -3},
                            {Linetype, u"Continuous"},
                            {Plottable, 0},
                            {Lineweight, 50},
                            {TrueColour, 255}});
  }
};

TEST_F(LayerStates, RestoringBringsBackWhatTheMaskNames) {
  // Each mask brings back one property of the changed layer. Mask 1 restores only the sign of the
  // colour, -3 to 3, and mask 32 only its number, -3 to -1, dropping the true colour. Masks 2, 4
  // and 16 each clear one bit of the flags 7, leaving 6, 3 and 5.
  const std::pair<std::string, std::string> cases[] = {
      {"nil", "0 1 Dashed 1 -3"},         {"1", "7 3 Continuous 0 50 255"},
      {"2", "6 -3 Continuous 0 50 255"},  {"4", "3 -3 Continuous 0 50 255"},
      {"8", "7 -3 Continuous 1 50 255"},  {"16", "5 -3 Continuous 0 50 255"},
      {"32", "7 -1 Continuous 0 50"},     {"64", "7 -3 Dashed 0 50 255"},
      {"128", "7 -3 Continuous 0 -3 255"}};
  // All states are saved before the first change, so each holds the original settings.
  for (const auto& [mask, expected] : cases) {
    EXPECT_EQ(eval("(layerstate-save \"" + mask + "\" " + mask + " nil)"), "T");
  }
  EXPECT_EQ(eval("(layerstate-getlastrestored)"), "nil");
  for (const auto& [mask, expected] : cases) {
    // The restore of the round before has altered the layer, so the change is made afresh.
    changeWalls();
    eval("(setq name \"" + mask + "\")");
    // The list is evaluated from left to right: different, restored, equal, remembered. The second
    // compare is true although other properties still differ, because only those in the mask
    // count.
    EXPECT_EQ(eval("(list (layerstate-compare name) (layerstate-restore name)"
                   "      (layerstate-compare name) (= name (layerstate-getlastrestored)))"),
              "(nil T T T)");
    EXPECT_EQ(settings(u"Walls"), expected) << mask;
  }
}

TEST_F(LayerStates, AreNamedRenamedAndDeleted) {
  eval("(layerstate-save \"Plan\" nil nil) (layerstate-save \"Other\" nil nil)");
  eval("(layerstate-restore \"plan\")");
  // "OTHER" is taken, as case is ignored. The others have a blank at an end, an asterisk or a bar.
  for (const std::string name : {"\"OTHER\"", "\" a\"", "\"a \"", "\"a*\"", "\"*a\"", "\"a|b\""}) {
    EXPECT_EQ(eval("(layerstate-save " + name + " nil nil)"), "nil") << name;
    EXPECT_EQ(eval("(layerstate-rename \"Plan\" " + name + ")"), "nil") << name;
  }
  // Renaming the state that was restored last also renames what is remembered.
  EXPECT_EQ(eval("(layerstate-rename \"plan\" \"Site\") (layerstate-getlastrestored)"), "\"Site\"");
  EXPECT_EQ(eval("(layerstate-getnames)"), "(\"Site\" \"Other\")");
  // Deleting that state clears the memory, so the third answer is nil.
  EXPECT_EQ(eval("(list (layerstate-has \"SITE\") (layerstate-delete \"site\")"
                 "      (layerstate-getlastrestored) (layerstate-getnames))"),
            "(T T nil (\"Other\"))");

  // Site has just been deleted, so each call meets a name that is well formed but unknown, and
  // then an empty one.
  for (const std::string call :
       {"has name", "restore name", "compare name", "delete name", "rename name \"b\"",
        "getlayers name", "addlayers name nil", "removelayers name '(\"0\")", "export name \"b\"",
        "import name"}) {
    EXPECT_EQ(eval("(setq name \"Site\") (layerstate-" + call + ")"), "nil") << call;
    EXPECT_EQ(failure("(setq name \"\") (layerstate-" + call + ")"), kInvalid) << call;
  }
}

TEST_F(LayerStates, FollowTheLayersOfTheDrawing) {
  drawing().addRecord(Table::Layer, {{Name, u"Gone"}});
  eval("(layerstate-save \"s\" nil nil)");
  changeWalls();
  // The state follows the layer itself and not its old name, so it lists Masonry from here on.
  layer(u"Walls").set(Name, CVyString(u"Masonry"));
  layer(u"Gone").erase();
  drawing().addRecord(Table::Layer, {{Name, u"New"}});
  // One unknown name refuses the whole request: Masonry is still in the state afterwards.
  EXPECT_EQ(eval("(layerstate-removelayers \"s\" '(\"Masonry\" \"absent\"))"), "nil");
  EXPECT_EQ(eval("(layerstate-getlayers \"s\")"), "(\"0\" \"Masonry\")");
  // The list is read up to the first item that is not a text. Layer 0 is removed, but Masonry,
  // which stands after the 5, stays in the state.
  EXPECT_EQ(eval("(layerstate-removelayers \"s\" '(\"0\" 5 \"Masonry\"))"), "T");
  // With T the answer is turned round and names the layers that the state does not hold.
  EXPECT_EQ(eval("(layerstate-getlayers \"s\" T)"), "(\"0\" \"New\")");
  EXPECT_EQ(failure("(layerstate-removelayers \"s\" nil)"), kInvalid);
  EXPECT_EQ(failure("(layerstate-removelayers \"s\" '(\"\"))"), kInvalid);

  // With 3, layers outside the state are switched off and frozen. New goes to flags 1 and colour
  // -7, while the current layer 0 is only switched off.
  eval("(layerstate-restore \"s\" nil 3)");
  EXPECT_EQ(settings(u"Masonry"), "0 1 Dashed 1 -3");
  EXPECT_EQ(settings(u"New"), "1 -7 Continuous 1 -3");
  EXPECT_EQ(settings(u"0"), "0 -7 Continuous 1 -3") << "the current layer is never frozen";
}

TEST_F(LayerStates, TakeLayersFromDescriptions) {
  eval("(layerstate-save \"s\" nil nil)");
  // A description holds name, flags, colour, line type and lineweight. The bare symbol between
  // them is passed over, an unknown line type becomes Continuous, and the lineweight 7 becomes -3
  // where 211 is kept.
  EXPECT_EQ(eval(R"((layerstate-addlayers "s" '(("walls" 31 (420 . 16744448) nil 7) skipped
                       ("New" 9 (62 . 4) "dashed" 211) ("Book" nil (430 . "A$B") "absent" nil))))"),
            "T");
  // A layer that the drawing lacks is created at once with the described settings. Walls exists,
  // so its description waits in the state until the restore.
  EXPECT_EQ(settings(u"New"), "0 -4 Dashed 0 211");
  EXPECT_EQ(settings(u"Book"), "0 7 Continuous 1 -3 A$B");
  EXPECT_EQ(settings(u"Walls"), "0 1 Dashed 1 -3");
  eval("(layerstate-restore \"s\")");
  EXPECT_EQ(settings(u"Walls"), "7 -7 Continuous 0 -3 16744448");

  // The good description comes first, so that a call which applied layers one by one would leave
  // Good behind.
  const auto addAfterAGoodOne = [](const std::string& description) {
    return "(layerstate-addlayers \"s\" '((\"Good\" 0 1 nil 0) " + description + "))";
  };
  for (const char* wrong :
       {R"(("a" 0 1 nil))", R"(("" 0 1 nil 0))", R"(("a" "0" 1 nil 0))", R"(("a" 0 256 nil 0))",
        R"(("a" 0 (63 . 1) nil 0))", R"(("a" 0 (430 . 1) nil 0))", R"(("a" 0 1 2 0))"}) {
    EXPECT_EQ(failure(addAfterAGoodOne(wrong)), kInvalid) << wrong;
  }
  // A name with a forbidden character gives nil, not the error of a malformed description.
  EXPECT_EQ(eval(addAfterAGoodOne(R"(("a<b" 0 1 nil 0))")), "nil");
  EXPECT_FALSE(drawing().record(Table::Layer, u"Good"));
}

TEST_F(LayerStates, KnowNamedPlotStyles) {
  constexpr int kPlotStyle = 390;
  drawing().setHeaderVariable(u"PSTYLEMODE", {290, 0});
  OdDbObject& thin = drawing().createObject(u"ACDBPLACEHOLDER");
  drawing().namedObjects().subdictionary(u"ACAD_PLOTSTYLENAME").setAt(u"Thin", thin);
  // Both states are saved while layer 0 has no plot style, so "before" can later show that
  // restoring removes one.
  eval("(layerstate-save \"before\" nil nil) (layerstate-save \"s\" nil nil)");
  // In this mode a description needs a plot style as its sixth item.
  EXPECT_EQ(failure(R"((layerstate-addlayers "s" '(("0" 0 1 nil 0))))"), kInvalid);
  eval(R"((layerstate-addlayers "s" '(("0" 0 1 nil 0 "thin"))) (layerstate-restore "s"))");
  EXPECT_EQ(layer(u"0")[kPlotStyle].id(), thin.objectId());
  eval("(layerstate-restore \"before\")");
  EXPECT_FALSE(layer(u"0").has(kPlotStyle));
}

TEST_F(LayerStates, KnowWhatIsFrozenInAViewport) {
  constexpr int kFrozenLayer = 331;
  OdDbObject& viewport =
      drawing().appendEntity(u"VIEWPORT", {{kFrozenLayer, layer(u"Walls").objectId()}});
  // Binds two LISP variables to entity names. The second is a layer, which save must refuse as a
  // viewport.
  for (const auto& [name, object] : {std::pair{u"VIEWPORT", &viewport}, {u"OTHER", &layer(u"0")}}) {
    tagnode *symbol, *value;
    ASSERT_EQ(engine().LISV_newNodeSym(&symbol, name), LispStatus::Ok);
    ASSERT_EQ(engine().LISV_newNodeEname(&value, CVyAPI::GetADSName(object->objectId())),
              LispStatus::Ok);
    engine().setValue(symbol, value);
  }
  EXPECT_EQ(eval("(list (layerstate-save \"s\" nil other) (layerstate-save \"s\" nil viewport))"),
            "(nil T)");
  // Only a compare that is given the viewport notices this change.
  viewport.set(kFrozenLayer, layer(u"0").objectId());
  EXPECT_EQ(eval("(list (layerstate-compare \"s\") (layerstate-compare \"s\" viewport))"),
            "(T nil)");
  eval("(layerstate-restore \"s\" viewport)");
  EXPECT_EQ(viewport[kFrozenLayer].id(), layer(u"Walls").objectId());
}

TEST_F(LayerStates, TravelInFilesAndInDrawings) {
  changeWalls();
  // Letters outside ASCII, a dollar sign and a line end must all survive the way through both
  // files.
  layer(u"Walls").set(ColourName, CVyString(u"B\u00fccher$\u03a9\n"));
  const std::string saved = settings(u"Walls");
  eval("(layerstate-save \"Plan\" nil nil)");
  // The extension is added to "p", as the import of p.las shows. The folder "no" does not exist.
  EXPECT_EQ(eval(R"((list (layerstate-export "Plan" "p") (layerstate-export "Plan" "no/p")))"),
            "(T nil)");
  writeDxf(drawing(), u"p.dxf");

  for (const std::string import :
       {R"((layerstate-import "p.las"))", R"((layerstate-importfromdb "Plan" "p.dxf"))"}) {
    // A new document has no Walls, as the constructor filled only the first one, so the import
    // must create the layer.
    host->newDocument();
    // The second import finds the state already there and gives nil, without adding another.
    EXPECT_EQ(eval("(list " + import + import + "(layerstate-getnames))"), "(T nil (\"Plan\"))");
    EXPECT_EQ(settings(u"Walls"), saved);
    // Changing the layer and restoring it proves that the state arrived too, and not just the
    // layer.
    layer(u"Walls").set(Colour, 5);
    eval("(layerstate-restore \"Plan\")");
    EXPECT_EQ(settings(u"Walls"), saved);
  }
  EXPECT_EQ(eval(R"((layerstate-importfromdb "absent" "p.dxf"))"), "nil");
  // No extension is added here, so "p" fails although p.dxf exists. The last file exists but is
  // not a drawing.
  for (const std::string file : {"", "p", "absent.dxf", "p.las"}) {
    EXPECT_EQ(failure("(layerstate-importfromdb \"Plan\" \"" + file + "\")"), kInvalid) << file;
  }
}

TEST_F(LayerStates, ADamagedFileChangesNothing) {
  const std::string start = "0\nLAYERSTATE\n1\n*a|b\n91\n2047\n8\nNew\n", end = "0\nEOF\n";
  // In turn: nothing at all, no end marker, a colour and then a group code that are not numbers, a
  // forbidden layer name, and a state without a name.
  for (const std::string& content :
       {std::string(), start, start + "62\nred\n" + end, start + "x\n1\n" + end,
        start + "8\na<b\n" + end, "0\nLAYERSTATE\n" + end}) {
    writeFile("s.las", content);
    EXPECT_EQ(eval("(layerstate-import \"s.las\")"), "nil") << content;
  }
  // The content is whole, so only the extension can be the reason for the refusal. Its case does
  // not matter, as s.LAS shows below.
  writeFile("s.txt", start + end);
  EXPECT_EQ(eval("(layerstate-import \"s.txt\")"), "nil");
  // Checked before the good import, which may add the layer.
  EXPECT_FALSE(drawing().record(Table::Layer, u"New"));

  writeFile("s.LAS", start + end);
  EXPECT_EQ(eval("(layerstate-import \"s.LAS\")"), "T");
  // A name with both an asterisk and a bar is listed only when both arguments are T. The first
  // alone is not enough, and 1 does not do in its place.
  EXPECT_EQ(
      eval("(list (layerstate-getnames T) (layerstate-getnames 1 T) (layerstate-getnames T T))"),
      "(nil nil (\"*a|b\"))");
}

}  // namespace
