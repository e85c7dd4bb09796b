// VLX containers: their format, and their life from loading to unloading.

#include <QDirIterator>

#include "compiled/vlx_container.h"
#include "tests/support/engine_test.h"
#include "tests/support/fas_assembler.h"

namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kSource = 0, kProject = 1240, kCompiled = 1330, kText = 1335, kMacros = 1340,
              kDialog = 1350;

class Vlx : public EngineTest {
 public:
  /// The files that containers have left in the temporary folder.
  std::vector<std::string> extracted() const {
    std::vector<std::string> files;
    for (QDirIterator all(folder(), QDir::Files, QDirIterator::Subdirectories); all.hasNext();) {
      const QString path = all.next();
      if (path.contains("vylisp_vlx_")) files.push_back(path.section('/', -2).toStdString());
    }
    std::ranges::sort(files);
    return files;
  }
};

TEST(VlxFormat, BlocksAndFaults) {
  CVyVlxContainer container;
  const std::string sound = vlxFile({{kText, "n\xE9", "0123456789abcdef"}, {1241, "", ""}});
  ASSERT_TRUE(container.Parse(sound));
  ASSERT_EQ(container.records.size(), 2);
  EXPECT_EQ(container.records[0].name, "n\u00E9");
  EXPECT_EQ(container.records[0].data, "0123456789abcdef");
  EXPECT_EQ(CVyVlxContainer::TypeExtension(container.records[1].type), "0x4d9");

  const auto faultWith = [&](std::size_t offset, const std::string& bytes) {
    container.Parse(std::string(sound).replace(offset, bytes.size(), bytes));
    return container.errorText.toStdString();
  };
  EXPECT_EQ(faultWith(7, "2"), "");
  EXPECT_EQ(faultWith(7, "3"), "Invalid VLX signature (expected VRTLIB-1 or VRTLIB-2)");
  EXPECT_EQ(faultWith(8, "\0"s), "Data size in VLX header is invalid or exceeds file size");
  EXPECT_EQ(faultWith(9, "\x01"), "Data size in VLX header is invalid or exceeds file size");
  EXPECT_EQ(faultWith(12, "\xFF\xFF\xFF\xFF"), "Invalid block size -1 at offset 12");
  EXPECT_EQ(faultWith(40, "\xFF\xFF\xFF\x7F"), "Invalid block size 2147483647 at offset 40");
  EXPECT_EQ(container.records.size(), 1);
  EXPECT_FALSE(container.Parse(sound.substr(0, 15)));
  EXPECT_EQ(container.errorText, "File too small to be a VLX container");
}

TEST_F(Vlx, FromLoadingToUnloading) {
  writeFile("tools.vlx",
            vlxFile({{kCompiled, "a", assemble("defun ONE { enter int 1 ret }")},
                     {kSource, "b", "(setq runs (1+ runs)) (defun old () 2) (defun two () 2)"},
                     {kSource, "c", assemble("defun C:THREE { enter int 3 ret }")},
                     {kSource, "d", "(load \"tools.vlx\")"},
                     {kDialog, "Dlg", "dialog"},
                     {kText, "notes", "a note"},
                     {kProject, "project", assemble("int 0 set RUNS")},
                     {kMacros, "macros", "ignored"}}));
  eval("(progn (setq runs 0) (defun old () 1))");
  EXPECT_EQ(eval(R"((list (load "tools.vlx") (load "tools.vlx") runs (one) (two) (c:three)))"),
            "(T T 1 1 2 3)");
  EXPECT_EQ(eval(R"((mapcar 'vl-vlx-loaded-p '("Tools.VLX" "tools" "other" "")))"),
            "(T T nil nil)");
  EXPECT_EQ(eval(R"((vl-list-loaded-vlx "all"))"), R"(("TOOLS"))");
  EXPECT_EQ(eval(R"((vl-sort (vl-list-exported-functions "tools") '<))"),
            R"(("C:THREE" "ONE" "TWO"))");
  EXPECT_EQ(eval(R"((= (vl-get-resource "dlg") (vl-get-resource "DLG.DCL")))"), "T");
  EXPECT_EQ(
      eval(R"((list (read-line (open (vl-get-resource "notes") "r")) (vl-get-resource "a")))"),
      R"(("a note" nil))");
  EXPECT_THAT(extracted(), ElementsAre("vylisp_vlx_TOOLS/Dlg.dcl", "vylisp_vlx_TOOLS/a.fas",
                                       "vylisp_vlx_TOOLS/b.lsp", "vylisp_vlx_TOOLS/c.fas",
                                       "vylisp_vlx_TOOLS/d.lsp", "vylisp_vlx_TOOLS/notes.txt"));

  EXPECT_EQ(eval(R"((list (vl-unload-vlx "tools.vlx") (vl-unload-vlx "tools") (one)))"),
            "(T nil 1)");
  EXPECT_EQ(eval(R"((list (vl-list-loaded-vlx "all") (vl-get-resource "dlg")))"), "(nil nil)");
  EXPECT_THAT(extracted(), IsEmpty());
}

