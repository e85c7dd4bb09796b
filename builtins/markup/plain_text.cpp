// HTML to plain text, a module of its own: Qt's text documents bring the graphical libraries, which
// cost more to map than all the rest of an engine's start.

#include <QTextDocument>

extern "C" Q_DECL_EXPORT void vylispPlainText(const QString& html, QString& text) {
  QTextDocument document;
  document.setHtml(html);
  text = document.toPlainText();
}
