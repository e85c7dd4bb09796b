// Runs each file of lisp/ as a test: its entries are typed at the prompt one after the other.
//
//   (reverse '(1 2 3))   ; => (3 2 1)                  succeeds, and prints this
//   (car 1)              ; fails: Error: Invalid parameter.
//   (setq a 1)                                         succeeds, whatever it prints
//   ; input: 1,2                                       a line for the next entry to read
//
// An entry goes on over the indented lines that follow it, and its comment may stand on the last of
// them. In what is expected, "¶" is a line end and "…" any text. Blanks around lines do not count.

#include <QRegularExpression>

#include "tests/support/engine_test.h"

namespace {

bool matches(const QString& output, const QString& expected) {
  QStringList literals;
  for (const QString& literal : expected.split("…")) {
    literals << QRegularExpression::escape(literal);
  }
  return QRegularExpression(QRegularExpression::anchoredPattern(literals.join(".*")))
      .match(output)
      .hasMatch();
}

class Script : public EngineTest {
 public:
  explicit Script(QString path) : path_(std::move(path)) {}

  void TestBody() override {
    const QStringList lines = QString::fromStdString(readFile(path_)).split('\n');
    for (int next = 0; next < lines.size();) {
      const int lineNumber = next + 1;
      QString entry = lines[next++];
      if (entry.startsWith("; input:")) terminal.input.push_back(entry.mid(9).toStdString());
      if (entry.isEmpty() || entry.startsWith(';')) continue;
      while (next < lines.size() && lines[next].startsWith(' ')) entry += '\n' + lines[next++];
      check(entry, lineNumber);
    }
    EXPECT_THAT(terminal.input, testing::IsEmpty()) << "input was left unread";
  }

 private:
  void check(const QString& entry, int lineNumber) {
    static const QRegularExpression annotation(R"(\s+; (=>|fails:) ?(.*)$)"), lineEnd(R"( *\n *)");
    const QRegularExpressionMatch note = annotation.match(entry);
    const std::string line =
        (note.hasMatch() ? entry.left(note.capturedStart()) : entry).toStdString();
    const QString output = QString::fromStdString(run(line)).replace(lineEnd, "¶");
    if (succeeded == (note.captured(1) != "fails:") &&
        (!note.hasMatch() || matches(output, note.captured(2)))) {
      return;
    }
    ADD_FAILURE_AT(qPrintable(path_), lineNumber)
        << entry.toStdString() << "\n  but " << (succeeded ? "=> " : "fails: ")
        << output.toStdString();
  }

  QString path_;
};

[[maybe_unused]] const bool registered = [] {
  for (const QFileInfo& file : QDir(SOURCE_FOLDER "/tests/lisp").entryInfoList({"*.lsp"})) {
    testing::RegisterTest("Lisp", qPrintable(file.baseName()), nullptr, nullptr, __FILE__, __LINE__,
                          [path = file.filePath()]() -> EngineTest* { return new Script(path); });
  }
  return true;
}();

}  // namespace
