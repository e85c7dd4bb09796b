// The thin operations through which the engine uses the host's command line and commands.

#include <array>
#include <charconv>
#include <cmath>

#include "debugger/debugger.h"
#include "engine/engine.h"
#include "host/services.h"

namespace {

constexpr int kCallsBetweenPolls = 20'000;

LispStatus commandStatus(int hostAnswer) {
  return hostAnswer > 0 ? LispStatus::CommandRefused : LispStatus::Ok;
}

/// A real for a host that has no drawing whose units could format it: short, and with a point or
/// an exponent like every other real.
CVyString plainReal(double value) {
  std::array<char, 32> digits{};  // enough for 15 digits, a sign, a point and an exponent
  std::string text(
      digits.data(),
      std::to_chars(digits.begin(), digits.end(), value, std::chars_format::general, 15).ptr);
  if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += ".0";
  return CVyString::fromUtf8(text);
}

}  // namespace

LispStatus CVyLISPImpl::askForUserBreak() {
  breakCountdown_ = kCallsBetweenPolls;
  return checkUserBreak();
}

LispStatus CVyLISPImpl::LIEF_VTIO_Write(WideView text) {
  VY_TRY(askForUserBreak());
  if (text.empty() || consumedByConsoleHook(text)) return LispStatus::Ok;
  GetVySystemServices()->PrintMessage(CVyString(text).EncodeHTML(), api(*this).GetDocument());
  return LispStatus::Ok;
}

std::optional<CVyString> CVyLISPImpl::LIEF_VTIO_GetString(WideView prompt) {
  CVyString line;
  const HostCode code = api(*this).GetCommandLine()->Read(CVyString(prompt).EncodeHTML(), line);
  if (code == HostCode::Ok || (code == HostCode::Keyword && line.empty())) return line;
  return std::nullopt;
}

std::optional<char16_t> CVyLISPImpl::LIEF_VTIO_GetChar() {
  const std::optional<CVyString> line = LIEF_VTIO_GetString({});
  if (!line) return std::nullopt;
  return (*line)[0] & 0xFF;
}

CVyString CVyLISPImpl::LIEF_VTU_RealToStr(double value) {
  using Formatter = CVyUnitsFormatter;
  const bool tiny = value != 0 && std::abs(value) < 0.001;
  const bool whole = std::abs(value - std::round(value)) <= 1e-10;
  CVyDatabase* database = api(*this).GetDatabase();
  if (!database) return plainReal(value);
  CVyString text;
  database->GetUnitsFormatter()->FormatReal(
      value, tiny ? Formatter::Notation::Scientific : Formatter::Notation::Decimal, whole ? 1 : 8,
      whole ? Formatter::KeepZeros : Formatter::DropTrailingZeros, text);
  return text;
}

LispStatus CVyLISPImpl::LIEF_VTCMD_RegisterCmd(WideView name, CommandOrigin origin) {
  return commandStatus(kernel_->RegisterCommand(name, origin));
}

LispStatus CVyLISPImpl::LIEF_VTCMD_UnregCmd(WideView name) {
  return commandStatus(kernel_->UnregisterCommand(name));
}
