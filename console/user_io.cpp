/*
 * Prints alerts on a line of their own; message boxes take that path when `widgets()` gives null.
 */
#include "console/user_io.h"

#include "console/gui.h"

void ConsoleUserIO::Alert(const CVyString& text) {
  terminal_.endLine();
  terminal_.write(text + u"\n");
}

bool ConsoleUserIO::Show(const CVyMessageBox& box) {
  Widgets* shown = widgets();
  if (!shown) {
    Alert(box.title + u":\n" + box.text);
    return false;
  }
  return shown->show(box);
}
