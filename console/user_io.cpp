#include "console/user_io.h"

#include <QApplication>
#include <QMessageBox>

#include "console/gui.h"

void ConsoleUserIO::Alert(const CVyString& text) {
  terminal_.endLine();
  terminal_.write(text + u"\n");
}

bool ConsoleUserIO::Show(const CVyMessageBox& box) {
  if (!startWidgets()) {
    Alert(box.title + u":\n" + box.text);
    return false;
  }
  constexpr QMessageBox::Icon kIcons[] = {QMessageBox::NoIcon, QMessageBox::Critical,
                                          QMessageBox::Question, QMessageBox::Warning,
                                          QMessageBox::Information};
  const bool asks = box.icon == CVyMessageBox::Icon::Question;
  QMessageBox window(kIcons[int(box.icon)], box.title.qt(), box.text.qt(),
                     asks ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                     QApplication::activeWindow(),
                     Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  window.setTextFormat(Qt::PlainText);
  if (box.icon == CVyMessageBox::Icon::None) QApplication::beep();
  return window.exec() == QMessageBox::Yes;
}
