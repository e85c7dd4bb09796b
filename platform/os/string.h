#pragma once

#include <QString>
#include <string>
#include <string_view>

using WideView = std::u16string_view;

inline QString toQString(WideView text) { return QStringView(text).toString(); }

/// The text of every host interface: a standard string of 16-bit units that mixes with Qt's.
class CVyString : public std::u16string {
 public:
  CVyString() = default;
  CVyString(const char16_t* text) : std::u16string(text ? text : u"") {}
  CVyString(WideView text) : std::u16string(text) {}
  CVyString(std::u16string text) : std::u16string(std::move(text)) {}
  CVyString(const QString& text) : std::u16string(text.toStdU16String()) {}

  static CVyString fromUtf8(std::string_view bytes);

  QString qt() const { return toQString(*this); }
  std::string utf8_str() const { return qt().toStdString(); }

  /// Case conversion goes unit by unit, so the length never changes.
  CVyString& makeUpper();
  CVyString& makeLower();

  /// Remove every leading or trailing character that occurs in `set`.
  CVyString& trimLeft(WideView set);
  CVyString& trimRight(WideView set);

  CVyString EncodeHTML() const;
  CVyString DecodeHTML() const;
};

inline CVyString upperCased(CVyString text) { return std::move(text.makeUpper()); }
inline CVyString lowerCased(CVyString text) { return std::move(text.makeLower()); }

inline bool equalsIgnoringCase(WideView a, WideView b) {
  // Folding keeps the length. Plain ASCII, which most names are, needs no tables of the Qt library.
  if (a.size() != b.size()) return false;
  const auto lower = [](char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + u'a' - u'A') : c;
  };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((a[i] | b[i]) >= 0x80) {
      return QStringView(a.substr(i)).compare(QStringView(b.substr(i)), Qt::CaseInsensitive) == 0;
    }
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}
