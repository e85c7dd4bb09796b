/*
 * Declares the file calls of the console, which keep no state between them. The class is a buffer
 * API as well, because DirectoryFiles returns its names as a chain of buffers that it allocates
 * through itself.
 */
#pragma once

#include "host/api_buffers.h"
#include "host/api_files.h"

/// The real file system. A relative path starts in the current folder.
class ConsoleFiles : public virtual CVyFileAPI, public virtual CVyBufferAPI {
 public:
  // With append false an existing target is refused. After a failed read or write, bytesCopied
  // tells how much had been copied.
  HostCode FileCopy(const CVyString& source, const CVyString& target, bool append,
                    std::int64_t& bytesCopied) override;
  HostCode FileDelete(const CVyString& path) override;
  HostCode FileDirectoryP(const CVyString& path) override;
  HostCode FileRename(const CVyString& path, const CVyString& newPath) override;
  HostCode FileSize(const CVyString& path, std::int64_t& size) override;
  HostCode FileSysTime(const CVyString& path, FileTime& modified) override;
  HostCode FilenameBase(const CVyString& path, CVyString& base) override;
  HostCode FilenameDirectory(const CVyString& path, CVyString& folder) override;
  HostCode FilenameExtension(const CVyString& path, CVyString& extension) override;
  // Chooses a path but does not create the file.
  HostCode FilenameMktemp(const char16_t* pattern, const char16_t* folder,
                          const char16_t* extension, CVyString& path) override;
  HostCode DirectoryFiles(const char16_t* folder, const char16_t* pattern, int mode,
                          gxa_resbufW** names) override;
};
