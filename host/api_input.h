#pragma once

#include "host/codes.h"

class CVyCommandLine {
 public:
  /// Shows the HTML-encoded prompt and reads one line, blanks included.
  virtual HostCode Read(const CVyString& prompt, CVyString& line) = 0;

 protected:
  ~CVyCommandLine() = default;
};

/// The bits of a request for a file that the engine knows. The others are the host's.
namespace FileRequest {

enum : std::uint16_t { SeveralFiles = 0x100, Folder = 0x200 };

}  // namespace FileRequest

/// Asking the user. A prompt and a base point may be absent. An empty answer is `NoResult`.
class CVyInputAPI {
 public:
  virtual CVyCommandLine* GetCommandLine() = 0;
  /// The keyword behind the last answer of `HostCode::Keyword`.
  virtual HostCode GetInput(CVyString& keyword) = 0;
  /// Sets the options and the keywords of the next request.
  virtual HostCode InitGet(std::uint16_t flags, const char16_t* keywords) = 0;

  virtual HostCode GetPoint(const Point* base, const char16_t* prompt, Point& point) = 0;
  virtual HostCode GetCorner(const Point& base, const char16_t* prompt, Point& point) = 0;
  virtual HostCode GetDist(const Point* base, const char16_t* prompt, double& distance) = 0;
  /// An angle counts from the drawing's base angle, an orientation from the X axis.
  virtual HostCode GetAngle(const Point* base, const char16_t* prompt, double& angle) = 0;
  virtual HostCode GetOrient(const Point* base, const char16_t* prompt, double& angle) = 0;
  virtual HostCode GetInt(const char16_t* prompt, std::int32_t& value) = 0;
  virtual HostCode GetReal(const char16_t* prompt, double& value) = 0;
  virtual HostCode GetString(bool allowBlanks, const char16_t* prompt, CVyString& text) = 0;
  virtual HostCode GetKword(const char16_t* prompt, CVyString& keyword) = 0;

  /// One event of an input device. `kind` goes in as the cursor type and comes out as the event's.
  virtual HostCode GrRead(int flags, int& kind, gxa_resbufW** value, bool track) = 0;

  /// Several files come as one text, with ";" between them.
  virtual HostCode GetFileD(const CVyString& title, const CVyString& proposal,
                            const CVyString& extension, std::uint16_t flags, CVyString& path) = 0;
  /// Empty when the user chooses none.
  virtual CVyString GetExistingDirectory(const CVyString& title, const CVyString& start) = 0;

 protected:
  ~CVyInputAPI() = default;
};
