#pragma once

#include <optional>

#include "platform/os/string.h"

/// The user's side of the console. Text goes out as UTF-8 with LF line ends.
class Terminal {
 public:
  enum class Wait { ForLine, UntilWoken };

  virtual ~Terminal() = default;

  void write(WideView text);
  /// Ends the line, unless nothing stands in it.
  void endLine();
  /// Writes a text on a line of its own.
  void writeLine(WideView text);
  /// Empties the screen, if there is one.
  void clear();
  /// Shows the prompt and reads a line. Empty at the end of the input, and after a break.
  std::optional<CVyString> ask(WideView prompt, Wait wait = Wait::ForLine);
  /// Ends the present or the next wait of the kind `UntilWoken`. May be called on any thread.
  virtual void wake() {}

  /// Whether a person is typing, rather than a file or another program.
  virtual bool isInteractive() const = 0;
  virtual bool atEnd() const = 0;
  /// True once for each Ctrl-C.
  virtual bool takeBreak() = 0;

 protected:
  virtual void put(std::string_view bytes) = 0;
  virtual std::optional<std::string> getLine() = 0;
  /// Waits until `getLine` need not. False when a break or `wake` came first.
  virtual bool awaitLine(Wait) { return true; }

 private:
  bool lineIsOpen_ = false;
  bool carriageReturnHeld_ = false;
};

/// Standard input and output, with SIGINT as the break.
class StandardTerminal final : public Terminal {
 public:
  StandardTerminal();
  ~StandardTerminal() override;

  void wake() override;
  bool isInteractive() const override;
  bool atEnd() const override { return inputEnded_ && unread_.empty(); }
  bool takeBreak() override;

 private:
  void put(std::string_view bytes) override;
  std::optional<std::string> getLine() override;
  bool awaitLine(Wait wait) override;

  int wakeEvent_;
  std::string unread_;
  bool inputEnded_ = false;
};
