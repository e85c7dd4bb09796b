#pragma once

#include "console/question.h"
#include "host/api_input.h"

class ConsoleDocument;

class ConsoleInput : public virtual CVyInputAPI, private CVyCommandLine {
 public:
  explicit ConsoleInput(ConsoleDocument& document) : document_(document) {}

  /// Asks, under the options of the last `InitGet`, until the answer is good. It is `Ok` only when
  /// it is a value.
  HostCode ask(InputRequest kind, const char16_t* prompt, Answer& answer,
               const Point* base = nullptr);

  /// The answer of an operation that ends with a keyword.
  HostCode answerKeyword(const CVyString& keyword) {
    keyword_ = keyword;
    return HostCode::Keyword;
  }

  CVyCommandLine* GetCommandLine() override { return this; }
  HostCode GetInput(CVyString& keyword) override;
  HostCode InitGet(std::uint16_t flags, const char16_t* keywords) override;

  HostCode GetPoint(const Point* base, const char16_t* prompt, Point& point) override;
  HostCode GetCorner(const Point& base, const char16_t* prompt, Point& point) override;
  HostCode GetDist(const Point* base, const char16_t* prompt, double& distance) override;
  HostCode GetAngle(const Point* base, const char16_t* prompt, double& angle) override;
  HostCode GetOrient(const Point* base, const char16_t* prompt, double& angle) override;
  HostCode GetInt(const char16_t* prompt, std::int32_t& value) override;
  HostCode GetReal(const char16_t* prompt, double& value) override;
  HostCode GetString(bool allowBlanks, const char16_t* prompt, CVyString& text) override;
  HostCode GetKword(const char16_t* prompt, CVyString& keyword) override;

  /// A line that is a point counts as a pick, any other as its keys and then Enter.
  HostCode GrRead(int flags, int& kind, gxa_resbufW** value, bool track) override;

  /// These show a dialog where one can be shown and FILEDIA allows it, and otherwise ask.
  HostCode GetFileD(const CVyString& title, const CVyString& proposal, const CVyString& extension,
                    std::uint16_t flags, CVyString& path) override;
  CVyString GetExistingDirectory(const CVyString& title, const CVyString& start) override;

 private:
  HostCode Read(const CVyString& prompt, CVyString& line) override;

  template <class T>
  HostCode askFor(InputRequest kind, const char16_t* prompt, T& value, const Point* base = nullptr);
  /// Asks until `accept` has made a path of the answer, or of the proposal for an empty one.
  HostCode askForPath(InputRequest kind, const CVyString& title, const CVyString& proposal,
                      const std::function<QString(const QString&)>& accept, CVyString& path);
  bool showsDialogs() const;

  ConsoleDocument& document_;
  std::uint16_t options_ = 0;
  CVyString keywords_;
  CVyString keyword_;
  CVyString unreadKeys_;
};
