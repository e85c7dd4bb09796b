// The debug server, from the first engine's start-up until the host quits. It is a module of its
// own: the protocol library and what it brings are needed only here.

#include <QDir>

#include "debugger/debugger.h"
#include "debugger/server/adapter.h"
#include "debugger/server/listener.h"
#include "host/editor.h"
#include "host/services.h"
#include "platform/os/process.h"

namespace {

// What users have been told when the server cannot listen.
constexpr char kCannotListen[] = "Failed to open socket";

/// The server reports from its own thread, too.
void showError(const char* error) {
  postToHost([text = QString::fromLatin1(error)] { GetVySystemServices()->ShowMessage(text); });
}

/// Also keeps the window title in the host's registration up to date.
class DebugServer final : CVyEditorReactor, CVyDocumentManagerReactor {
 public:
  /// Editors learn of the server only once it listens, and then of the port that it holds.
  explicit DebugServer(int port) {
    {
      const SignalShield shield;  // for the thread of the server
      listener_ =
          Listener::open(port, [this](const auto& socket) { adapter_->OnClientConnected(socket); });
    }
    listener_ ? registration_.RegisterDebugServer(listener_->port()) : showError(kCannotListen);
    GetVySystemServices()->GetDocumentManager()->AddReactor(this);
    odedEditor()->addReactor(this);
  }

  // The entry goes before the port does, so that no editor follows it to whoever takes the port.
  ~DebugServer() override {
    odedEditor()->removeReactor(this);
    GetVySystemServices()->GetDocumentManager()->RemoveReactor(this);
    if (listener_) registration_.UnregisterDebugServer();
    listener_.reset();
    adapter_.reset();
  }

  int port() const { return listener_ ? listener_->port() : 0; }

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
    if (listener_) registration_.updateTitle();
    titlePending_ = false;
  }

  bool titlePending_ = false;
  const Registration registration_{FindEditorExtensionDir()};
  // Without an extensions folder the log goes into the current one.
  std::optional<DebugAdapter> adapter_{std::in_place, registration_,
                                       QDir(editorExtensionsFolder()).filePath("out.log")};
  std::unique_ptr<Listener> listener_;  // none when the server could not listen
};

// No owner among the statics: if a host exits without notice, its services are gone before them.
DebugServer* s_dapServer = nullptr;

void DebugServer::quitWillStart() { delete std::exchange(s_dapServer, nullptr); }

}  // namespace

/// On the port that the system chooses for 0.
extern "C" Q_DECL_EXPORT void vylispStartDebugServer(int port) {
  if (!s_dapServer) s_dapServer = new DebugServer(port);
}

extern "C" Q_DECL_EXPORT int vylispDebugServerPort() {
  return s_dapServer ? s_dapServer->port() : 0;
}
