// The parser of dialog descriptions.

#include "console/dialogs/dcl.h"

#include <random>

#include "tests/support/sandbox.h"

namespace {

using Dcl = Sandbox;

// An empty result means that the text parsed, so a case that wrongly succeeds shows up as a
// mismatch.
std::string errorOf(const QString& text) {
  const auto parsed = parseDcl(text, "main.dcl");
  const auto* error = std::get_if<DclError>(&parsed);
  if (!error) return {};
  return QString("%1:%2: %3")
      .arg(QFileInfo(error->path).fileName(), QString::number(error->line), error->message)
      .toStdString();
}

TEST_F(Dcl, PrototypesAndIncludesLendTheirAttributes) {
  // The two files include each other, and main.dcl includes this one twice, yet parsing must end.
  // The lone byte E4 is not valid UTF-8 but must still be read as ä.
  writeFile("parts/wide.dcl",
            "@include \"../main.dcl\" wide : button { width = 20; label = \"\xE4\"; }");
  writeFile("main.dcl", R"(// a comment
    @include "parts/wide.dcl" /* and
    another */ @include "parts/wide.dcl"
    d : dialog { :wide{width=-1.5;note="a\"b\\c\n\q // d";} wide; ok_cancel; })");
  const DclTile dialog = std::get<DclFile>(parseDcl(*readDcl("main.dcl"), "main.dcl"))["d"];
  ASSERT_EQ(dialog.children.size(), 3);
  EXPECT_EQ(dialog.children[0].kind, TileKind::Button);
  // The tile's own -1.5 beats the 20 of its prototype, while the label is inherited.
  EXPECT_EQ(dialog.children[0].number("width"), -1.5);
  EXPECT_EQ(dialog.children[0].text("label"), "ä");
  // The unknown escape \q keeps its backslash, and // inside a string starts no comment.
  EXPECT_EQ(dialog.children[0].text("note"), "a\"b\\c\n\\q // d");
  EXPECT_EQ(dialog.children[1].number("width"), 20);
}

TEST_F(Dcl, AFaultIsReportedWithItsFileAndLine) {
  writeFile("bad.dcl", "\n\nx : nothing {}");
  // Each doubling tile holds its predecessor twice, so t59 would unfold to 2^59 spacers; chained
  // grows only in depth.
  QString doubling = "t0 : row { spacer; }", chained = doubling;
  for (int i = 1; i < 60; ++i) {
    doubling += QString("t%1 : row { t%2; t%2; }").arg(i).arg(i - 1);
    chained += QString("t%1 : row { t%2; }").arg(i).arg(i - 1);
  }
  const std::pair<QString, const char*> cases[] = {
      {"d : dialog {\n label = \"a\"\n}", "main.dcl:2: \";\" expected"},
      {"d : dialog {\n label = ;", "main.dcl:2: a value expected"},
      {"d : dialog {\n\n", "main.dcl:3: a name expected"},
      {"d : dialog {\n label = \"a;\n}\n", "main.dcl:2: the string has no end"},
      {"\n/* \n", "main.dcl:2: the comment has no end"},
      {"d : text { spacer; }", "main.dcl:1: this tile cannot hold others"},
      {"d : row { dialog; }", "main.dcl:1: a dialog cannot stand inside a tile"},
      {"d : text { key = " + QString(256, 'k') + "; }", "main.dcl:1: the key is too long"},
      {"@include \"bad.dcl\"", "bad.dcl:3: unknown tile \"nothing\""},
      {"@include \"/dev/zero\"", "main.dcl:1: cannot read \"/dev/zero\""},
      {"d" + QString(": row {").repeated(100'000), "main.dcl:1: tiles are nested too deeply"},
      {chained, "main.dcl:1: tiles are nested too deeply"},
      {doubling, "main.dcl:1: too many tiles"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(errorOf(text), expected);
}

TEST_F(Dcl, DamagedFilesAreParsedOrRefused) {
  const QString whole = *readDcl(SOURCE_FOLDER "/examples/plate.dcl"), noise = "{}:;=\"\\/*@\n x";
  std::mt19937 random;
  int refused = 0;
  for (int round = 0; round < 500; ++round) {
    // Every fourth round also cuts the text short, perhaps to nothing, hence the size() + 1 below.
    QString text = round % 4 ? whole : whole.left(random() % whole.size());
    text.replace(random() % (text.size() + 1), random() % 3, noise[random() % noise.size()]);
    const auto parsed = parseDcl(text, {});
    if (const auto* error = std::get_if<DclError>(&parsed)) {
      ++refused;
      EXPECT_THAT(error->line, testing::AllOf(testing::Ge(1), testing::Le(text.count('\n') + 1)));
    }
  }
  // The bounds prove that the damage matters and that some damaged texts still parse.
  EXPECT_THAT(refused, testing::AllOf(testing::Gt(100), testing::Lt(500)));
}

}  // namespace
