// The debug server, from the first engine's start-up until the host quits. It is a module of its
// own: the protocol library, the network library and what they bring are needed only here.

#include <dap/network.h>

#include <QDir>
#include <QTcpServer>

#include "debugger/debugger.h"
#include "debugger/server/adapter.h"
#include "host/editor.h"
#include "host/services.h"
#include "platform/os/process.h"

namespace {

int findFreePort() {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

/// The server reports from its own thread, too.
void showError(const char* error) {
  postToHost([text = QString::fromLatin1(error)] { GetVySystemServices()->ShowMessage(text); });
}

/// Also keeps the window title in the host's registration up to date.
class DebugServer final : CVyEditorReactor, CVyDocumentManagerReactor {
 public:
  DebugServer() {
    registration_.RegisterDebugServer(port_);
    const SignalShield shield;  // for the threads of the server
    const bool started = server_->start(
        port_, [this](const auto& socket) { adapter_->OnClientConnected(socket); }, showError);
    if (!started) port_ = 0;
    GetVySystemServices()->GetDocumentManager()->AddReactor(this);
    odedEditor()->addReactor(this);
  }

  ~DebugServer() override {
    odedEditor()->removeReactor(this);
    GetVySystemServices()->GetDocumentManager()->RemoveReactor(this);
    server_->stop();
    adapter_.reset();
    registration_.UnregisterDebugServer();
  }

  int port() const { return port_; }

 private:
  void quitWillStart() override;

  // A drawing that was saved under a new name gives it to the window when the command is over.
  void saveComplete(Database saved, Text) override {
    titlePending_ |= ACTIVE_DOCUMENT() && ACTIVE_DOCUMENT()->GetDatabase() == saved;
  }
  void commandEnded(const CVyString&) override {
    if (titlePending_ && ACTIVE_DOCUMENT()) updateTitle();
  }
  void DocumentActivated(CVyDocument*) override { updateTitle(); }

  void updateTitle() {
    registration_.updateTitle();
    titlePending_ = false;
  }

  int port_ = findFreePort();
  bool titlePending_ = false;
  const Registration registration_{FindEditorExtensionDir()};
  // Without an extensions folder the log goes into the current one.
  std::optional<DebugAdapter> adapter_{std::in_place, registration_,
                                       QDir(editorExtensionsFolder()).filePath("out.log")};
  const std::unique_ptr<dap::net::Server> server_ = dap::net::Server::create();
};

// No owner among the statics: if a host exits without notice, its services are gone before them.
DebugServer* s_dapServer = nullptr;

void DebugServer::quitWillStart() { delete std::exchange(s_dapServer, nullptr); }

}  // namespace

extern "C" Q_DECL_EXPORT void vylispStartDebugServer() {
  if (!s_dapServer) s_dapServer = new DebugServer;
}

extern "C" Q_DECL_EXPORT int vylispDebugServerPort() {
  return s_dapServer ? s_dapServer->port() : 0;
}
