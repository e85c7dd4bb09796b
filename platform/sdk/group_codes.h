// Group codes: the keys of the association lists that describe drawing objects.
#pragma once

#include <cstdint>

namespace GroupCode {

enum : std::int16_t {
  Operator = -4,  // in selection filters
  ExtendedData = -3,
  EntityReference = -2,
  EntityName = -1,
  Type = 0,
  Text = 1,
  Name = 2,
  Description = 3,
  Key = 3,  // of a dictionary entry
  Handle = 5,
  Linetype = 6,
  Style = 7,
  Layer = 8,
  Variable = 9,
  Position = 10,  // a start point, a centre, an insertion point or a vertex
  EndPoint = 11,
  Elevation = 38,
  Thickness = 39,
  Radius = 40,
  Height = 40,
  StartWidth = 40,
  EndWidth = 41,
  WidthFactor = 41,
  ScaleX = 41,
  ScaleY = 42,
  ScaleZ = 43,
  Bulge = 42,
  LinetypeScale = 48,
  Rotation = 50,  // angles are radians in memory and degrees in a file
  StartAngle = 50,
  EndAngle = 51,
  Invisible = 60,
  Colour = 62,  // negative for a layer that is off
  AttributesFollow = 66,
  PaperSpace = 67,
  Flags = 70,
  TabOrder = 71,
  VertexCount = 90,
  VertexId = 91,
  Subclass = 100,
  Control = 102,  // "{NAME" and "}" around a block of groups
  DimensionStyleHandle = 105,
  Normal = 210,
  OwnsEntries = 280,
  Plottable = 290,
  Owner = 330,
  Pointer = 340,
  SoftOwned = 350,
  HardOwned = 360,
  Lineweight = 370,
  LayoutName = 410,
  TrueColour = 420,
  ColourName = 430,
  Comment = 999,
  FirstExtended = 1000,
  Application = 1001,  // opens one application's part of the extended data
  ExtendedControl = 1002,
  ExtendedHandle = 1005,
};

}  // namespace GroupCode

enum class GroupKind { None, Text, Point, Real, Short, Long, Binary, Id };

/// What the values of a group code are. A lone Y or Z coordinate is a real.
constexpr GroupKind kindOfGroup(int code) {
  using enum GroupKind;
  // Each row holds up to its last code, from the one after the row before.
  constexpr struct {
    int last;
    GroupKind kind;
  } kRanges[] = {
      {-1, None},     {9, Text},    {18, Point},   {59, Real},    {79, Short},   {99, Long},
      {109, Text},    {112, Point}, {159, Real},   {169, Long},   {209, Short},  {219, Point},
      {269, Real},    {299, Short}, {309, Text},   {319, Binary}, {329, Text},   {369, Id},
      {389, Short},   {399, Id},    {409, Short},  {419, Text},   {429, Long},   {439, Text},
      {459, Long},    {469, Real},  {479, Text},   {481, Id},     {998, None},   {1003, Text},
      {1004, Binary}, {1009, Text}, {1019, Point}, {1059, Real},  {1070, Short}, {1071, Long},
  };
  for (const auto& range : kRanges) {
    if (code <= range.last) return range.kind;
  }
  return None;
}
