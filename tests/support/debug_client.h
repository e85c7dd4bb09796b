#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QTcpSocket>
#include <string>
#include <vector>

/// The editor's side of the Debug Adapter Protocol. Whatever waits throws when it waits in vain.
class DebugClient {
 public:
  explicit DebugClient(int port);

  void sendBytes(const QByteArray& bytes);
  static QByteArray framed(const QByteArray& body);
  /// Sends a request without waiting for its response.
  void post(const QString& command, const QJsonValue& arguments = QJsonValue::Undefined);
  /// The whole response, and the body of one that must be a success.
  QJsonObject exchange(const QString& command, const QJsonValue& arguments = QJsonValue::Undefined);
  QJsonObject request(const QString& command, const QJsonObject& arguments = {});
  /// The body of the oldest event of a name that was not taken yet.
  QJsonObject event(const QString& name);
  /// Events of a name that have come and were not taken.
  int pending(const QString& name) const;
  /// Responses that have come and were not taken.
  int pendingResponses() const;
  /// How much the system takes in for this client while it does not read.
  void receiveAtMost(int bytes);
  /// Whether the server ends the connection.
  bool isDropped();

  void attach();
  /// Answers how many of them were verified.
  int setBreakpoints(const QString& path, const std::vector<int>& lines);
  /// Waits for a stop, and tells its reason and the frames: "step INNER:3:4 OUTER:7:9".
  std::string stop();
  /// Lets the engine run on by a request such as "next", up to the next stop.
  std::string step(const QString& command);
  QJsonArray frames();
  /// The reference of a scope of a frame, the innermost being 0.
  QJsonValue scope(const QString& name, int frame = 0);
  QJsonArray variables(const QJsonValue& reference);
  /// The same, as "NAME=value:type" with blanks between.
  std::string shown(const QJsonValue& reference);
  std::string evaluate(const QString& expression, const QString& context = "repl");

 private:
  QJsonObject take(const QString& key, const QJsonValue& value);
  QJsonObject receive();

  QTcpSocket socket_;
  int sequence_ = 0;
  std::vector<QJsonObject> untaken_;
};
