/*
 * Works out an index's colour by arithmetic, and finds the index for a colour by trying each
 * candidate through that same arithmetic.
 */
#include "console/widgets/colours.h"

#include <ranges>

// Ten named colours, then ten shades of each of 24 hues, then six greys.
QColor indexColour(int index) {
  static constexpr QRgb named[] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                   0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
  static constexpr int brightness[] = {255, 204, 153, 127, 76};
  static constexpr int greys[] = {51, 91, 132, 173, 214, 255};

  if (index < 0 || index > 255) return Qt::white;
  if (index < 10) return named[index];
  if (index >= 250) return QColor::fromHsv(0, 0, greys[index - 250]).toRgb();
  // Index 37 has hue (3 - 1) * 15 = 30 and shade 7, which is odd and so half saturated, with
  // brightness[3] = 127.
  const int hue = (index / 10 - 1) * 15, shade = index % 10;
  return QColor::fromHsv(hue, shade % 2 ? 128 : 255, brightness[shade / 2]).toRgb();
}

int nearestColourIndex(const QColor& colour) {
  // Of equal colours the lowest index wins: pure red gives 1, not 10.
  return std::ranges::min(std::views::iota(1, 256), {}, [&](int index) {
    const QColor other = indexColour(index);
    return std::hypot(other.red() - colour.red(), other.green() - colour.green(),
                      other.blue() - colour.blue());
  });
}
