#include "tests/support/fas_assembler.h"

#include <QMap>
#include <QStringList>
#include <stdexcept>

namespace {

// Operands: a number of 1, 2 or 4 bytes; n, a name's place in the table; j and J, a label's
// distance in 2 and 4 bytes; A, its address; t, a text; s, one counted text; y, one name and an
// empty one.
struct Form {
  int opcode;
  const char *mnemonic, *operands;
};

// clang-format off
constexpr Form kForms[] = {
    {1, "nil", ""}, {2, "t", ""}, {3, "get", "n"}, {4, "", "11"}, {5, "local", "1"},
    {6, "set", "n"}, {7, "drop", "11"}, {8, "store", "1"}, {9, "param", "n"}, {10, "result", ""},
    {11, "dup", ""}, {12, "quote", "n"}, {13, "unless", "j"}, {14, "or", "j"}, {15, "goto", "j"},
    {16, "", "11"}, {20, "enter", "1111"}, {21, "", "1111"}, {22, "ret", ""}, {23, "", "2"},
    {24, "take", "2"}, {25, "", "2"}, {26, "define", "n"}, {27, "global", "n"}, {28, "stop", ""},
    {30, "", "1"}, {31, "", "1"}, {33, "", "2"}, {35, "not", ""}, {36, "atom", ""},
    {37, "symbolp", "1"}, {38, "-", ""}, {40, "car", ""}, {41, "cdr", ""}, {42, "cons", ""},
    {44, "cadr", "1"}, {45, "", "1"}, {46, "", "1"}, {47, "try", "1n"}, {50, "int", "1"},
    {51, "long", "4"}, {52, "", "11"}, {53, "call", "1n1"}, {55, "list", "2"}, {57, "", "2"},
    {58, "function", ""}, {59, "real", "t"}, {60, "", "j"}, {61, "", "j"}, {64, "", "24"},
    {67, "fill", "22"}, {69, "", "14"}, {70, "+", ""}, {72, "*", ""}, {73, "/", ""},
    {74, "rem", ""}, {75, "<=", ""}, {76, ">=", ""}, {77, "<", ""}, {78, ">", ""}, {79, "1+", ""},
    {80, "1-", ""}, {81, "", "1n11"}, {85, "str", "s"}, {86, "sym", "y"}, {87, "", "J"},
    {90, "", "14"}, {91, "", "y"}, {92, "", "2"}, {93, "", "2"}, {94, "", "2"}, {95, "", "1A"},
    {96, "", "1A"}, {97, "", "1A"}, {100, "", "1"}, {103, "", "J"}, {104, "", "J"},
    {105, "if", "J"}, {106, "and", "J"}};
// clang-format on

std::string bytesOf(std::int64_t value, int width) {
  std::string bytes;
  for (int i = 0; i < width; ++i) bytes += char(value >> 8 * i);
  return bytes;
}

Form formOf(const QString& word) {
  const int opcode = word.startsWith('#') ? word.mid(1).toInt() : -1;
  for (const Form& form : kForms) {
    if (form.opcode == opcode || word == form.mnemonic) return form;
  }
  if (opcode < 0) throw std::invalid_argument("no instruction " + word.toStdString());
  return {opcode, "", ""};
}

class Assembler {
 public:
  std::string module(const QString& text) {
    // Each pass settles more: the names, then the labels, then the code.
    for (int pass = 0; pass < 3; ++pass) {
      main_ = second_ = {};
      for (const char* flag : {"nil", "t"}) {
        QString symbols;
        for (const QString& name : names_) symbols += " sym " + name;
        translate(symbols + QString(" %1 fill 0 %2").arg(flag).arg(names_.size()));
      }
      translate(text);
    }
    return fasFile(main_, second_);
  }

 private:
  void translate(const QString& text) {
    words_ = text.simplified().split(' ');
    while (!words_.isEmpty()) {
      const QString word = words_.takeFirst();
      if (word == "defun") {
        const QString name = words_.takeFirst();
        words_ =
            QString("t long %1 quote %2 function drop").arg(second_.size()).arg(name).split(' ') +
            words_;
      } else if (word == "{" || word == "}") {
        code_ = word == "{" ? &second_ : &main_;
      } else if (word.endsWith(':')) {
        labels_[word.chopped(1)] = int(code_->size());
      } else if (!word.isEmpty()) {
        const Form form = formOf(word);
        *code_ += char(form.opcode);
        for (const char* kind = form.operands; *kind; ++kind) *code_ += operand(*kind);
      }
    }
  }

  std::string operand(char kind) {
    // Numbers at the end of an instruction may be left out.
    bool isNumber = false;
    const int number = words_.value(0).toInt(&isNumber);
    if (std::isdigit(kind) && !isNumber) return bytesOf(0, kind - '0');

    const QString word = words_.takeFirst();
    const std::string text = word.toLatin1().toStdString();
    const auto distance = [&](int width) {
      return bytesOf(isNumber ? number : labels_.value(word) - int(code_->size()) - width, width);
    };
    switch (kind) {
      case 'n':
        if (!isNumber && !names_.contains(word)) names_ << word;
        return bytesOf(isNumber ? number : names_.indexOf(word), 2);
      case 'j': return distance(2);
      case 'J': return distance(4);
      case 'A': return bytesOf(labels_.value(word), 4);
      case 't': return text + '\0';
      case 's': return bytesOf(1, 2) + bytesOf(std::ssize(text), 2) + text;
      case 'y': return text + bytesOf(0, 2);
      default: return bytesOf(number, kind - '0');
    }
  }

  std::string main_, second_, *code_ = &main_;
  QStringList words_, names_;
  QMap<QString, int> labels_;
};

std::string segment(std::string code, const std::string& key) {
  if (!key.empty()) {
    char previous = key[0];
    std::size_t next = 1;
    for (char& byte : code) {
      if (next >= key.size()) next = 0;
      byte ^= key[next] ^ std::exchange(previous, key[next]);
      ++next;
    }
  }
  const std::string trailer = key.empty() ? "" : char(key.size()) + key;
  return std::to_string(code.size()) + " 256 $" + code + trailer + "$\r\n";
}

}  // namespace

std::string assemble(const QString& text) { return Assembler().module(text); }

std::string fasFile(const std::string& mainCode, const std::string& secondCode,
                    const std::string& key) {
  return "FAS4-FILE\r\n" + segment(secondCode, key) + segment(mainCode, key);
}

std::string vlxFile(const std::vector<Member>& members) {
  std::string blocks;
  for (const auto& [type, name, data] : members) {
    blocks += bytesOf(7 + std::ssize(name + data), 4) + bytesOf(type, 2) + char(name.size());
    blocks += name + data;
    blocks.resize((blocks.size() + 3) / 4 * 4);
  }
  blocks += bytesOf(0, 4);
  return "VRTLIB-1" + bytesOf(std::ssize(blocks), 4) + blocks;
}
