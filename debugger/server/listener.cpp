#include "debugger/server/listener.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

/// One client's connection. Closing it ends the reads and writes that wait, on any thread; the
/// descriptor itself goes with the last owner, so that no other file can take its number meanwhile.
class SocketStream final : public dap::ReaderWriter {
 public:
  explicit SocketStream(int socket) : socket_(socket) {
    const int on = 1;  // a message goes out whole, and at once
    setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  SocketStream(const SocketStream&) = delete;
  ~SocketStream() override { ::close(socket_); }

  bool isOpen() override { return open_; }

  void close() override {
    if (open_.exchange(false)) shutdown(socket_, SHUT_RDWR);
  }

  std::size_t read(void* buffer, std::size_t most) override {
    while (open_) {
      const ssize_t count = recv(socket_, buffer, most, 0);
      if (count >= 0) return std::size_t(count);
      if (errno != EINTR) break;
    }
    return 0;
  }

  bool write(const void* bytes, std::size_t count) override {
    for (auto* rest = static_cast<const char*>(bytes); count > 0 && open_;) {
      const ssize_t sent = send(socket_, rest, count, MSG_NOSIGNAL);
      if (sent < 0 && errno == EINTR) continue;
      if (sent < 0) return false;
      rest += sent;
      count -= std::size_t(sent);
    }
    return count == 0;
  }

 private:
  const int socket_;
  std::atomic<bool> open_ = true;
};

/// Failures of `accept` after which it can only fail again: the socket is no longer listening.
bool isFinal(int error) { return error == EBADF || error == EINVAL || error == ENOTSOCK; }

/// The process or the system is short of descriptors or memory, for a moment.
bool isShortage(int error) {
  return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

}  // namespace

std::unique_ptr<Listener> Listener::open(int port, OnConnect onConnect) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return nullptr;
  sockaddr_in address = {.sin_family = AF_INET,
                         .sin_port = htons(std::uint16_t(port)),
                         .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t length = sizeof address;
  auto* const named = reinterpret_cast<sockaddr*>(&address);
  if (bind(socket, named, length) != 0 || listen(socket, SOMAXCONN) != 0 ||
      getsockname(socket, named, &length) != 0) {
    ::close(socket);
    return nullptr;
  }
  try {
    return std::make_unique<Listener>(socket, ntohs(address.sin_port), std::move(onConnect));
  } catch (...) {  // no room or no thread: no server, and no socket left open
    ::close(socket);
    return nullptr;
  }
}

Listener::Listener(int socket, int port, OnConnect onConnect)
    : socket_(socket), port_(port), onConnect_(std::move(onConnect)) {
  thread_ = std::thread([this] { acceptAll(); });
}

Listener::~Listener() {
  stopping_ = true;
  shutdown(socket_, SHUT_RDWR);  // which ends the `accept` that waits
  thread_.join();
  ::close(socket_);
}

// Nothing may leave the thread, which would end the host: a connection that cannot be taken is
// closed.
void Listener::take(int client) {
  std::shared_ptr<SocketStream> stream;
  try {
    stream = std::make_shared<SocketStream>(client);
  } catch (...) {
    ::close(client);
    return;
  }
  try {
    onConnect_(stream);
  } catch (...) {
    stream->close();
  }
}

// A connection that failed on its way in is the client's affair; the next one may be taken.
void Listener::acceptAll() {
  while (!stopping_) {
    const int client = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0) {
      take(client);
    } else if (isFinal(errno)) {
      return;
    } else if (isShortage(errno)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
}
