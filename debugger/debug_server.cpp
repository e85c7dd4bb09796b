// The way to the debug server, which is a module of its own (debugger/server).

#include "debugger/debugger.h"
#include "platform/os/own_modules.h"

namespace {

constexpr char kModule[] = "vylisp-debug-server.so";

/// Null until a server was started, so that asking for its port loads nothing.
int (*s_port)() = nullptr;

}  // namespace

void InitVSCodeDebugger() {
  using Start = void(int port);
  static auto* const start =
      reinterpret_cast<Start*>(ownModuleFunction(kModule, "vylispStartDebugServer"));
  if (!start) return;
  start(0);  // any free port
  s_port = reinterpret_cast<int (*)()>(ownModuleFunction(kModule, "vylispDebugServerPort"));
}

int GetDebugServerPort() { return s_port ? s_port() : 0; }
