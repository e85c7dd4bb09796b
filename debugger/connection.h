// What lies between a client's socket and the protocol library.
#pragma once

#include <dap/io.h>

#include <QFile>
#include <atomic>
#include <functional>
#include <mutex>

/// The record of all traffic, which only its owner may read. Any thread may write to it or close
/// it.
class ProtocolLog final : public dap::Writer {
 public:
  explicit ProtocolLog(const QString& path);

  bool isOpen() override;
  void close() override;
  bool write(const void* bytes, std::size_t count) override;

 private:
  std::mutex mutex_;
  QFile file_;
};

/// What a client sends. The protocol library aborts the process on a message
/// that it cannot parse, so it reads only messages that were checked here, and any other ends the
/// connection. When the client ends it, in whichever way, the last message is a disconnect request.
class ClientReader final : public dap::Reader {
 public:
  /// `onLeave` is called as soon as the client is known to have left, on the thread that reads.
  ClientReader(std::shared_ptr<dap::Reader> in, std::function<void()> onLeave)
      : in_(std::move(in)), onLeave_(std::move(onLeave)) {}

  bool isOpen() override { return !closed_; }
  void close() override;
  std::size_t read(void* buffer, std::size_t most) override;

 private:
  bool receiveMore();
  std::optional<QByteArray> receiveBody();

  std::shared_ptr<dap::Reader> in_;
  std::function<void()> onLeave_;
  std::atomic<bool> closed_ = false;  // by our side
  bool left_ = false;
  QByteArray received_, checked_;
};

/// The way to a client. That the client has left is no error here: the reader deals with it.
class ClientWriter final : public dap::Writer {
 public:
  explicit ClientWriter(std::shared_ptr<dap::Writer> out) : out_(std::move(out)) {}

  bool isOpen() override { return true; }
  void close() override { out_->close(); }
  bool write(const void* bytes, std::size_t count) override;

 private:
  std::shared_ptr<dap::Writer> out_;
};
