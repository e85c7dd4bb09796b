/*
 * Passes text between the console and a byte stream, tracking whether a line stands open so that
 * messages and prompts can start on a fresh one. `write` keeps that state; `ask` writes the
 * prompt, then calls `awaitLine` before `getLine`. The standard terminal gathers input in
 * `unread_` and cuts lines from it, while SIGINT and an eventfd can interrupt the wait.
 */
#include "console/terminal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <utility>

namespace {

std::atomic<bool> breakRequested = false;

}  // namespace

void Terminal::write(WideView text) {
  // The LF that makes a CR a line end may only come with the next text.
  CVyString plain;
  for (const char16_t c : text) {
    // A CR is held back, even across calls, and goes out only when the next character is no LF. So
    // CR LF becomes LF even when split between two texts.
    if (std::exchange(carriageReturnHeld_, c == u'\r') && c != u'\n') plain += u'\r';
    if (c != u'\r') plain += c;
  }
  if (plain.empty()) return;
  lineIsOpen_ = plain.back() != u'\n';
  put(plain.utf8_str());
}

void Terminal::endLine() {
  if (lineIsOpen_) write(u"\n");
}

void Terminal::writeLine(WideView text) {
  endLine();
  write(text);
  endLine();
}

void Terminal::clear() {
  endLine();
  if (isInteractive()) put("\33[H\33[2J");
}

std::optional<CVyString> Terminal::ask(WideView prompt, Wait wait) {
  if (!lineIsOpen_ && prompt.starts_with(u'\n')) prompt.remove_prefix(1);
  write(prompt);
  std::optional<std::string> line = awaitLine(wait) ? getLine() : std::nullopt;
  if (line && isInteractive()) lineIsOpen_ = false;  // the terminal has echoed the line end
  if (!prompt.empty()) endLine();
  if (!line) return std::nullopt;
  // `getLine` cuts at the LF, so input with CR LF line ends still carries the CR here.
  if (line->ends_with('\r')) line->pop_back();
  return CVyString::fromUtf8(*line);
}

StandardTerminal::StandardTerminal() : wakeEvent_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  // Without SA_RESTART, so that Ctrl-C also ends a wait for input.
  struct sigaction action = {};
  action.sa_handler = [](int) { breakRequested = true; };
  sigaction(SIGINT, &action, nullptr);
  if (isatty(STDOUT_FILENO)) std::setvbuf(stdout, nullptr, _IONBF, 0);
}

StandardTerminal::~StandardTerminal() { close(wakeEvent_); }

void StandardTerminal::wake() { eventfd_write(wakeEvent_, 1); }

bool StandardTerminal::isInteractive() const { return isatty(STDIN_FILENO); }

bool StandardTerminal::takeBreak() {
  return breakRequested.load(std::memory_order_relaxed) && breakRequested.exchange(false);
}

void StandardTerminal::put(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

bool StandardTerminal::awaitLine(Wait wait) {
  std::fflush(stdout);
  while (unread_.find('\n') == unread_.npos && !inputEnded_) {
    pollfd sources[] = {{STDIN_FILENO, POLLIN}, {wakeEvent_, POLLIN}};
    const bool ready = poll(sources, wait == Wait::UntilWoken ? 2 : 1, -1) > 0;
    // With only one source polled, `revents` keeps its initial zero, so a pending wake is left for
    // a later `UntilWoken` wait.
    if (eventfd_t wakes; sources[1].revents && eventfd_read(wakeEvent_, &wakes) == 0) return false;

    char bytes[4096];
    const ssize_t count = ready ? read(STDIN_FILENO, bytes, sizeof bytes) : -1;
    if (count > 0) {
      unread_.append(bytes, count);
    } else if (count == 0 || errno != EINTR) {
      inputEnded_ = true;
    } else if (takeBreak()) {
      return false;
    }
  }
  return true;
}

std::optional<std::string> StandardTerminal::getLine() {
  if (unread_.empty()) return std::nullopt;
  std::string line = unread_.substr(0, unread_.find('\n'));
  // A last line without LF is taken whole, and `erase` clamps the count to what is there.
  unread_.erase(0, line.size() + 1);
  return line;
}
