// Finding entities by where they are. With no screen, an entity is the box around it as seen from
// above. Only model space is in view, without the layers that are off or frozen. The points
// given are in the user's coordinates.
#pragma once

#include "host/codes.h"
#include "platform/sdk/database.h"

class ConsoleDocument;

enum class Window { Inside, Crossing };

std::vector<OdDbObject*> entitiesIn(ConsoleDocument& document, const Point& corner,
                                    const Point& opposite, Window kind);
/// The same, with a polygon of any shape for the window; it closes by itself.
std::vector<OdDbObject*> entitiesInPolygon(ConsoleDocument& document,
                                           const std::vector<Point>& corners, Window kind);
/// The entities that a line through the points crosses.
std::vector<OdDbObject*> entitiesOnFence(ConsoleDocument& document,
                                         const std::vector<Point>& points);

/// Of the entities whose box holds the point, the one with the smallest, and then the latest.
OdDbObject* entityAt(ConsoleDocument& document, const Point& point);

/// The low and the high corner of an entity's box, in the world. Empty when it has no points.
std::optional<std::pair<Point, Point>> boxAround(const OdDbObject& entity);

struct NestedEntity {
  const OdDbObject* entity = nullptr;
  std::vector<const OdDbObject*> containers;  // block references, innermost first
  Matrix toWorld{};
};

/// The same, but it looks into block references.
NestedEntity nestedEntityAt(ConsoleDocument& document, const Point& point);
