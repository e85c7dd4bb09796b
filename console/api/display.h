#pragma once

#include "host/api_display.h"

class ConsoleDocument;

/// The console has a text screen, and one viewport whose view it keeps but does not show. What is
/// meant for the graphics screen or for a progress indicator is accepted and goes nowhere.
class ConsoleDisplay : public virtual CVyDisplayAPI {
 public:
  explicit ConsoleDisplay(ConsoleDocument& document) : document_(document) {}

  HostCode GrDraw(const Point*, const Point*, int, bool) override { return HostCode::Ok; }
  HostCode GrVecs(const gxa_resbufW*, const Matrix&) override { return HostCode::Ok; }
  HostCode GrText(const char16_t*, std::optional<int>, std::optional<int>) override {
    return HostCode::Ok;
  }
  HostCode GrClear() override { return HostCode::Ok; }
  HostCode Redraw(const EntityName&, int) override { return HostCode::Ok; }

  HostCode GraphScr() override;
  HostCode TextScr() override { return HostCode::Ok; }
  void TextPage() override {}
  HostCode ClearTextScr() override;

  HostCode SetView(const gxa_resbufW* view, int viewport) override;
  HostCode GetActVport(std::int32_t& space, std::int32_t& viewport) override;
  HostCode SetActVport(std::int16_t space, std::int16_t viewport) override;
  HostCode VPorts(gxa_resbufW** viewports) override;

  void ProgressStart(const CVyString&) override {}
  void ProgressSetPosition(int) override {}
  void ProgressStop() override {}

 private:
  ConsoleDocument& document_;
};
