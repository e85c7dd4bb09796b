// Characters and lines: for the reader from its environment, for programs from files and the user.

#include <QStringDecoder>

#include "debugger/debugger.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/protected_source.h"
#include "engine/text_conversion.h"
#include "platform/os/code_page.h"

namespace {

CVyLispIODevice* deviceOf(const tagnode* file) { return file->car->as.file.device; }

std::string_view viewOf(const QByteArray& bytes) {
  return {bytes.constData(), std::size_t(bytes.size())};
}

/// A source is UTF-8 if it says so or could be, and in the code page otherwise.
CVyString DecodeSourceBytes(const QByteArray& bytes, const CVyLispIODevice& device) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);  // drops the mark
  const QString text = utf8(bytes);
  if (device.hasUtf8Bom() || !utf8.hasError()) return text;
  return CodePageToWide(viewOf(bytes), false);
}

LispStatus readLine(CVyLispIODevice* device, std::size_t most, QByteArray& bytes) {
  if (!device) return LispStatus::LoadFailed;
  bytes = device->readLine(qint64(most) + 1);
  if (device->error() != QFile::NoError) return LispStatus::DeviceError;
  if (bytes.isEmpty()) return LispStatus::EndOfInput;
  return std::size_t(bytes.size()) > most ? LispStatus::LineTooLong : LispStatus::Ok;
}

/// Zeros may pad the end of a source. Anywhere else they would hide the text behind them.
LispStatus dropPadding(QByteArray& bytes) {
  if (const qsizetype zero = bytes.indexOf('\0'); zero >= 0) {
    if (bytes.count('\0') != bytes.size() - zero) return LispStatus::DeviceError;
    bytes.truncate(zero);
  }
  return LispStatus::Ok;
}

LispStatus readSourceLine(CVyLispIODevice* device, CVyString& line) {
  QByteArray bytes;
  VY_TRY(readLine(device, kLineCapacity, bytes));
  VY_TRY(dropPadding(bytes));
  line = DecodeSourceBytes(bytes, *device);
  return LispStatus::Ok;
}

}  // namespace

LispStatus CVyLISPImpl::askForLine(CVyString& line) {
  VY_TRY(LIIO_PutPrompt({}, CVyString(tr("Empty input buffer."))));
  std::optional<CVyString> typed =
      LIEF_VTIO_GetString(CVyString(QString("\n%1>").arg(iParseLevel)));
  line = typed ? std::move(*typed) : std::u16string{kEscape};
  return line.size() < kLineCapacity ? LispStatus::Ok : LispStatus::LineTooLong;
}

LispStatus CVyLISPImpl::LIIO_FillBufferW() {
  tagEnvironment& input = *environment_;
  CVyString line;
  switch (input.kind) {
    case tagEnvironment::Kind::Stored:
    case tagEnvironment::Kind::String: return LispStatus::EndOfInput;
    case tagEnvironment::Kind::Device: VY_TRY(readSourceLine(deviceOf(input.file), line)); break;
    case tagEnvironment::Kind::Console:
      VY_TRY(askForLine(line));
      line += u'\n';
      break;
  }
  input.line = std::move(line);
  input.position = 0;
  return LispStatus::Ok;
}

// The whole body becomes the current line, and the device is then at its end.
LispStatus CVyLISPImpl::readProtectedBody() {
  CVyLispIODevice& device = *deviceOf(environment_->file);
  QByteArray plain;
  VY_TRY(descramble(device.read(device.size() - device.pos()), plain));
  protectedSourceRead_ = true;
  if (device.error() != QFile::NoError) return LispStatus::DeviceError;
  VY_TRY(dropPadding(plain));
  environment_->line = DecodeSourceBytes(plain, device);
  environment_->position = 0;
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LIIO_chareinW(char16_t* character, ReadMode mode) {
  tagEnvironment& input = *environment_;
  *character = 0;
  while (input.position == input.line.size()) {
    if (mode == ReadMode::Peek) return LispStatus::Ok;
    VY_TRY(LIIO_FillBufferW());
  }
  const char16_t current = input.line[input.position];
  if (mode == ReadMode::Take) ++input.position;
  if (current == kCtrlC || current == kEscape) return LispStatus::UserBreak;
  *character = current == kCtrlZ ? 0 : current;
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LIIO_GetCharW(char16_t* character, const tagnode* file) {
  *character = 0;
  if (!file) {
    const std::optional<char16_t> typed = LIEF_VTIO_GetChar();
    *character = typed.value_or(0);
    return typed ? LispStatus::Ok : LispStatus::UserBreak;
  }
  CVyLispIODevice* device = deviceOf(file);
  if (!device) return LispStatus::Ok;

  const QByteArray byte = device->read(1);
  if (byte == "\r" || byte == "\n") {
    const QByteArray next = device->read(1);
    const bool completesLineEnd = next == (byte == "\r" ? "\n" : "\r");
    if (!next.isEmpty() && !completesLineEnd) device->seek(device->pos() - 1);
    *character = u'\n';
  } else if (!byte.isEmpty()) {
    *character = fromCodePage(byte[0]);
  }
  if (device->error() != QFile::NoError) return LispStatus::DeviceError;
  return byte.isEmpty() ? LispStatus::EndOfInput : LispStatus::Ok;
}

LispStatus CVyLISPImpl::LIIO_GetSingleLineW(const tagnode* file, CVyString& line) {
  if (!file) return askForLine(line);
  QByteArray bytes;
  VY_TRY(readLine(deviceOf(file), kMaxTextLength, bytes));
  if (bytes.endsWith('\n')) bytes.chop(1);
  if (bytes.endsWith('\r')) bytes.chop(1);
  line = deviceOf(file)->hasUtf8Bom() ? DecodeSourceBytes(bytes, *deviceOf(file))
                                      : CodePageToWide(viewOf(bytes), false);
  return LispStatus::Ok;
}

int CVyLISPImpl::RegisterLispFilename(const std::string& name) {
  auto known = std::ranges::find(sourceFiles_, name);
  if (known == sourceFiles_.end()) known = sourceFiles_.insert(known, name);
  const int id = int(known - sourceFiles_.begin());
  GetDAPDebugger().RegisterFile(id, name);
  return id;
}

std::string CVyLISPImpl::GetLispFilename(int id) const {
  return id >= 0 && id < std::ssize(sourceFiles_) ? sourceFiles_[id] : std::string();
}

int CVyLISPImpl::currentSourceId() const {
  const tagEnvironment* input = environment_;
  while (input && !input->file) input = input->previous;
  return input ? input->file->car->as.file.sourceId : -1;
}
