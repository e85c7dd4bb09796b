#include "engine/protected_source.h"

#include <QtEndian>
#include <bit>

#include "host/services.h"

namespace {

using Word = std::uint16_t;

constexpr qsizetype kSetUpBytes = 30;
constexpr Word kFirstUnsupportedVersion = 50;

struct Edition {
  WideView tag;
  Word reloadAddend, reloadThreshold;
};

Edition edition() {
  if (GetVySystemServices()->GetResources()->IsPwEdition()) {
    return {u"VyLISP protected source PW", 43, 12};
  }
  return {u"VyLISP protected source ST", 17, 8};
}

Word wordAt(const QByteArray& bytes, qsizetype offset) {
  return qFromLittleEndian<Word>(bytes.constData() + offset);
}

/// The state of the descrambler.
struct DEKOD {
  Word key = 0;
  Word reloadStart, reload, countdown;  // of the words between two filler bytes
};

/// Sets the descrambler up from the block that follows the header line.
DEKOD LIIO_OrvinDekodVorsp(const QByteArray& block, Word reloadAddend) {
  const auto w = [&](int index) { return wordAt(block, 2 * index); };
  Word seed = ((2 * w(2)) ^ w(3)) + w(4);
  seed = ((2 * seed) ^ w(5)) - w(6);
  seed = ((2 * seed) ^ w(7)) + w(8);

  const Word reload = seed + reloadAddend;
  DEKOD state{.reloadStart = reload, .reload = reload, .countdown = reload};
  for (int i = 2; i <= 8; ++i) state.key ^= w(i) + i + seed;
  return state;
}

}  // namespace

WideView protectedHeaderTag() { return edition().tag; }

LispStatus descramble(const QByteArray& scrambled, QByteArray& plain) {
  if (scrambled.size() < kSetUpBytes) return LispStatus::DeviceError;
  if ((wordAt(scrambled, 0) ^ wordAt(scrambled, 2)) >= kFirstUnsupportedVersion) {
    return LispStatus::UnsupportedProtectedFile;
  }

  const auto [tag, reloadAddend, reloadThreshold] = edition();
  DEKOD state = LIIO_OrvinDekodVorsp(scrambled, reloadAddend);
  for (qsizetype offset = kSetUpBytes; offset + 2 <= scrambled.size(); offset += 2) {
    Word kept = wordAt(scrambled, offset);
    const Word word = kept ^ state.key;
    plain.append(char(word)).append(char(word >> 8));
    if (--state.countdown == 0) {
      ++offset;
      state.reload = state.reload <= reloadThreshold ? state.reloadStart : state.reload - 1;
      state.countdown = state.reload;
      kept ^= state.reload;
    }
    const Word rotated = std::rotl(kept, 1);
    state.key = rotated ^ (2 * (rotated & 0xFF));
  }
  return LispStatus::Ok;
}
