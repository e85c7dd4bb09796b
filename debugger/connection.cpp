/*
 * Stands between the debugger's client and the protocol library, and keeps a log file.
 * ClientReader::read() takes one message at a time from the client: receiveBody() cuts it out of
 * the stream, parseMessage() checks it and framed() writes it anew. received_ holds raw bytes not
 * yet used, checked_ those still to be handed to the library. The first message that fails ends
 * the session with a disconnect request.
 */
#include "debugger/connection.h"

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
  // Stays 0, and is refused below, if the field is missing or no number. toLongLong() skips blanks
  // and the "\r" left by the split, so "Content-Length: 52\r" gives 52.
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
  // Bounds the recursion, with the outermost object at depth 0.
  if (depth > kDeepestNesting) return false;
  if (value.isArray()) return std::ranges::all_of(value.toArray(), soundPart);
  // For numbers, booleans and null toString() is empty, which passes.
  if (!value.isObject()) return value.toString().isValidUtf16();
  const QJsonObject object = value.toObject();
  return std::ranges::all_of(
      object.keys(), [&](const QString& key) { return soundPart(key) && soundPart(object[key]); });
}

std::optional<QJsonObject> parseMessage(const QByteArray& body) {
  const QJsonDocument document = QJsonDocument::fromJson(body);
  // Text that is not JSON gives a null document, which is no object either.
  if (!document.isObject() || !isSound(document.object())) return std::nullopt;
  return document.object();
}

/// Written anew, so that the library parses what was checked and nothing else.
QByteArray framed(QJsonObject message) {
  // The protocol lets a client leave out arguments that are all optional; the library does not.
  if (!message.contains("arguments")) message["arguments"] = QJsonObject();
  // The length counts bytes of UTF-8, not characters.
  const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
  return "Content-Length: " + QByteArray::number(body.size()) + kHeaderEnd.data() + body;
}

}  // namespace

ProtocolLog::ProtocolLog(const QString& path) : file_(path) {
  // A new file: an old one may be a link, or open to others.
  file_.remove();
  // NewOnly fails if a file of that name has appeared since the removal. The log then stays closed
  // and write() returns false.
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
  return file_.isOpen() && file_.write(static_cast<const char*>(bytes), qint64(count)) >= 0;
}

void ClientReader::close() {
  // Set before the stream closes, so that a read() which fails because of it neither calls
  // onLeave_ nor invents a disconnect.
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
    // Gives up on a client that sends more than this without ending its header.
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
  // What follows the body is the start of the next message, and stays for the next call.
  received_.remove(0, *length);
  return body;
}

std::size_t ClientReader::read(void* buffer, std::size_t most) {
  // A new message is fetched only when the last has been handed over in full. Once left_ is set,
  // nothing more is read from the client.
  if (checked_.isEmpty() && !left_) {
    const std::optional<QByteArray> body = receiveBody();
    if (const auto message = body ? parseMessage(*body) : std::nullopt) {
      checked_ = framed(*message);
    } else if (!closed_) {
      left_ = true;
      in_->close();
      onLeave_();
      // The library gets this as if the client had sent it. When it is used up, the next call
      // returns 0, the end of the stream.
      checked_ = framed({{"seq", 0}, {"type", "request"}, {"command", "disconnect"}});
    }
  }
  if (checked_.isEmpty()) closed_ = true;
  // The library may ask for fewer bytes than the message has; the rest waits in checked_.
  const qsizetype count = std::min(checked_.size(), qsizetype(most));
  std::copy_n(checked_.constData(), count, static_cast<char*>(buffer));
  checked_.remove(0, count);
  return std::size_t(count);
}

bool ClientWriter::write(const void* bytes, std::size_t count) {
  const SignalShield shield;
  return out_->write(bytes, count);
}
