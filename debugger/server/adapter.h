#pragma once

#include <dap/session.h>

#include <future>

#include "debugger/console_output.h"
#include "debugger/registration.h"
#include "debugger/server/connection.h"

/// Speaks the Debug Adapter Protocol with one client at a time, on behalf of the debugger core.
class DebugAdapter {
 public:
  DebugAdapter(const Registration& registration, const QString& logPath);
  DebugAdapter(const DebugAdapter&) = delete;
  ~DebugAdapter();

  /// The new client takes the place of the last, and finds the engine as that one left it.
  void OnClientConnected(const std::shared_ptr<dap::ReaderWriter>& socket);

 private:
  void initSession(dap::Session& session);
  void endSession();
  void startDebugging();
  void stopDebugging();
  void sendOutput(std::string text);
  /// From any thread. Without a client the event is dropped.
  template <class Event>
  void send(const Event& event);

  const Registration& registration_;
  std::shared_ptr<ProtocolLog> log_;
  std::shared_ptr<ClientReader> reader_;
  std::promise<void> readingEnded_;
  std::mutex sessionLock_;
  std::unique_ptr<dap::Session> session_;
  CVyDebugOutput defaultDebugConsoleOutput_;
};
