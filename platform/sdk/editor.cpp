#include "platform/sdk/editor.h"

OdEditor* odedEditor() {
  // Never destroyed: static reactors remove themselves in an order that nobody controls.
  static OdEditor* const editor = new OdEditor;
  return editor;
}
