#include "debugger/server/connection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/os/process.h"

namespace {

constexpr qsizetype kLongestHeader = 1024, kLongestBody = 4 << 20;
constexpr int kDeepestNesting = 64;
constexpr QByteArrayView kLengthField = "Content-Length:", kHeaderEnd = "\r\n\r\n";

/// Nothing for the header of another protocol, such as that of a web page's request.
std::optional<qsizetype> bodyLength(const QByteArray& header) {
  qsizetype length = 0;
  for (const QByteArray& field : header.split('\n')) {
    if (!field.startsWith("Content-")) return std::nullopt;
    if (field.startsWith(kLengthField)) length = field.sliced(kLengthField.size()).toLongLong();
  }
  return length > 0 && length <= kLongestBody ? std::optional(length) : std::nullopt;
}

/// Half a surrogate pair passes Qt's parser, but not the library's.
bool isSound(const QJsonValue& value, int depth = 0) {
  const auto soundPart = [&](const QJsonValue& part) { return isSound(part, depth + 1); };
  if (depth > kDeepestNesting) return false;
  if (value.isArray()) return std::ranges::all_of(value.toArray(), soundPart);
  if (!value.isObject()) return value.toString().isValidUtf16();
  const QJsonObject object = value.toObject();
  return std::ranges::all_of(
      object.keys(), [&](const QString& key) { return soundPart(key) && soundPart(object[key]); });
}

std::optional<QJsonObject> parseMessage(const QByteArray& body) {
  const QJsonDocument document = QJsonDocument::fromJson(body);
  if (!document.isObject() || !isSound(document.object())) return std::nullopt;
  return document.object();
}

QByteArray framed(const QJsonObject& message) {
  const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
  return "Content-Length: " + QByteArray::number(body.size()) + kHeaderEnd.data() + body;
}

/// Written anew, so that the library parses what was checked and nothing else.
QByteArray framedRequest(QJsonObject message) {
  // The protocol lets a client leave out arguments that are all optional; the library does not.
  if (!message.contains("arguments")) message["arguments"] = QJsonObject();
  return framed(message);
}

QJsonObject failure(ClientWriter::Failure reason, const QJsonValue& message) {
  return {{"error", QJsonObject{{"id", int(reason)}, {"format", message}}}};
}

}  // namespace

ProtocolLog::ProtocolLog(const QString& path) : file_(path) {
  // A new file: an old one may be a link, or open to others.
  file_.remove();
  file_.open(QFile::WriteOnly | QFile::NewOnly | QFile::Unbuffered,
             QFile::ReadOwner | QFile::WriteOwner);
}

bool ProtocolLog::isOpen() {
  const std::lock_guard lock(mutex_);
  return file_.isOpen();
}

void ProtocolLog::close() {
  const std::lock_guard lock(mutex_);
  file_.close();
}

bool ProtocolLog::write(const void* bytes, std::size_t count) {
  const std::lock_guard lock(mutex_);
  if (!file_.isOpen()) return false;
  const QByteArray end =
      QString("\n-- The log stops here, at %1 MB. --\n").arg(kLargest >> 20).toUtf8();
  if (file_.pos() + qint64(count) + end.size() > kLargest) {
    file_.write(end);
    file_.close();
    return false;
  }
  return file_.write(static_cast<const char*>(bytes), qint64(count)) >= 0;
}

void ClientReader::close() {
  closed_ = true;
  in_->close();
}

bool ClientReader::receiveMore() {
  char bytes[4096];
  const std::size_t count = in_->read(bytes, sizeof bytes);
  received_.append(bytes, qsizetype(count));
  return count > 0;
}

std::optional<QByteArray> ClientReader::receiveBody() {
  while (!received_.contains(kHeaderEnd)) {
    if (received_.size() > kLongestHeader || !receiveMore()) return std::nullopt;
  }
  const qsizetype headerLength = received_.indexOf(kHeaderEnd);
  const std::optional<qsizetype> length = bodyLength(received_.first(headerLength));
  if (!length) return std::nullopt;
  received_.remove(0, headerLength + kHeaderEnd.size());
  while (received_.size() < *length) {
    if (!receiveMore()) return std::nullopt;
  }
  const QByteArray body = received_.first(*length);
  received_.remove(0, *length);
  return body;
}

