#pragma once

#include <QString>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <string_view>

/// A cursor in code that somebody else keeps. It never leaves the code: a number that the end cuts
/// off reads as 0, and the cursor stays where it is.
class CVyFasStream {
 public:
  explicit CVyFasStream(std::string_view code = {}) : code_(code) {}

  std::int64_t position() const { return position_; }
  std::int64_t remaining() const { return std::ssize(code_) - position_; }
  bool atEnd() const { return remaining() == 0; }

  /// Refuses a place outside the code.
  bool Seek(std::int64_t position) {
    if (position < 0 || position > std::ssize(code_)) return false;
    position_ = position;
    return true;
  }

  template <std::integral Number>
  Number Read() {
    if (remaining() < std::int64_t{sizeof(Number)}) return 0;
    const char* bytes = code_.data() + position_;
    position_ += sizeof(Number);
    return qFromLittleEndian<Number>(bytes);
  }
  std::uint8_t ReadByte() { return Read<std::uint8_t>(); }
  std::uint16_t ReadWord() { return Read<std::uint16_t>(); }
  std::int32_t ReadLong() { return Read<std::int32_t>(); }

  /// As many of `count` bytes as are left.
  std::string_view ReadBytes(std::int64_t count) {
    const std::string_view bytes = code_.substr(position_, std::max<std::int64_t>(count, 0));
    position_ += std::ssize(bytes);
    return bytes;
  }

  /// The bytes up to the next zero, which is passed too.
  std::string_view ReadString() {
    const std::string_view text =
        ReadBytes(std::int64_t(std::min(code_.find('\0', position_), code_.size())) - position_);
    ReadByte();
    return text;
  }

 private:
  std::string_view code_;
  std::int64_t position_ = 0;
};

/// Names and strings in compiled files are Latin-1, whatever the code page.
inline QString fromLatin1(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), std::ssize(bytes));
}
