// The `vylisp` program.

#include <cstdio>
#include <span>

#include "console/command_line.h"

namespace {

constexpr char kUsage[] = R"(usage: vylisp [OPTION]... [FILE | -e TEXT]...
  FILE        load a .lsp, .fas or .vlx file; prints only what the program prints
  -e TEXT     run TEXT as if typed at the prompt
  -d DRAWING  open this drawing (DXF) in place of an empty one
  -o DRAWING  save the drawing there at the end, unless something failed
  -i          go on to the prompt afterwards (the default without FILE and -e)
  --debug     start the debug server, print its port on stderr, go on to the prompt
  --help      show this text
  --version   show the version
)";

// These are the process's exit statuses, so the order matters: 0, 1 and 2.
enum ExitStatus { Success, Failure, WrongUsage };

// Files and texts share one list because they run in the order given: with a.lsp -e "(f)" b.lsp,
// the text can use what a.lsp defines.
struct Invocation {
  struct Step {
    bool isFile;
    CVyString text;
  };
  std::vector<Step> steps;
  std::optional<CVyString> drawing, output;
  bool prompt = false;
  bool debug = false;
};

/// Answers the exit status when the arguments leave nothing to run.
std::optional<ExitStatus> parseArguments(std::span<char*> arguments, Invocation& invocation) {
  for (auto next = arguments.begin(); next != arguments.end();) {
    const std::string_view argument = *next++;
    // Here next is already past the argument, so this tells whether anything follows. The value
    // itself is not examined: in -e -i, the text to run is -i.
    const bool hasValue = next != arguments.end();
    if (!argument.starts_with('-')) {
      invocation.steps.push_back({.isFile = true, .text = CVyString::fromUtf8(argument)});
    } else if (argument == "-e" && hasValue) {
      invocation.steps.push_back({.isFile = false, .text = CVyString::fromUtf8(*next++)});
    } else if ((argument == "-d" || argument == "-o") && hasValue) {
      (argument == "-d" ? invocation.drawing : invocation.output) = CVyString::fromUtf8(*next++);
    } else if (argument == "-i") {
      invocation.prompt = true;
    } else if (argument == "--debug") {
      invocation.debug = invocation.prompt = true;
    } else if (argument == "--help" || argument == "--version") {
      // Ends the parsing at once, whatever stands before or after it.
      std::fputs(argument == "--help" ? kUsage : "VyLISP " VYLISP_VERSION "\n", stdout);
      return Success;
    } else {
      // The view covers a whole argument, which ends in a null character, so its data can be
      // printed as a C string.
      std::fprintf(stderr, "vylisp: unknown option, or one without its value: %s\n%s",
                   argument.data(), kUsage);
      return WrongUsage;
    }
  }
  // With nothing to run there is the prompt: -d plan.dxf alone opens the drawing and goes on to
  // it.
  invocation.prompt |= invocation.steps.empty();
  return std::nullopt;
}

void announceDebugServer() {
  // Port 0 means that no server is listening. The line goes to stderr to keep stdout for the
  // programs' own output.
  if (const int port = GetDebugServerPort()) {
    std::fprintf(stderr, "Debug server listening on 127.0.0.1:%d\n", port);
  }
}

bool run(ConsoleHost& host, const Invocation& invocation) try {
  // Set before the first document exists, because opening one already starts its engine and runs
  // its startup code.
  host.settings().interactive = invocation.prompt;
  host.settings().debuggerEnabled = invocation.debug;
  invocation.drawing ? host.openDocument(*invocation.drawing) : host.newDocument();
  host.terminal().endLine();
  announceDebugServer();
  for (const auto& [isFile, text] : invocation.steps) {
    const bool succeeded = isFile ? runFile(host, text) : runLine(host, text);
    host.terminal().endLine();
    // A failed step leaves before the saving below, so the output drawing is not written. Quitting
    // is no failure and only skips the remaining steps.
    if (!succeeded) return false;
    if (host.isQuitting()) break;
  }
  if (invocation.prompt) runPrompt(host);
  if (invocation.output) host.activeDocument()->saveAs(*invocation.output);
  return true;
} catch (const OdError& error) {
  // The handler covers the whole body, so an OdError from opening, from a step or from saving ends
  // up here as a failure.
  std::fprintf(stderr, "vylisp: %s\n", error.what());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Invocation invocation;
  if (const auto status = parseArguments({argv + 1, argv + argc}, invocation)) return *status;

  StandardTerminal terminal;
  // Declared after the terminal and so destroyed before it: the host keeps a reference to the
  // terminal.
  ConsoleHost host(terminal);
  const bool succeeded = run(host, invocation);
  // Closed here and not left to the destructor, which drops the answer: files that could not be
  // stored must show in the exit status.
  const bool stored = host.closeAll();
  terminal.endLine();
  // Output may still sit in the buffer, so a write that fails only now, as on a full disk, also
  // counts as a failure.
  return succeeded && stored && std::fflush(stdout) == 0 ? Success : Failure;
}