std::size_t ClientReader::read(void* buffer, std::size_t most) {
  if (checked_.isEmpty() && !left_) {
    std::optional<QJsonObject> message;
    do {
      const std::optional<QByteArray> body = receiveBody();
      message = body ? parseMessage(*body) : std::nullopt;
    } while (message && !admit_(*message));
    {
      const std::lock_guard lock(mutex_);
      reading_ = std::this_thread::get_id();
      lastRequest_ = message && message->value("type") == "request" ? message : std::nullopt;
    }
    if (message) {
      checked_ = framedRequest(*message);
    } else if (!closed_) {
      left_ = true;
      in_->close();
      onLeave_();
      checked_ = framedRequest({{"seq", 0}, {"type", "request"}, {"command", "disconnect"}});
    }
  }
  if (checked_.isEmpty()) closed_ = true;
  const qsizetype count = std::min(checked_.size(), qsizetype(most));
  std::copy_n(checked_.constData(), count, static_cast<char*>(buffer));
  checked_.remove(0, count);
  return std::size_t(count);
}

std::optional<QJsonObject> ClientReader::requestBeingRead() const {
  const std::lock_guard lock(mutex_);
  return reading_ == std::this_thread::get_id() ? lastRequest_ : std::nullopt;
}

ClientWriter::ClientWriter(std::shared_ptr<dap::Writer> out) : out_(std::move(out)) {
  const SignalShield shield;  // for good, in the thread that writes to a client who may leave
  sender_ = std::thread([this] { sendAll(); });
}

ClientWriter::~ClientWriter() {
  close();
  sender_.join();
}

void ClientWriter::close() {
  std::unique_lock lock(mutex_);
  closed_ = true;
  queue_.clear();
  changed_.notify_all();
  lock.unlock();
  // Also ends a write that waits for the client.
  out_->close();
}

// The library writes a message in parts, and never one that it would not read itself.
bool ClientWriter::write(const void* bytes, std::size_t count) {
  std::unique_lock lock(mutex_);
  partial_.append(static_cast<const char*>(bytes), qsizetype(count));
  bool overflowing = false;
  for (qsizetype headerEnd; (headerEnd = partial_.indexOf(kHeaderEnd)) >= 0;) {
    const qsizetype start = headerEnd + kHeaderEnd.size();
    const qsizetype length =
        partial_.first(headerEnd).sliced(kLengthField.size()).trimmed().toLongLong();
    if (partial_.size() < start + length) break;
    const QJsonDocument message = QJsonDocument::fromJson(partial_.sliced(start, length));
    partial_.remove(0, start + length);
    overflowing |= !enqueue(message.object());
  }
  lock.unlock();
  if (overflowing) close();
  return true;
}

void ClientWriter::refuse(const QJsonObject& request, const QString& message) {
  std::unique_lock lock(mutex_);
  const bool room = enqueue({{"type", "response"},
                             {"request_seq", request["seq"].toInteger()},
                             {"command", request["command"].toString()},
                             {"success", false},
                             {"message", message},
                             {"body", failure(Failure::Unreadable, message)}});
  lock.unlock();
  if (!room) close();
}

// False when the client is too far behind to be served any longer.
bool ClientWriter::enqueue(QJsonObject message) {
  if (closed_) return true;
  const bool isOutput = message.value("event") == "output";
  if (isOutput && (lostOutput_ > 0 || queuedOutput_ >= kOutputBacklog)) {
    lostOutput_ += message.value("body")["output"].toString().size();
    return true;
  }
  // The protocol wants the reason of a failure in its body as well.
  if (message.value("type") == "response" && !message.value("success").toBool() &&
      !message.contains("body")) {
    message["body"] = failure(Failure::Refused, message.value("message"));
  }
  // Numbered here, as some messages are not the library's.
  message["seq"] = ++sequence_;
  QByteArray bytes = framed(message);
  queued_ += bytes.size();
  if (isOutput) queuedOutput_ += bytes.size();
  queue_.emplace_back(std::move(bytes), isOutput);
  changed_.notify_all();
  return queued_ <= kBacklog;
}

void ClientWriter::sendAll() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return closed_ || !queue_.empty(); });
    if (closed_) return;
    const auto [bytes, isOutput] = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    const bool sent = out_->write(bytes.constData(), std::size_t(bytes.size()));
    lock.lock();
    queued_ -= bytes.size();
    if (isOutput) queuedOutput_ -= bytes.size();
    // The reader finds out that the client has gone, and ends the session.
    if (!sent) closed_ = true;
    if (queue_.empty() && lostOutput_ > 0) {
      const QString notice =
          QString("\n%1 characters of output were lost, as the debug client fell behind.\n")
              .arg(std::exchange(lostOutput_, 0));
      enqueue({{"type", "event"},
               {"event", "output"},
               {"body", QJsonObject{{"category", "console"}, {"output", notice}}}});
    }
  }
}
