/*
 * Answers view and viewport calls for a console that draws nothing. SetView keeps the centre and
 * height as variables of the document, while the viewport calls describe one fixed viewport, which
 * is also the one that SetActVport accepts.
 */
#include "console/api/display.h"

#include "console/api/api.h"
#include "console/host.h"

namespace {

constexpr int kModelSpace = 0, kOnlyViewport = 2;

}  // namespace

HostCode ConsoleDisplay::GraphScr() { return document_.fail(HostError::Unsupported); }

HostCode ConsoleDisplay::ClearTextScr() {
  document_.host().terminal().clear();
  return HostCode::Ok;
}

HostCode ConsoleDisplay::SetView(const gxa_resbufW* view, int viewport) {
  std::optional<Point> centre;
  double height = 0;
  // Groups may come in any order, and a repeated one overrides the earlier.
  for (; view; view = view->next) {
    if (view->type == GroupCode::Position) centre = std::to_array(view->value.point);
    if (view->type == GroupCode::Height) height = view->value.real;
  }
  // Height starts at 0, so a view without one fails here. The negated test also catches NaN, which
  // height <= 0 would let through. Nothing is stored until both values are known to be good.
  if (!centre || !(height > 0) || (viewport != 0 && viewport != kOnlyViewport)) {
    return document_.fail(HostError::InvalidArgument);
  }
  document_.variables().store(u"VIEWCTR", *centre);
  document_.variables().store(u"VIEWSIZE", height);
  return HostCode::Ok;
}

HostCode ConsoleDisplay::GetActVport(std::int32_t& space, std::int32_t& viewport) {
  space = kModelSpace;
  viewport = kOnlyViewport;
  return HostCode::Ok;
}

HostCode ConsoleDisplay::SetActVport(std::int16_t space, std::int16_t viewport) {
  if (space == kModelSpace && viewport == kOnlyViewport) return HostCode::Ok;
  return document_.fail(HostError::InvalidArgument);
}

HostCode ConsoleDisplay::VPorts(gxa_resbufW** viewports) {
  HostChain chain(document_.api());
  gxa_resbufW* number = chain.append(GXA_SHORT);
  gxa_resbufW* lowerLeft = chain.append(GXA_POINT_2D);
  gxa_resbufW* upperRight = chain.append(GXA_POINT_2D);
  if (!number || !lowerLeft || !upperRight) return HostCode::NoMemory;
  number->value.int16 = kOnlyViewport;
  upperRight->value.point[0] = upperRight->value.point[1] = 1;
  *viewports = chain.take();
  return HostCode::Ok;
}
