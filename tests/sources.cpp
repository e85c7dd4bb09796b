// Source files: their encodings, their damage, and the protected format.

#include <bit>

#include "tests/support/engine_test.h"

using namespace std::string_literals;
using testing::EndsWith;
using testing::HasSubstr;

namespace {

using Sources = EngineTest;

/// Writes a protected source as docs/protected-sources.md describes it.
std::string protect(std::string source, bool pwEdition = false, std::uint16_t version = 1) {
  std::string out = pwEdition ? "VyLISP protected source PW\r\n" : "VyLISP protected source ST\n";
  const auto put = [&](std::uint16_t word) { out += {char(word), char(word >> 8)}; };
  // These words make the seed 3, so that even a short source has filler bytes.
  const std::uint16_t w[15] = {0x1A1A, std::uint16_t(0x1A1A ^ version), 7, 14, 0, 9, 9, 0, 3};
  const std::uint16_t seed = 3, start = seed + (pwEdition ? 43 : 17),
                      threshold = pwEdition ? 12 : 8;
  std::ranges::for_each(w, put);

  std::uint16_t key = 0, reload = start, countdown = start;
  // Words 2 to 8 give 12, 20, 7, 17, 18, 10 and 14, and XOR over them makes the first key 24.
  for (int i = 2; i <= 8; ++i) key ^= w[i] + i + seed;
  // Text is taken two bytes at a time, low byte first, so an odd length needs one more character,
  // and a space doesn't alter the program.
  if (source.size() % 2) source += ' ';
  for (std::size_t i = 0; i < source.size(); i += 2) {
    std::uint16_t kept = (std::uint8_t(source[i]) | std::uint8_t(source[i + 1]) << 8) ^ key;
    put(kept);
    // After a set number of words comes a filler byte, which is no part of the text. For ST the
    // gaps are 20, 19 and so on down to 8 words, then 20 again; for PW they run from 46 to 12. The
    // new gap also enters the next key, so a reader that miscounts loses the text from there on.
    if (--countdown == 0) {
      out += '\x1A';
      countdown = reload = reload <= threshold ? start : reload - 1;
      kept ^= reload;
    }
    kept = std::rotl(kept, 1);
    // The key is built from the word as stored, so a reader can follow it without knowing the text
    // in advance.
    key = kept ^ (2 * (kept & 255));
  }
  return out;
}

TEST_F(Sources, LoadOrGiveTheirMessage) {
  // Strings with a zero byte inside carry the s suffix, because a plain literal would end at the
  // first zero. The second case has UTF-8 on one line and single-byte text on the next, so one
  // encoding for the whole file won't do. The ST header takes 27 + 30 = 57 bytes: a cut at 40
  // falls inside it, and one at 70 leaves six and a half words of program.
  const std::pair<std::string, std::string> cases[] = {
      {"\xEF\xBB\xBF(list \"\xC3\xA4\")", "(\"ä\")"},
      {"(list \"\xC3\xA4\"\r\n\"\xE4\x80\" \"a\r\nb\")\r\n", "(\"ä\" \"ä€\" \"a\\nb\")"},
      {"(list 1)\x1A(list 2)\n(list 3)", "(1)"},
      {"(list 1)\n\0\0\0"s, "(1)"},
      {"; only\n;| comments", "nil"},
      {"", "nil"},
      {"\0\x01\x02(list 1)"s, "Read Error."},
      {"\x89PNG\r\n", "Opening parenthesis missing."},
      {"(list 1))", "Opening parenthesis missing."},
      {"(list \"open", "Error: Incomplete LISP expression."},
      {"(list" + std::string(70'000, ' ') + ")", "Error: Input line too long."},
      {"AutoCAD PROTECTED LISP file\r\n", "Error: Protected AutoCAD lisp file."},
      {protect("(list 1)", false, 50), "Not supported version."},
      {protect("(list 1)", true), "Opening parenthesis missing."},
      {protect("").substr(0, 40), "Read Error."},
      {protect(""), "nil"},
      {protect("(list 1)\0(list 2)"s), "Read Error."},
      {protect("(list 1)\0\0"s), "(1)"},
      {protect("(list 1) (list 2 3 4)").substr(0, 70), "Error: Incomplete LISP expression."},
  };
  for (const auto& [bytes, expected] : cases) {
    writeFile("case.lsp", bytes);
    EXPECT_THAT(run("(load \"case\")"), EndsWith(expected)) << bytes.substr(0, 40);
  }
}

TEST_F(Sources, ProtectedOnesRunAndSilenceTheTrace) {
  for (const bool pwEdition : {false, true}) {
    // The setting must match the file: the cases above show a PW file failing without it.
    host->settings().pwEdition = pwEdition;
    // The two bytes at the end are one character, hence 3001. The source fills about 1,500 words,
    // more than a full round of filler gaps in either edition (182 words for ST, 1,015 for PW), so
    // the restart of the gaps is covered too.
    writeFile("secret.lsp", protect("; hidden\n(defun secret () (strlen \"" +
                                        std::string(3000, 'x') + "\xC3\xA4\"))\n(secret)",
                                    pwEdition));
    EXPECT_EQ(eval("(load \"secret\")"), "3001");
  }
  EXPECT_EQ(eval("(trace secret) (settrace 57) (secret)"), "3001");
  EXPECT_EQ(failure("(/ (secret) 0)"), "Error: Division by zero.");
}

TEST_F(Sources, CellsRememberWhereTheyWereRead) {
  writeFile("lib/app.lsp", "\n(defun f ()\n    (+ 1 2))");
  host->settings().moreSearchFolders = {folder() + "/lib"};
  EXPECT_THAT(eval("(load \"app\") (settrace 32) (f)"), HasSubstr("(app.lsp 3:6)> (+ 1 2)<<<"));
}

// Whatever stops a file halfway, what it defined before stays, and its device is closed.
TEST_F(Sources, AFailureHalfwayKeepsWhatCameBeforeAndClosesTheFile) {
  // Counts the process's open descriptors through /proc, so it needs Linux. The listing may count
  // itself, but does so each time, and only the difference matters.
  const auto openFiles = [] { return QDir("/proc/self/fd").count(); };
  const qsizetype before = openFiles();
  writeFile("inner.lsp", "(setq inner 1)\n(car 1)");
  const std::pair<std::string, std::string> cases[] = {
      {"(setq early 1)\n(/ 1 0)\n(setq late 1)", "Error: Division by zero."},
      {"(setq early 1)\n(list 1", "Error: Incomplete LISP expression."},
      {"(setq early 1)\n(load \"inner\")\n(setq late 1)", "Error: Invalid parameter."},
      {"(setq early 1)\n(while t)\n(setq late 1)", "User break."},
  };
  for (const auto& [source, message] : cases) {
    writeFile("case.lsp", source);
    eval("(setq early nil late nil)");
    // Only the endless loop needs a break; -1 leaves the other cases to fail by themselves.
    terminal.breakAfterPolls = source.find("while") == source.npos ? -1 : 3;
    EXPECT_THAT(failure("(load \"case\")"), EndsWith(message)) << source;
    EXPECT_EQ(eval("(list early late)"), "(1 nil)") << source;
    EXPECT_EQ(openFiles(), before) << source;
  }
  EXPECT_THAT(eval("(load \"inner\" 'none)"), EndsWith("NONE"));
  EXPECT_EQ(openFiles(), before);
  // inner was set before its file failed, and that value too must survive.
  EXPECT_EQ(eval("(list inner (+ 1 2))"), "(1 3)");
}

TEST_F(Sources, TheHostCanRefuseThem) {
  writeFile("a.lsp", "(setq ran t)");
  EXPECT_EQ(engine().LIEF_load_lisp(u"missing"), int(LispStatus::FileNotFound));
  // The load asks for "a", yet the policy sees the path that was found, with folder and extension.
  // A refusal has a code of its own, apart from that of a missing file.
  host->settings().loadPolicy = [](const CVyString& path) { return !path.ends_with(u"/a.lsp"); };
  EXPECT_EQ(engine().LIEF_load_lisp(u"a"), int(LispStatus::LoadFailed));
  EXPECT_EQ(failure("(load \"a\")"), "Error: Loading program. \"a\"");
  EXPECT_EQ(eval("!ran"), "nil");
  host->settings().loadPolicy = nullptr;
  EXPECT_EQ(engine().LIEF_load_lisp(u"a"), GXA_OK);
  EXPECT_EQ(eval("!ran"), "T");
}

TEST_F(Sources, ALongLineOfDataIsReadWhole) {
  writeFile("data.txt", "\xEF\xBB\xBF\xC3\xA4" + std::string(200'000, 'x') + "\r\n\xC3\xA4");
  // The mark at the start isn't counted: one ä and 200,000 x make 200001. The last line has no
  // line break and must still be returned.
  EXPECT_EQ(eval("(setq f (open \"data.txt\" \"r\")) (list (strlen (read-line f)) (read-line f))"),
            "(200001 \"ä\")");
}

TEST_F(Sources, ANewFileMakesTheDocumentsFolderFirst) {
  writeFile(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
  // Opening for reading must not create the folder; only "w" and "a" may. A missing subfolder such
  // as no/ is not made even then.
  EXPECT_EQ(eval("(open \"a.txt\" \"r\")"), "nil");
  EXPECT_FALSE(QFileInfo::exists("Papers"));
  EXPECT_EQ(eval("(close (open \"a.txt\" \"w\")) (close (open \"b.txt\" \"a\"))"), "nil");
  EXPECT_TRUE(QFileInfo::exists("Papers/a.txt") && QFileInfo::exists("Papers/b.txt"));
  EXPECT_EQ(eval("(open \"no/c.txt\" \"w\")"), "nil");
}

}  // namespace
