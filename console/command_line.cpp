#include "console/command_line.h"

namespace {

bool runCommand(ConsoleDocument& document, const CVyString& name) {
  if (document.hasLispCommand(name)) return document.evaluate(u"(C:" + name + u")");
  document.host().terminal().write(u"Unknown command \"" + name + u"\".");
  return false;
}

}  // namespace

bool runLine(ConsoleHost& host, const CVyString& line) {
  const QString typed = line.qt().trimmed();
  if (typed.isEmpty() || typed.startsWith(';')) return true;
  ConsoleDocument& document = *host.activeDocument();
  const bool isLisp = typed.startsWith('(') || typed.startsWith('!');
  const bool succeeded = isLisp ? document.evaluate(line) : runCommand(document, typed.toUpper());
  host.terminal().endLine();
  return succeeded;
}

void runPrompt(ConsoleHost& host) {
  Terminal& terminal = host.terminal();
  while (!terminal.atEnd()) {
    host.runTasks();
    const WideView prompt = terminal.isInteractive() ? u"Command: " : u"";
    if (const auto line = terminal.ask(prompt, Terminal::Wait::UntilWoken)) runLine(host, *line);
  }
}
