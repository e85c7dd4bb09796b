// The server's socket on the loopback interface, and the streams of its clients.
#pragma once

#include <dap/io.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

/// Takes the connections of clients, on a thread of its own. The protocol library's own server
/// cannot say which port it got, and waits for ever when the port it is given is taken.
class Listener {
 public:
  using OnConnect = std::function<void(const std::shared_ptr<dap::ReaderWriter>&)>;

  /// Listens on the port, or on one that the system chooses for 0. Null when it cannot.
  static std::unique_ptr<Listener> open(int port, OnConnect onConnect);

  Listener(int socket, int port, OnConnect onConnect);
  Listener(const Listener&) = delete;
  /// Takes no connection after it, and closes the port.
  ~Listener();

  int port() const { return port_; }

 private:
  void acceptAll();
  void take(int client);

  const int socket_, port_;
  const OnConnect onConnect_;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};
