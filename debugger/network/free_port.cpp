// The port for the debug server, a module of its own: the network library and the libraries that
// it brings are needed only once a debug server starts.

#include <QTcpServer>

extern "C" Q_DECL_EXPORT int vylispFreePort() {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}
