/*
 * Runs a document's commands as chains of steps. run takes tokens one by one and gives each to
 * start, when no command is active, or to answer, which interprets it and calls the waiting step's
 * proceed. advance stores the step that comes back in step_, and end clears step_ and name_ and
 * tells the reactors how the command finished. While busy_ is set, run refuses tokens and cancel
 * does nothing, so a reactor cannot replace a step that is still running.
 */
#include "console/command_processor.h"

#include <QScopedValueRollback>

#include "console/host.h"

namespace {

/// What a program passes to let the user answer, and to cancel.
constexpr WideView kPause = u"\\", kCancel = u"^C";

// Both "_.line" and "line" give "LINE".
CVyString bareName(const CVyString& typed) { return upperCased(typed).trimLeft(u"_."); }

Token takeFirst(CommandProcessor::Tokens& tokens) {
  Token first = std::move(tokens.front());
  tokens.pop_front();
  return first;
}

bool is(const Token& token, WideView text) {
  return holds_alternative<CVyString>(token) && get<CVyString>(token) == text;
}

}  // namespace

HostCode CommandProcessor::run(Tokens tokens, Source source) {
  if (busy_) return document_.fail(HostError::Refused);
  const DocumentHold hold(document_);
  HostCode code = HostCode::Ok;
  // start and answer may take further tokens from the same queue. The first failure ends the loop,
  // and the tokens left over are dropped.
  while (code == HostCode::Ok && !tokens.empty()) {
    Token token = takeFirst(tokens);
    if (is(token, kCancel)) {
      // The code stays Ok, so "^C" followed by "LINE" clears a waiting command and then starts
      // LINE.
      cancel();
    } else if (isActive()) {
      code = answer(std::move(token), tokens, source);
    } else if (const auto* name = get_if<CVyString>(&token)) {
      if (!name->empty()) code = start(*name, tokens, source);
    } else {
      code = fail(u"Requires the name of a command.");
    }
  }
  return code;
}

void CommandProcessor::cancel() {
  if (isWaiting()) end(&OdEditorReactor::commandCancelled);
}

HostCode CommandProcessor::start(const CVyString& typed, Tokens& rest, Source source) {
  const CVyString name = bareName(typed);
  const ConsoleCommand command = findConsoleCommand(name);
  const bool isOn = !switchedOff_.contains(name);
  // A "." in the typed name reaches the console's own command even when it is switched off.
  if (command && (isOn || typed.find(u'.') != typed.npos)) {
    // Set before the first step runs, so that fail finds an active command and reports
    // commandFailed if that step throws.
    name_ = name;
    return advance([&] {
      odedEditor()->notify(&OdEditorReactor::commandWillStart, name);
      return command(document_);
    });
  }
  // A function's name may itself begin with one of the marks.
  const CVyString function = isDefined(typed) ? upperCased(typed) : name;
  // With LINE switched off and C:LINE defined, "line" gets here and calls the function. A
  // switched-off name that is no console command is reported as unknown.
  if (isDefined(function) && (isOn || command)) return callFunction(function, rest, source);
  odedEditor()->notify(&OdEditorReactor::unknownCommand, name);
  return fail(u"Unknown command \"" + (name.empty() ? typed : name) + u"\".");
}

// The editor hears of it as of any LISP that the user starts, and not as of a command: command
// events are for the console's own, and a program that logs both would log its own twice.
HostCode CommandProcessor::callFunction(const CVyString& name, Tokens& rest, Source source) {
  // While the function runs, askUser takes its answers from these tokens first. The former queue
  // is restored afterwards, so calls can nest.
  const QScopedValueRollback<Tokens*> typeAhead(typeAhead_, &rest);
  const CVyString call = u"(C:" + name + u")";
  return source == Source::User ? document_.runLisp(call) : document_.request(call + u"(princ)");
}

