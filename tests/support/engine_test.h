#pragma once

#include <deque>

#include "console/api/api.h"
#include "console/host.h"
#include "engine/owners.h"
#include "tests/support/sandbox.h"

/// A terminal whose input is a list of lines and whose output is kept.
class ScriptedTerminal final : public Terminal {
 public:
  std::deque<std::string> input;
  std::string output;
  int breakAfterPolls = -1;  // never, while negative

  bool isInteractive() const override { return false; }
  bool atEnd() const override { return input.empty(); }
  bool takeBreak() override { return breakAfterPolls >= 0 && breakAfterPolls-- == 0; }

 private:
  void put(std::string_view bytes) override { output += bytes; }
  std::optional<std::string> getLine() override;
};

/// A test with the console host and one open document. It fails when it leaves a host buffer
/// behind, or cells once the symbols are cleared.
class EngineTest : public Sandbox {
 public:
  EngineTest() { host->newDocument(); }
  void TearDown() override;

  ConsoleDocument& document() { return *host->activeDocument(); }
  CVyLISPImpl& engine() { return static_cast<CVyLISPImpl&>(document().engine()); }

  /// Types a line, and answers what was printed, without the blanks and line ends around it.
  std::string run(std::string_view line);
  /// The same, for a line that is expected to succeed, or to fail.
  std::string eval(std::string_view line);
  std::string failure(std::string_view line);

  /// Gives the document a function interface that overrides some of the console's answers.
  template <std::derived_from<ConsoleAPI> API>
  API& useAPI() {
    document().replaceAPI(std::make_unique<API>(document()));
    return static_cast<API&>(document().api());
  }

  ScriptedTerminal terminal;
  std::optional<ConsoleHost> host{std::in_place, terminal};
  bool succeeded = true;  // how the last line ended
};
