#pragma once

#include <optional>

#include "host/codes.h"

/// The screens, temporary graphics, viewports and the progress indicator.
class CVyDisplayAPI {
 public:
  /// An end that the program gave wrongly is null.
  virtual HostCode GrDraw(const Point* from, const Point* to, int colour, bool highlight) = 0;
  /// The chain holds colours and points, and no list markers.
  virtual HostCode GrVecs(const gxa_resbufW* vectors, const Matrix& transformation) = 0;
  virtual HostCode GrText(const char16_t* text, std::optional<int> box,
                          std::optional<int> highlight) = 0;
  virtual HostCode GrClear() = 0;
  /// A name of zeros stands for the whole drawing.
  virtual HostCode Redraw(const EntityName& entity, int mode) = 0;

  virtual HostCode GraphScr() = 0;
  virtual HostCode TextScr() = 0;
  virtual void TextPage() = 0;
  virtual HostCode ClearTextScr() = 0;

  /// Viewport 0 is the active one.
  virtual HostCode SetView(const gxa_resbufW* view, int viewport) = 0;
  virtual HostCode GetActVport(std::int32_t& space, std::int32_t& viewport) = 0;
  virtual HostCode SetActVport(std::int16_t space, std::int16_t viewport) = 0;
  /// For each viewport its number, its lower left and its upper right corner.
  virtual HostCode VPorts(gxa_resbufW** viewports) = 0;

  virtual void ProgressStart(const CVyString& label) = 0;
  virtual void ProgressSetPosition(int position) = 0;
  virtual void ProgressStop() = 0;

 protected:
  ~CVyDisplayAPI() = default;
};
