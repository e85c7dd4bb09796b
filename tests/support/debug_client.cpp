/*
 * Speaks the Debug Adapter Protocol to a server on this machine, blocking until each answer has
 * come. Requests go out through post(); receive() reads one message at a time, and take() picks
 * the wanted one and keeps the rest in untaken_. Replies and events may therefore arrive in any
 * order without being lost. Failures of the connection, of parsing or of a request surface as
 * std::runtime_error. The higher calls build on request() and event(), and attach() has to come
 * before those that inspect a program.
 */
#include "tests/support/debug_client.h"

#include <QJsonDocument>

namespace {

// Bounds each single wait, not a whole exchange.
constexpr int kPatience = 60'000;  // milliseconds

const QJsonObject kThread = {{"threadId", 100}};

void require(bool condition, const QString& failure) {
  if (!condition) throw std::runtime_error(failure.toStdString());
}

}  // namespace

DebugClient::DebugClient(int port) {
  socket_.connectToHost(QHostAddress::LocalHost, quint16(port));
  require(socket_.waitForConnected(kPatience), socket_.errorString());
}

// write() only queues the bytes, so the loop pushes them out before returning. A failed wait ends
// it without an exception.
void DebugClient::sendBytes(const QByteArray& bytes) {
  socket_.write(bytes);
  while (socket_.bytesToWrite() > 0 && socket_.waitForBytesWritten(kPatience)) continue;
}

// The length counts bytes, not characters, so the body must already be encoded.
QByteArray DebugClient::framed(const QByteArray& body) {
  return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

void DebugClient::post(const QString& command, const QJsonValue& arguments) {
  QJsonObject message = {{"seq", ++sequence_}, {"type", "request"}, {"command", command}};
  // Inserting an undefined value leaves the key out, which is how a request without arguments is
  // sent.
  message.insert("arguments", arguments);
  sendBytes(framed(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

QJsonObject DebugClient::receive() {
  // Tests before it waits, because the data may already be buffered and no further signal would
  // come.
  const auto waitUntil = [this](auto enough) {
    while (!enough()) require(socket_.waitForReadyRead(kPatience), socket_.errorString());
  };
  waitUntil([this] { return socket_.canReadLine(); });
  // Expects a single header line. For "Content-Length: 52" it reads 54 bytes, and the JSON parser
  // skips the line break in front.
  const qint64 length = socket_.readLine().split(':').last().toLongLong() + 2;  // the empty line
  waitUntil([&] { return socket_.bytesAvailable() >= length; });
  QJsonParseError error;
  const QJsonDocument message = QJsonDocument::fromJson(socket_.read(length), &error);
  require(message.isObject(), error.errorString());
  return message.object();
}

// Looks through the kept messages in order of arrival, then reads new ones until one fits. It
// returns only with a match; if none comes, the wait in receive() throws.
QJsonObject DebugClient::take(const QString& key, const QJsonValue& value) {
  for (std::size_t i = 0;; ++i) {
    if (i == untaken_.size()) untaken_.push_back(receive());
    const QJsonObject message = untaken_[i];
    if (message[key] != value) continue;
    untaken_.erase(untaken_.begin() + std::ptrdiff_t(i));
    return message;
  }
}

QJsonObject DebugClient::exchange(const QString& command, const QJsonValue& arguments) {
  post(command, arguments);
  // post() has just raised sequence_ to the number of this request, so answers to earlier posts
  // stay in the queue.
  return take("request_seq", sequence_);
}

QJsonObject DebugClient::request(const QString& command, const QJsonObject& arguments) {
  const QJsonObject response =
      exchange(command, arguments.isEmpty() ? QJsonValue(QJsonValue::Undefined) : arguments);
  require(response["success"].toBool(), command + ": " + response["message"].toString());
  return response["body"].toObject();
}

QJsonObject DebugClient::event(const QString& name) {
  return take("event", name)["body"].toObject();
}

// Counts only what has been read and not taken; it doesn't look at the socket.
int DebugClient::pending(const QString& name) const {
  return int(
      std::ranges::count_if(untaken_, [&](auto& message) { return message["event"] == name; }));
}

int DebugClient::pendingResponses() const {
  return int(
      std::ranges::count_if(untaken_, [](auto& message) { return message["type"] == "response"; }));
}

void DebugClient::receiveAtMost(int bytes) {
  // Sets the system's buffer for the socket, not the one Qt keeps.
  socket_.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, bytes);
}

bool DebugClient::isDropped() {
  // The state is tested first, since waiting for the end of a connection that is already closed
  // returns false.
  return socket_.state() == QTcpSocket::UnconnectedState || socket_.waitForDisconnected(kPatience);
}

void DebugClient::attach() {
  request("initialize", {{"adapterID", "vylisp"}});
  event("initialized");
  request("attach");
  request("configurationDone");
}

// Returns how many of the breakpoints the server accepted, which may be fewer than were asked for.
int DebugClient::setBreakpoints(const QString& path, const std::vector<int>& lines) {
  QJsonArray wanted;
  for (const int line : lines) wanted.append(QJsonObject{{"line", line}});
  const QJsonObject body =
      request("setBreakpoints", {{"source", QJsonObject{{"path", path}}}, {"breakpoints", wanted}});
  int verified = 0;
  for (const QJsonValue point : body["breakpoints"].toArray()) {
    verified += point["verified"].toBool();
  }
  return verified;
}

QJsonArray DebugClient::frames() { return request("stackTrace", kThread)["stackFrames"].toArray(); }

// Gives the reason and then each frame as name:line:column, for instance "step F:3:5". It takes
// the oldest stop not yet taken, so each stop must be consumed before the next is awaited.
std::string DebugClient::stop() {
  QString text = event("stopped")["reason"].toString();
  for (const QJsonValue frame : frames()) {
    text += QString(" %1:%2:%3")
                .arg(frame["name"].toString())
                .arg(frame["line"].toInt())
                .arg(frame["column"].toInt());
  }
  return text.toStdString();
}

std::string DebugClient::step(const QString& command) {
  request(command, kThread);
  return stop();
}

// Fetches the stack anew each time, so the reference belongs to the current stop; frame is an
// index into that stack.
QJsonValue DebugClient::scope(const QString& name, int frame) {
  const QJsonObject body = request("scopes", {{"frameId", frames().at(frame)["id"]}});
  for (const QJsonValue scope : body["scopes"].toArray()) {
    if (scope["name"] == name) return scope["variablesReference"];
  }
  throw std::runtime_error("no such scope");
}

QJsonArray DebugClient::variables(const QJsonValue& reference) {
  return request("variables", {{"variablesReference", reference}})["variables"].toArray();
}

// Joins the variables as name=value:type with spaces between, so a test can compare a whole scope
// with one string.
std::string DebugClient::shown(const QJsonValue& reference) {
  QStringList texts;
  for (const QJsonValue v : variables(reference)) {
    texts += v["name"].toString() + '=' + v["value"].toString() + ':' + v["type"].toString();
  }
  return texts.join(' ').toStdString();
}

std::string DebugClient::evaluate(const QString& expression, const QString& context) {
  const QJsonObject body = request("evaluate", {{"expression", expression}, {"context", context}});
  return body["result"].toString().toStdString();
}
