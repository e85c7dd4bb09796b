#include "console/command_line.h"

namespace {

bool isLisp(const CVyString& line) {
  const QString typed = line.qt().trimmed();
  return typed.startsWith('(') || typed.startsWith('!');
}

/// A blank ends a word as Enter does, so one at the end of a line is an empty answer.
CommandProcessor::Tokens words(CVyString line) {
  CommandProcessor::Tokens tokens;
  for (const QString& word : line.trimLeft(u" \t").qt().split(' ')) {
    tokens.emplace_back(CVyString(word));
  }
  return tokens;
}

bool takeLine(ConsoleDocument& document, const CVyString& line) {
  if (line.qt().trimmed().startsWith(';')) return true;
  const HostCode code = isLisp(line)
                            ? document.runLisp(line)
                            : document.commands().run(words(line), CommandProcessor::Source::User);
  document.host().terminal().endLine();
  return code == HostCode::Ok;
}

/// Reads the next line. Where it is the answer to a command, a break cancels that.
std::optional<CVyString> readLine(ConsoleDocument& document) {
  Terminal& terminal = document.host().terminal();
  CommandProcessor& commands = document.commands();
  const bool isAnswer = commands.isWaiting();
  const CVyString prompt = isAnswer ? commands.prompt() : u"Command: ";
  std::optional<CVyString> line =
      terminal.ask(terminal.isInteractive() ? prompt : u"",
                   isAnswer ? Terminal::Wait::ForLine : Terminal::Wait::UntilWoken);
  if (!line && isAnswer) {
    terminal.writeLine(u"*Cancel*");
    commands.cancel();
  }
  return line;
}

bool runWithAnswers(ConsoleDocument& document, const CVyString& line) {
  const DocumentHold hold(document);
  if (!takeLine(document, line)) return false;
  // A program may leave a command waiting for its next call.
  if (isLisp(line)) return true;
  while (document.commands().isWaiting()) {
    const std::optional<CVyString> answer = readLine(document);
    if (!answer || !takeLine(document, *answer)) return false;
  }
  return true;
}

}  // namespace

bool runLine(ConsoleHost& host, const CVyString& line) {
  const bool succeeded = runWithAnswers(*host.activeDocument(), line);
  return host.endRequest() && succeeded;
}

bool runFile(ConsoleHost& host, const CVyString& path) {
  const bool succeeded = host.activeDocument()->load(path);
  return host.endRequest() && succeeded;
}

void runPrompt(ConsoleHost& host) {
  while (!host.terminal().atEnd()) {
    host.runTasks();
    host.endRequest();
    if (host.isQuitting()) return;
    if (const auto line = readLine(*host.activeDocument())) runLine(host, *line);
  }
}
