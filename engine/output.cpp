// The way of printed text to a file or, through the output line, to the console.

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/text_conversion.h"

namespace {

constexpr std::size_t kOutputLineLength = 255;

}  // namespace

LispStatus CVyLISPImpl::LIIO_Write(WideView text, Flush flush) {
  while (!text.empty() || (flush == Flush::Now && !outputLine_.empty())) {
    const std::size_t fits = std::min(text.size(), kOutputLineLength - outputLine_.size());
    outputLine_ += text.substr(0, fits);
    text.remove_prefix(fits);
    if (flush == Flush::Later && outputLine_.size() < kOutputLineLength) break;

    CVyString line = std::exchange(outputLine_, {});
    // The two halves of a character go out together.
    if (!text.empty() && QChar::isHighSurrogate(line.back())) {
      outputLine_ += line.back();
      line.pop_back();
    }
    VY_TRY(LIEF_VTIO_Write(line));
  }
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LIIO_PutPrompt(WideView text, WideView prompt, Flush flush) {
  if (echoLevel() != 1) return LIIO_Write(text, echoLevel() == 0 ? flush : Flush::Now);

  // A transcript marks each change between what the engine is told and what it says.
  const auto write = [this](WideView piece, Transcript kind, WideView marker) {
    if (piece.empty()) return LispStatus::Ok;
    if (std::exchange(transcript_, kind) != kind) VY_TRY(LIIO_Write(marker, Flush::Later));
    return LIIO_Write(piece, Flush::Later);
  };
  VY_TRY(write(prompt, Transcript::Prompt, u">>>"));
  VY_TRY(write(text, Transcript::Output, u"<<<"));
  return LIIO_Write({}, flush);
}

LispStatus CVyLISPImpl::LIIO_PutPromptFile(const tagnode* file, WideView text, Flush flush) {
  if (!file) return LIIO_PutPrompt(text, {}, flush);
  if (file->type != Node_Type::FILE) return LispStatus::NoFileDescriptor;
  if (text.empty()) return LispStatus::Ok;
  CVyLispIODevice* device = file->car->as.file.device;
  if (!device) return LispStatus::CannotWrite;
  const std::string bytes = WideToCodePage(text);
  const bool written = device->write(bytes) == std::ssize(bytes);
  return written && device->error() == QFile::NoError ? LispStatus::Ok : LispStatus::DeviceError;
}
