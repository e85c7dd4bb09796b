// The FAS file: comment lines, a signature line, and two segments of the form
//
//   <code length> <table size> <delimiter><code>[<key length><key>]<delimiter>
//
// The two numbers are decimal text. The second segment holds the top-level code.

#include "compiled/fas_loader.h"

#include "compiled/compiled_file.h"
#include "compiled/fas_vm.h"

namespace {

// Each reading function takes what it reads off the front of `rest`.
using Bytes = std::string_view;

constexpr Bytes kSignatures[] = {"FAS5-FILE", "FAS4-FILE", "FAS3-FILE", "FAS2-FILE", "FAS-FILE"};
constexpr Bytes kSignatureCharacters =
    "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
constexpr Bytes kBlanks = " \t\r\n\x1A", kLineEnds = "\r\n";
constexpr std::size_t kLongestKey = 127;
constexpr int kLargestTable = 1 << 16;  // an index is 16 bits wide

Bytes take(Bytes& rest, std::size_t most) {
  const Bytes taken = rest.substr(0, most);
  rest.remove_prefix(taken.size());
  return taken;
}

Bytes takeRun(Bytes& rest, Bytes set) { return take(rest, rest.find_first_not_of(set)); }
void SkipBlanks(Bytes& rest) { takeRun(rest, kBlanks); }
void skipLine(Bytes& rest) { take(rest, rest.find_first_of(kLineEnds)); }

/// Skips blanks and comment lines; `spacing` is what may follow a comment.
void skipLeadingMatter(Bytes& rest, Bytes spacing) {
  for (SkipBlanks(rest); rest.starts_with(';'); takeRun(rest, spacing)) skipLine(rest);
}

/// No digits read as 0, and too many as the largest number.
std::int32_t ReadNumber(Bytes& rest) {
  SkipBlanks(rest);
  const bool negative = rest.starts_with('-');
  if (negative) rest.remove_prefix(1);
  std::int64_t value = 0;
  for (const char digit : takeRun(rest, "0123456789")) {
    value = std::min<std::int64_t>(value * 10 + (digit - '0'), INT32_MAX);
  }
  return std::int32_t(negative ? -value : value);
}

LispStatus ParseHeader(Bytes& rest) {
  skipLeadingMatter(rest, kBlanks);
  const Bytes signature = takeRun(rest, kSignatureCharacters);
  skipLine(rest);
  return std::ranges::count(kSignatures, signature) ? LispStatus::Ok : LispStatus::LoadFailed;
}

/// Each byte was mixed with two neighbouring bytes of the key, which goes round.
bool DescrambleSegment(std::string& code, Bytes key) {
  if (key.empty()) return false;
  if (key[0] == 0) return true;
  for (std::size_t i = 0; i < code.size(); ++i) {
    code[i] ^= key[i % key.size()] ^ key[(i + 1) % key.size()];
  }
  return true;
}

LispStatus ReadSegment(Bytes& rest, std::string& code) {
  const std::int32_t length = ReadNumber(rest);
  // A table grows as the code fills it, so its size needs only to make sense.
  const std::int32_t tableSize = ReadNumber(rest);
  if (length < 0 || tableSize < 0 || tableSize > kLargestTable) return LispStatus::LoadFailed;
  SkipBlanks(rest);
  const Bytes delimiter = take(rest, 1);
  code = take(rest, length);

  const Bytes trailer = take(rest, 1);
  if (trailer.empty()) return LispStatus::LoadFailed;
  if (trailer == delimiter) return LispStatus::Ok;
  const std::size_t keyLength = std::uint8_t(trailer[0]);
  const Bytes key = take(rest, keyLength);
  const bool sound =
      keyLength <= kLongestKey && take(rest, 1) == delimiter && DescrambleSegment(code, key);
  return sound ? LispStatus::Ok : LispStatus::LoadFailed;
}

LispStatus readModule(const CVyString& path, std::string& mainCode, std::string& secondCode) {
  QByteArray bytes;
  VY_TRY(readCompiledFile(path.qt(), bytes));
  Bytes rest(bytes.constData(), bytes.size());
  VY_TRY(ParseHeader(rest));
  VY_TRY(ReadSegment(rest, secondCode));
  return ReadSegment(rest, mainCode);
}

}  // namespace

LispStatus CVyFasLoader::LoadFile(const CVyString& path, tagnode** result) {
  if (!engine_.isLoadAllowed(path)) return LispStatus::LoadFailed;
  std::string mainCode, secondCode;
  VY_TRY(readModule(path, mainCode, secondCode));
  // The engine keeps the machine however the run ends: the functions made so far point into it.
  return engine_.fasMachines
      .emplace_back(std::make_unique<CVyFasVM>(engine_, std::move(mainCode), std::move(secondCode)))
      ->RunTopLevel(result);
}

bool IsFasData(std::string_view bytes) {
  skipLeadingMatter(bytes, kLineEnds);
  return std::ranges::any_of(kSignatures,
                             [bytes](Bytes signature) { return bytes.starts_with(signature); });
}
