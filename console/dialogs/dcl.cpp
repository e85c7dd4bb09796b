/*
 * Turns the text of a dialog description into finished tile trees, or into the first error with
 * its path and line. A parse starts from the built-in kinds, runs the standard tiles through the
 * parser, and then the caller's text, so that later text builds on the names already in one shared
 * table. Using a name copies the tree behind it, so a name must be defined before its use and no
 * references are left to resolve. Included files get parsers of their own that fill the same
 * table.
 */
#include "console/dialogs/dcl.h"

#include <QSet>
#include <QStringDecoder>

#include "host/api_dialogs.h"
#include "platform/os/code_page.h"

namespace {

// A few lines of prototypes that use each other can stand for any number of tiles.
constexpr int kMostTiles = 2'000;
// Bounds the chain of includes, the braces open at once, and the depth of a finished tree with its
// prototypes counted in.
constexpr int kDeepestNesting = 32;

// The tiles that every file may use. Text parts and the smallest spacers have no margins, so that a
// concatenation reads as one line and a paragraph as one block of text.
constexpr char16_t kStandardTiles[] =
    uR"(
  text_part : text { horizontal_margin = none; vertical_margin = none; }
  concatenation : row { horizontal_margin = none; vertical_margin = none; }
  paragraph : column { horizontal_margin = none; vertical_margin = none; }
  spacer_0 : spacer { width = 0; height = 0; horizontal_margin = none; vertical_margin = none; }
  spacer_1 : spacer { width = 1; height = 1; horizontal_margin = none; vertical_margin = none; }
  errtile : text { key = "error"; is_error_tile = true; }

  retirement_button : button { fixed_width = true; width = 8; alignment = centered; }
  default_button : retirement_button { is_default = true; }
  ok_button : default_button { key = "accept"; label = "OK"; }
  cancel_button : retirement_button { key = "cancel"; label = "Cancel"; is_cancel = true; }
  help_button : retirement_button { key = "help"; label = "&Help..."; is_help = true; }
  info_button : retirement_button { key = "info"; label = "&Info..."; }

  ok_only : row { spacer; ok_button; }
  ok_cancel : row { spacer; ok_button; cancel_button; }
  ok_cancel_help : row { spacer; ok_button; cancel_button; help_button; }
  ok_cancel_help_info : row { spacer; ok_button; cancel_button; help_button; info_button; }
  ok_cancel_help_errtile : column { ok_cancel_help; errtile; }
)";

// Each entry is a lone tile without attributes, so its count and depth are 1. A second value of
// true sets `groupsRadioButtons` on what is otherwise a plain row or column.
DclFile primitiveTiles() {
  using enum TileKind;
  return {{"dialog", {Dialog}},
          {"row", {Row}},
          {"column", {Column}},
          {"boxed_row", {BoxedRow}},
          {"boxed_column", {BoxedColumn}},
          {"radio_row", {Row, true}},
          {"radio_column", {Column, true}},
          {"boxed_radio_row", {BoxedRow, true}},
          {"boxed_radio_column", {BoxedColumn, true}},
          {"text", {Text}},
          {"button", {Button}},
          {"edit_box", {EditBox}},
          {"toggle", {Toggle}},
          {"radio_button", {RadioButton}},
          {"list_box", {ListBox}},
          {"popup_list", {PopupList}},
          {"slider", {Slider}},
          {"image", {Image}},
          {"image_button", {ImageButton}},
          {"spacer", {Spacer}}};
}

/// What a file and those that it includes build together.
struct Definitions {
  DclFile tiles = primitiveTiles();
  // Canonical paths, so that one file reached by two spellings or through a link counts once.
  QSet<QString> included;
};

/// Parses one text by recursive descent, and throws a `DclError` at the first fault.
class Parser {
 public:
  // The parser keeps only a view of `text`, so the caller's string must outlive it.
  Parser(Definitions& definitions, QStringView text, QString path, int includeDepth = 0)
      : definitions_(definitions), rest_(text), path_(std::move(path)), depth_(includeDepth) {}

  void parseFile() {
    for (skipBlanks(); !rest_.isEmpty(); skipBlanks()) {
      if (accept(u"@include")) {
        include(parseString());
      } else {
        const QString name = parseWord();
        expect(u":");
        // A name defined again replaces the old tile, but trees built earlier keep their copies: a
        // file that redefines `ok_button` does not change the standard `ok_cancel`.
        definitions_.tiles[name] = parseTile(1);
      }
      accept(u";");
    }
  }

 private:
  [[noreturn]] void fail(const QString& message) const { throw DclError{path_, line_, message}; }

  void include(const QString& name) {
    // A relative name counts from the directory of the including file, not from the working
    // directory.
    const QFileInfo file(QFileInfo(path_).dir(), name);
    if (definitions_.included.contains(file.canonicalFilePath())) return;
    if (depth_ == kDeepestNesting) fail("files are included too deeply");
    const std::optional<QString> text = readDcl(file.filePath());
    if (!text) fail("cannot read \"" + name + '"');
    // Noted before parsing, so that files that include each other come to an end: the inner
    // `@include` returns at once.
    definitions_.included.insert(file.canonicalFilePath());
    Parser(definitions_, *text, file.filePath(), depth_ + 1).parseFile();
  }

  DclTile prototype(const QString& name) const {
    const auto found = definitions_.tiles.constFind(name);
    if (found == definitions_.tiles.cend()) fail("unknown tile \"" + name + '"');
    return *found;
  }

