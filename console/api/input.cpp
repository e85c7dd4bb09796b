#include "console/api/input.h"

#include "console/host.h"

HostCode ConsoleInput::Read(const CVyString& prompt, CVyString& line) {
  document_.GetCommandContext()->beginInput(InputRequest::String);
  Terminal& terminal = document_.host().terminal();
  std::optional<CVyString> typed =
      terminal.ask(terminal.isInteractive() ? prompt.DecodeHTML() : u"");
  if (!typed) return HostCode::Cancelled;
  line = std::move(*typed);
  return HostCode::Ok;
}

HostCode ConsoleInput::GetInput(CVyString& keyword) {
  keyword = keyword_;
  return keyword.empty() ? HostCode::NoResult : HostCode::Ok;
}
