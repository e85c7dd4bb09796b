// What lies between a client's socket and the protocol library.
#pragma once

#include <dap/io.h>

#include <QFile>
#include <QJsonObject>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

/// The record of all traffic, which only its owner may read. Any thread may write to it or close
/// it. It stops, saying so, at a size that no debugging needs, so that no client fills the disk.
class ProtocolLog final : public dap::Writer {
 public:
  static constexpr qint64 kLargest = 16 << 20;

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
  /// `admit` sees each message first, and answers false for one that it has dealt with itself.
  ClientReader(std::shared_ptr<dap::Reader> in, std::function<void()> onLeave,
               std::function<bool(const QJsonObject&)> admit)
      : in_(std::move(in)), onLeave_(std::move(onLeave)), admit_(std::move(admit)) {}

  bool isOpen() override { return !closed_; }
  void close() override;
  std::size_t read(void* buffer, std::size_t most) override;

  /// The request that was read last, until the next read: the library either takes it on, or
  /// complains about it at once, on the thread that reads.
  std::optional<QJsonObject> requestBeingRead() const;

 private:
  bool receiveMore();
  std::optional<QByteArray> receiveBody();

  std::shared_ptr<dap::Reader> in_;
  std::function<void()> onLeave_;
  std::function<bool(const QJsonObject&)> admit_;
  std::atomic<bool> closed_ = false;  // by our side
  bool left_ = false;
  QByteArray received_, checked_;
  mutable std::mutex mutex_;
  std::thread::id reading_;
  std::optional<QJsonObject> lastRequest_;
};

/// The way to a client. Messages wait in a queue of their own, which a thread of its own sends, so
/// that no thread that writes waits for the client. A client that falls behind loses output, and
/// is told how much once it has caught up; one that reads nothing at all is dropped.
class ClientWriter final : public dap::Writer {
 public:
  /// Output waiting to be sent, beyond which more is lost.
  static constexpr qsizetype kOutputBacklog = 1 << 20;
  /// All that may wait, beyond which the client is dropped: several of the largest answers.
  static constexpr qsizetype kBacklog = 64 << 20;

  /// Failed responses give the reason by these numbers.
  enum class Failure { Unreadable = 1, Refused = 2 };

  explicit ClientWriter(std::shared_ptr<dap::Writer> out);
  ClientWriter(const ClientWriter&) = delete;
  ~ClientWriter() override;

  /// That the client has left is no error here: the reader deals with it.
  bool isOpen() override { return true; }
  void close() override;
  bool write(const void* bytes, std::size_t count) override;

  /// Answers a request that the library could not read.
  void refuse(const QJsonObject& request, const QString& message);

 private:
  bool enqueue(QJsonObject message);
  void sendAll();

  const std::shared_ptr<dap::Writer> out_;
  std::mutex mutex_;
  std::condition_variable changed_;
  QByteArray partial_;                             // of a message that the library is writing
  std::deque<std::pair<QByteArray, bool>> queue_;  // framed, and whether it is output
  qsizetype queued_ = 0, queuedOutput_ = 0;
  qint64 lostOutput_ = 0;  // characters, since the client last caught up
  qint64 sequence_ = 0;
  bool closed_ = false;
  std::thread sender_;
};