HostCode CommandProcessor::answer(Token token, Tokens& rest, Source source) {
  // A file's name is all that is left of a typed line.
  while (source == Source::User && step_.question.kind == InputRequest::FileName && !rest.empty()) {
    // The words "my" and "plan.dxf" become "my plan.dxf" again. A user's tokens must therefore all
    // be text.
    get<CVyString>(token) += u' ' + get<CVyString>(takeFirst(rest));
  }
  std::optional<Answer> given;
  if (source == Source::Program && is(token, kPause)) {
    const QScopedValueRollback busy(busy_, true);
    given = askUser(step_.question);
  } else {
    given = read(step_.question, token);
  }

  if (!given) {
    // busy_ has been reset by now; cancel would do nothing while it is set.
    cancel();
    return HostCode::Cancelled;
  }
  if (const auto* bad = get_if<BadAnswer>(&*given)) {
    if (source == Source::Program) return fail(bad->complaint);
    document_.host().terminal().writeLine(bad->complaint);
    // The words behind a bad answer were meant for later questions. step_ is untouched, so the
    // same question goes on waiting.
    rest.clear();
    return HostCode::Ok;
  }
  return advance([&] { return step_.proceed(*given); });
}

HostCode CommandProcessor::advance(const std::function<Step()>& step) {
  try {
    const QScopedValueRollback busy(busy_, true);
    // The old step is replaced only after its proceed has returned, so a closure is not destroyed
    // while it runs.
    step_ = step();
  } catch (const std::exception& error) {
    return fail(CVyString::fromUtf8(error.what()));
  }
  if (!step_.proceed) end(&OdEditorReactor::commandEnded);
  return HostCode::Ok;
}

void CommandProcessor::end(void (OdEdCommandStackReactor::*notification)(const CVyString&)) {
  step_ = {};
  // name_ is emptied before the reactors are called, so they already find no active command.
  odedEditor()->notify(notification, std::exchange(name_, {}));
}

HostCode CommandProcessor::fail(const CVyString& message) {
  document_.host().terminal().writeLine(message);
  if (isActive()) end(&OdEditorReactor::commandFailed);
  return document_.fail(HostError::Refused);
}

void CommandProcessor::announce(const Question& question) {
  document_.variables().store(u"LASTPROMPT", CVyString(question.prompt).trimLeft(u"\r\n"));
  document_.GetCommandContext()->beginInput(question.kind);
}

Answer CommandProcessor::read(const Question& question, const Token& token) {
  Answer answer = interpret(question, token, document_.variables());
  if (const auto* point = get_if<Point>(&answer)) document_.variables().store(u"LASTPOINT", *point);
  return answer;
}

CVyString CommandProcessor::prompt() {
  announce(step_.question);
  return step_.question.prompt;
}

std::optional<Answer> CommandProcessor::askUser(const Question& question) {
  Terminal& terminal = document_.host().terminal();
  while (true) {
    announce(question);
    std::optional<Token> token;
    if (typeAhead_ && !typeAhead_->empty()) token = takeFirst(*typeAhead_);
    // A pause among the typed-ahead tokens is used up here, and the terminal is asked in its
    // place.
    if (!token || is(*token, kPause)) token = terminal.ask(question.prompt);
    if (!token) return std::nullopt;
    Answer answer = read(question, *token);
    const auto* bad = get_if<BadAnswer>(&answer);
    if (!bad) return answer;
    terminal.writeLine(bad->complaint);
    // Without this, the next round would take the word behind the bad one as the answer.
    if (typeAhead_) typeAhead_->clear();
  }
}

bool CommandProcessor::exists(const CVyString& bareName) const {
  return findConsoleCommand(bareName) || isDefined(bareName);
}

bool CommandProcessor::setActive(const CVyString& name, bool active) {
  if (!exists(bareName(name))) return false;
  if (active) {
    switchedOff_.erase(bareName(name));
  } else {
    switchedOff_.insert(bareName(name));
  }
  return true;
}

CVyString CommandProcessor::otherName(const CVyString& name) const {
  const CVyString bare = bareName(name);
  if (!exists(bare)) return {};
  // "_LINE" gives "LINE"; "line" and ".LINE" give "_LINE".
  return name.starts_with(u'_') ? bare : CVyString(u'_' + bare);
}
