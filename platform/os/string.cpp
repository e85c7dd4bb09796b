/*
 * Converts, trims and escapes text in place or through Qt.
 */
#include "platform/os/string.h"

CVyString CVyString::fromUtf8(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

CVyString& CVyString::makeUpper() {
  for (char16_t& c : *this) {
    if (c >= u'a' && c <= u'z') c -= u'a' - u'A';
    if (c >= 0x80) c = QChar(c).toUpper().unicode();
  }
  return *this;
}

CVyString& CVyString::makeLower() {
  for (char16_t& c : *this) {
    if (c >= u'A' && c <= u'Z') c += u'a' - u'A';
    if (c >= 0x80) c = QChar(c).toLower().unicode();
  }
  return *this;
}

CVyString& CVyString::trimLeft(WideView set) {
  // When every character is in the set, the search gives npos and the whole text goes.
  erase(0, find_first_not_of(set));
  return *this;
}

CVyString& CVyString::trimRight(WideView set) {
  // Here npos + 1 wraps round to 0, which also erases everything.
  erase(find_last_not_of(set) + 1);
  return *this;
}

CVyString CVyString::EncodeHTML() const { return qt().toHtmlEscaped(); }

CVyString CVyString::DecodeHTML() const {
  if (find(u'&') == npos) return *this;
  // The ampersand comes last, so that "&amp;lt;" becomes "&lt;" and not "<".
  return qt()
      .replace("&lt;", "<")
      .replace("&gt;", ">")
      .replace("&quot;", "\"")
      .replace("&amp;", "&");
}
