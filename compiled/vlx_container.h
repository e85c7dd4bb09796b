#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

/// The known types of member. A container may hold others.
enum class VlxType : std::uint16_t {
  Source = 0,
  Project = 1240,
  Compiled = 1330,
  Text = 1335,
  Macros = 1340,
  Dialog = 1350,
};

struct VlxRecord {
  VlxType type;
  QString name;
  std::string data;
};

/// Far above any real application. A member costs a file when it is loaded, and more memory than
/// the bytes that it takes in the container.
inline constexpr std::size_t kMostVlxMembers = 4096;

/// The members of a VLX file, which bundles an application. It does not look into them.
class CVyVlxContainer {
 public:
  /// After a failure, `records` has the members before the fault and `errorText` says what it was.
  bool LoadFile(const QString& path);
  bool Parse(std::string_view bytes);

  static QString TypeExtension(VlxType type);

  std::vector<VlxRecord> records;
  QString errorText;

 private:
  bool fail(const QString& reason);
};
