#pragma once

#include <deque>
#include <set>

#include "console/commands.h"

/// The commands of one document: those that exist, and the one that is waiting for an answer.
class CommandProcessor {
 public:
  /// A user is asked again after a bad answer; a program's command fails.
  enum class Source { User, Program };
  using Tokens = std::deque<Token>;

  explicit CommandProcessor(ConsoleDocument& document) : document_(document) {}

  /// Each token answers the active command, or starts one when there is none.
  HostCode run(Tokens tokens, Source source);
  void cancel();

  bool isActive() const { return !name_.empty(); }
  const CVyString& activeName() const { return name_; }
  bool isWaiting() const { return step_.proceed && !busy_; }
  /// Announces the waiting command's request, and gives what the terminal shows for it.
  CVyString prompt();

  /// Asks until the answer is good. Empty when the user cancels.
  std::optional<Answer> askUser(const Question& question);

  // Names ignore case, and the "_" and "." before them.

  /// The commands that call a "C:" function.
  void define(const CVyString& name) { lispCommands_.insert(upperCased(name)); }
  void undefine(const CVyString& name) { lispCommands_.erase(upperCased(name)); }
  bool isDefined(const CVyString& name) const { return lispCommands_.contains(upperCased(name)); }

  /// One of the console's commands that is switched off gives way to a program's, unless it is
  /// called with a ".". False for an unknown name.
  bool setActive(const CVyString& name, bool active);
  /// The name without a "_" that it has, or with one that it lacks. Empty for an unknown name.
  CVyString otherName(const CVyString& name) const;

 private:
  bool exists(const CVyString& bareName) const;
  HostCode start(const CVyString& typed, Tokens& rest, Source source);
  HostCode callFunction(const CVyString& name, Tokens& rest, Source source);
  HostCode answer(Token token, Tokens& rest, Source source);
  /// Runs the active command as far as its next question.
  HostCode advance(const std::function<Step()>& step);
  void end(void (OdEdCommandStackReactor::*notification)(const CVyString&));
  HostCode fail(const CVyString& message);
  void announce(const Question& question);
  Answer read(const Question& question, const Token& token);

  ConsoleDocument& document_;
  std::set<CVyString> lispCommands_, switchedOff_;
  CVyString name_;
  Step step_;
  bool busy_ = false;            // inside a step, whose reactors must not disturb the command
  Tokens* typeAhead_ = nullptr;  // what came behind the name of the running "C:" function
};