TEST_F(Vlx, TheFolderIsPrivateAndEndsWithTheEngine) {
  writeFile("vylisp_vlx_APP/precious", "somebody else's");
  writeFile("app.vlx", vlxFile({{kText, "t", "text"}, {kSource, "s", "(princ \"hello\")"}}));
  const Run run = vylisp({"app.vlx", "-e", "(progn (princ (vl-get-resource \"t\")) (princ))"});
  EXPECT_THAT(run.output, testing::MatchesRegex("hello\n.*/vylisp-.{6}/vylisp_vlx_APP/t.txt\n"));
  EXPECT_THAT(QDir().entryList({"vylisp-*"}), IsEmpty());
  EXPECT_EQ(readFile("vylisp_vlx_APP/precious"), "somebody else's");

  eval("(load \"app.vlx\")");
  const QFileInfo root(QDir().entryList({"vylisp-*"}).value(0));
  EXPECT_EQ(int(root.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther)), 0);
}

TEST_F(Vlx, AFailingMemberLeavesTheOthersLoaded) {
  writeFile("app.vlx", vlxFile({{kSource, "a", "(car 1 2)"},
                                {kCompiled, "b", "no module"},
                                {kSource, "c", "(defun late () 1)"}}));
  EXPECT_THAT(failure("(load \"app.vlx\")"), testing::StartsWith("Error: "));
  EXPECT_EQ(eval("(vl-list-exported-functions \"app\")"), "(\"LATE\")");
}

TEST_F(Vlx, AUserBreakLeavesTheRestUnloaded) {
  const Member spinning[] = {{kSource, "a", "(while t)"}, {kCompiled, "a", assemble("a: goto a")}};
  for (const Member& member : spinning) {
    writeFile("app.vlx", vlxFile({member, {kSource, "b", "(setq ran t)"}}));
    terminal.breakAfterPolls = 2;
    EXPECT_EQ(failure("(load \"app.vlx\")"), "User break.");
    EXPECT_EQ(eval("(list ran (vl-unload-vlx \"app\"))"), "(nil T)");
  }
}

TEST_F(Vlx, RefusedBeforeAnythingRuns) {
  const Member first{kSource, "first", "(setq ran t)"};
  const auto expectRefusal = [&](const std::string& bytes) {
    writeFile("app.vlx", bytes);
    EXPECT_EQ(failure("(load \"app.vlx\")"), "Error: Loading program. \"app.vlx\"") << bytes;
    EXPECT_EQ(eval("(list ran (vl-vlx-loaded-p \"app\"))"), "(nil nil)");
    EXPECT_THAT(extracted(), IsEmpty());
  };
  for (const std::string& name : {"../../up"s, "/root"s, "..\\up"s, "C:x"s, "a\0b"s}) {
    expectRefusal(vlxFile({first, {kText, name, "text"}}));
  }
  expectRefusal(vlxFile({}));
  expectRefusal(vlxFile({first, first}).substr(0, 56));
  // Each member costs a file and more memory than its bytes in the container.
  std::vector<Member> many(kMostVlxMembers + 1, {kText, "t", ""});
  many.front() = first;
  expectRefusal(vlxFile(many));
  host->settings().loadPolicy = [](const CVyString& path) { return !path.ends_with(u".vlx"); };
  expectRefusal(vlxFile({first}));
}

}  // namespace