  /// The name of a prototype, and between braces what the tile adds to it.
  DclTile parseTile(int depth) {
    // This stops the recursion on its way in, whereas `addChild` measures a child only once it has
    // been parsed.
    if (depth > kDeepestNesting) fail("tiles are nested too deeply");
    DclTile tile = prototype(parseWord());
    expect(u"{");
    while (!accept(u"}")) {
      if (accept(u":")) {
        addChild(tile, parseTile(depth + 1));
        accept(u";");
        continue;
      }
      // A name followed by `=` is an attribute, and any other is a child copied from that
      // prototype. Both need a semicolon; a child introduced by a colon may go without.
      const QString name = parseWord();
      if (accept(u"=")) {
        setAttribute(tile, name, parseValue());
      } else {
        addChild(tile, prototype(name));
      }
      expect(u";");
    }
    return tile;
  }

  void setAttribute(DclTile& tile, const QString& name, const QString& value) const {
    if (name == "key" && std::size_t(value.size()) > dlg_callback_packetW::kLongestKey) {
      fail("the key is too long");
    }
    tile.attributes[name] = value;
  }

  // Keeps `count` and `depth` current without walking the tree. For `ok_cancel_help_errtile`, the
  // row brings a count of 5 and a depth of 2, so the column goes from 1 and 1 to 6 and 3;
  // `errtile` then makes the count 7.
  void addChild(DclTile& parent, const DclTile& child) const {
    // Relies on the order of `TileKind`, where the kinds that hold others come first and end with
    // `BoxedColumn`.
    if (parent.kind > TileKind::BoxedColumn) fail("this tile cannot hold others");
    if (child.kind == TileKind::Dialog) fail("a dialog cannot stand inside a tile");
    parent.count += child.count;
    parent.depth = std::max(parent.depth, child.depth + 1);
    // If each prototype holds the one before it twice, the counts run 1, 3, 7 and so on to 1023,
    // and the next, 2047, fails here.
    if (parent.count > kMostTiles) fail("too many tiles");
    if (parent.depth > kDeepestNesting) fail("tiles are nested too deeply");
    parent.children.append(child);
  }

  // Tokens.

  QStringView take(qsizetype length) {
    // All consumed text passes through here, which keeps `line_` right.
    const QStringView taken = rest_.first(length);
    line_ += int(taken.count(u'\n'));
    rest_ = rest_.sliced(length);
    return taken;
  }

  QStringView takeWhile(auto belongs) {
    return take(std::ranges::find_if_not(rest_, belongs) - rest_.begin());
  }

  void skipBlanks() {
    while (true) {
      // Old editors end a file with Ctrl-Z.
      takeWhile([](QChar c) { return c.isSpace() || c == u'\x1A'; });
      if (rest_.startsWith(u"//")) {
        takeWhile([](QChar c) { return c != u'\n'; });
      } else if (rest_.startsWith(u"/*")) {
        const qsizetype end = rest_.indexOf(u"*/", 2);
        if (end < 0) fail("the comment has no end");
        take(end + 2);
      } else {
        return;
      }
    }
  }

  // Blanks are consumed even when the token does not follow; the token itself only when it does.
  bool accept(QStringView token) {
    skipBlanks();
    return rest_.startsWith(token) && !take(token.size()).isEmpty();
  }

  void expect(QStringView token) {
    const int lastLine = line_;  // a missing semicolon belongs to the line before the next token
    if (!accept(token)) throw DclError{path_, lastLine, '"' + token.toString() + "\" expected"};
  }

  /// A name or a number.
  QString parseWord(const char* what = "a name") {
    skipBlanks();
    const QStringView word =
        takeWhile([](QChar c) { return c.isLetterOrNumber() || QStringView(u"_+-.").contains(c); });
    if (word.isEmpty()) fail(QString(what) + " expected");
    return word.toString();
  }

  QString parseValue() {
    skipBlanks();
    return rest_.startsWith(u'"') ? parseString() : parseWord("a value");
  }

  QString parseString() {
    expect(u"\"");
    const int firstLine = line_;
    const auto next = [&] {
      // Reports the line where the string began, since a missing quote may swallow the rest of the
      // file.
      if (rest_.isEmpty()) throw DclError{path_, firstLine, "the string has no end"};
      return take(1).front();
    };
    QString text;
    for (QChar c = next(); c != u'"'; c = next()) {
      if (c == u'\\') {
        c = next();
        // An unknown escape keeps its backslash: `\n` becomes a line break, but `\d` stays two
        // characters.
        const qsizetype escape = QStringView(u"nrt\"\\").indexOf(c);
        text += escape < 0 ? '\\' + QString(c) : QChar(u"\n\r\t\"\\"[escape]);
      } else {
        text += c;
      }
    }
    return text;
  }

  Definitions& definitions_;
  QStringView rest_;
  QString path_;
  int depth_;
  int line_ = 1;
};

}  // namespace

std::variant<DclFile, DclError> parseDcl(const QString& text, const QString& path) {
  Definitions definitions;
  // The file counts as included from the start, so that including itself, even by way of others,
  // does nothing.
  if (const QFileInfo file(path); file.exists()) definitions.included << file.canonicalFilePath();
  try {
    Parser(definitions, kStandardTiles, {}).parseFile();
    Parser(definitions, text, path).parseFile();
  } catch (const DclError& error) {
    return error;
  }
  return definitions.tiles;
}

std::optional<QString> readDcl(const QString& path) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  // `readAll` returns what it got even after a failure, so only the file's error state tells a
  // partial read.
  if (file.error() != QFile::NoError) return std::nullopt;
  // Stateless, so that a sequence cut off at the end of the file counts as an error instead of
  // waiting for more bytes.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8(bytes);
  if (!utf8.hasError()) return text;
  QString decoded;
  for (const char byte : bytes) decoded += fromCodePage(byte);
  return decoded;
}
