// The text helpers of the platform.

#include <gmock/gmock.h>

#include "platform/os/string.h"

namespace {

// Plain ASCII takes a way of its own, which must end where Qt's folding of case ends.
TEST(Text, EqualsIgnoringCaseWhereQtFoldsCaseToEquals) {
  const std::pair<WideView, WideView> pairs[] = {
      {u"nan", u"NaN"},
      {u"nan", u"nano"},
      {u"", u""},
      {u"a", u""},
      {u"[", u"{"},
      {u"@", u"`"},
      {u"Z", u"z"},
      {u"Größe", u"GRÖSSE"},
      {u"größe", u"GRÖßE"},
      {u"k", u"\u212A"},
      {u"s", u"\u017F"},
      {u"xk", u"X\u212A"},
      {u"a\U0001F600b", u"A\U0001F600B"},
      {u"a\U0001F600b", u"A\U0001F601B"},
  };
  for (const auto& [a, b] : pairs) {
    EXPECT_EQ(equalsIgnoringCase(a, b),
              QStringView(a).compare(QStringView(b), Qt::CaseInsensitive) == 0)
        << QStringView(a).toString().toStdString() << " against "
        << QStringView(b).toString().toStdString();
  }
}

}  // namespace
