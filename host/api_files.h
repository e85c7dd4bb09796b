#pragma once

#include "host/codes.h"

/// Files, folders and their names.
class CVyFileAPI {
 public:
  /// Year, month, day of the week, day, hour, minute, second, millisecond.
  using FileTime = std::array<std::int32_t, 8>;

  /// An existing target is refused, unless the copy is to be appended to it.
  virtual HostCode FileCopy(const CVyString& source, const CVyString& target, bool append,
                            std::int64_t& bytesCopied) = 0;
  virtual HostCode FileDelete(const CVyString& path) = 0;
  virtual HostCode FileDirectoryP(const CVyString& path) = 0;
  virtual HostCode FileRename(const CVyString& path, const CVyString& newPath) = 0;
  virtual HostCode FileSize(const CVyString& path, std::int64_t& size) = 0;
  virtual HostCode FileSysTime(const CVyString& path, FileTime& modified) = 0;

  virtual HostCode FilenameBase(const CVyString& path, CVyString& base) = 0;
  virtual HostCode FilenameDirectory(const CVyString& path, CVyString& folder) = 0;
  /// With its dot.
  virtual HostCode FilenameExtension(const CVyString& path, CVyString& extension) = 0;
  /// A path that no file has yet.
  virtual HostCode FilenameMktemp(const char16_t* pattern, const char16_t* folder,
                                  const char16_t* extension, CVyString& path) = 0;

  /// A negative mode lists only folders, a positive one only files.
  virtual HostCode DirectoryFiles(const char16_t* folder, const char16_t* pattern, int mode,
                                  gxa_resbufW** names) = 0;

 protected:
  ~CVyFileAPI() = default;
};
