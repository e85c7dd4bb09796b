/*
 * Holds the rules for the groups of known object types and applies them to lists that callers pass
 * in. A static table of forms gives, for each fixed type, the required groups, the defaults in
 * order and the codes that may be left out or repeated. checkValues tests values against their
 * codes, checkGroups tests presence, place and range against the form, and completeGroups rebuilds
 * the list in the form's order with markers, defaults and counts. mergeGroups puts changes into a
 * list without sorting it, so a type with a fixed form needs completeGroups afterwards.
 */
#include "platform/sdk/object_types.h"

#include <cmath>
#include <ranges>
#include <utility>

#include "platform/sdk/database.h"

namespace {

using namespace GroupCode;
using Kind = OdDbObject::Kind;

constexpr char16_t kEntityMarker[] = u"AcDbEntity", kRecordMarker[] = u"AcDbSymbolTableRecord";
constexpr int kDashCount = 73, kDashLength = 49;  // of a line type's pattern
constexpr Point kOrigin{}, kUp{0, 0, 1};

/// The groups that any entity may have, and that stand before those of its type.
constexpr int kCommonCodes[] = {PaperSpace, Layer,         Linetype,  347,        Colour,
                                Lineweight, LinetypeScale, Invisible, TrueColour, ColourName,
                                440,        390,           284};
/// Proxy graphics, which any entity from a file may carry.
constexpr int kProxyCodes[] = {92, 160, 310};
// The order matters: completePolyline turns a code's index here into its place among the five
// groups it adds for a vertex, so both lists must change together.
constexpr int kVertexCodes[] = {Position, StartWidth, EndWidth, Bulge, VertexId};
constexpr int kSecondCorner = 11, kThirdCorner = 12, kFourthCorner = 13;
constexpr double kFullTurn = 6.283185307179586;

bool isAmong(const auto& values, const auto& value) {
  return std::ranges::find(values, value) != std::ranges::end(values);
}

// checkGroups reads `required` and takes(), while completeGroups walks `groups` from front to
// back. A Subclass in `groups` is a literal marker and may stand twice, as in TEXT, where 73
// follows the second one. `type` is only a view, so its string must outlive the form.
struct Form {
  WideView type;
  bool isEntity;
  std::vector<int> required;
  Groups groups;                   // in order, with their defaults; any others follow
  std::vector<int> optional = {};  // of those groups, the ones that stand only where given
  std::vector<int> repeated = {};  // the codes that may come many times, and stay in their order

  /// Whether an entity of the form can have a group.
  bool takes(int code) const {
    // Records accept any code. In an entity a code may be known from `repeated` alone: LWPOLYLINE
    // lists Position there and not in its groups, and its vertices would be refused without that
    // test.
    return !isEntity || code == Subclass || isAmong(kCommonCodes, code) ||
           isAmong(kProxyCodes, code) || isAmong(repeated, code) ||
           std::ranges::find(groups, code, &Group::code) != groups.end();
  }
};

Form entity(WideView type, std::vector<int> required, Groups groups, std::vector<int> optional = {},
            std::vector<int> repeated = {}) {
  return {
      type, true, std::move(required), std::move(groups), std::move(optional), std::move(repeated)};
}

/// The groups of a text, which attributes share.
Groups textGroups(Groups more) {
  // The caller's groups come last and begin with a marker of their own, which separates them from
  // those of the text.
  Groups groups = {{Subclass, u"AcDbText"},
                   {Thickness, 0.0},
                   {Position, kOrigin},
                   {Height, 1.0},
                   {Text, u""},
                   {Rotation, 0.0},
                   {WidthFactor, 1.0},
                   {51, 0.0},
                   {Style, u"Standard"},
                   {71, 0},
                   {72, 0},
                   {EndPoint, kOrigin},
                   {Normal, kUp}};
  groups.insert(groups.end(), more.begin(), more.end());
  return groups;
}

// A record requires just its name. Since it is no entity, further codes are accepted, and
// completeGroups puts those without a default at the end.
Form record(WideView type, const char16_t* marker, Groups groups = {}) {
  groups.insert(groups.begin(),
                {{Subclass, kRecordMarker}, {Subclass, marker}, {Name, u""}, {Flags, 0}});
  return {type, false, {Name}, std::move(groups)};
}

// Compares the name exactly, case included, and answers null for a type without a form. The table
// is built at the first call and stays unchanged, so the pointer may be kept. The order of groups
// in a form is the order in which completeGroups writes them, and a default that is not also
// listed as optional is added to an object that lacks it.
const Form* formOf(WideView type) {
  // clang-format off
  static const Form forms[] = {
      entity(u"LINE", {Position, EndPoint},
             {{Subclass, u"AcDbLine"}, {Thickness, 0.0}, {Position, kOrigin}, {EndPoint, kOrigin},
              {Normal, kUp}},
             {Thickness}),
      entity(u"CIRCLE", {Position, Radius},
             {{Subclass, u"AcDbCircle"}, {Thickness, 0.0}, {Position, kOrigin}, {Radius, 1.0},
              {Normal, kUp}},
             {Thickness}),
      entity(u"ARC", {Position, Radius, StartAngle, EndAngle},
             {{Subclass, u"AcDbCircle"}, {Thickness, 0.0}, {Position, kOrigin}, {Radius, 1.0},
              {Normal, kUp}, {Subclass, u"AcDbArc"}, {StartAngle, 0.0}, {EndAngle, 0.0}}),
      entity(u"POINT", {Position},
             {{Subclass, u"AcDbPoint"}, {Position, kOrigin}, {Thickness, 0.0}, {Normal, kUp},
              {Rotation, 0.0}},
             {Thickness, Rotation}),
      entity(u"TEXT", {Position, Height, Text}, textGroups({{Subclass, u"AcDbText"}, {73, 0}})),
      entity(u"ATTDEF", {Position, Height, Text, Name},
             textGroups({{Subclass, u"AcDbAttributeDefinition"}, {280, 0}, {Description, u""},
                         {Name, u""}, {Flags, 0}, {73, 0}, {74, 0}}),
             {280}),
      entity(u"ATTRIB", {Position, Height, Text, Name},
             textGroups({{Subclass, u"AcDbAttribute"}, {280, 0}, {Name, u""}, {Flags, 0},
                         {73, 0}, {74, 0}}),
             {280}),
      entity(u"MTEXT", {Position, Text},
             {{Subclass, u"AcDbMText"}, {Position, kOrigin}, {Height, 2.5}, {41, 0.0}, {46, 0.0},
              {71, 1}, {72, 1}, {Description, u""}, {Text, u""}, {Style, u"Standard"},
              {Normal, kUp}, {EndPoint, kOrigin}, {42, 0.0}, {43, 0.0}, {Rotation, 0.0}, {73, 1},
              {44, 1.0}, {90, 0}, {63, 0}, {45, 1.0}, {441, 0}},
             {46, Description, EndPoint, 42, 43, Rotation, 90, 63, 45, 441}, {Description}),
      entity(u"ELLIPSE", {Position, EndPoint, 40},
             {{Subclass, u"AcDbEllipse"}, {Position, kOrigin}, {EndPoint, kOrigin}, {Normal, kUp},
              {40, 1.0}, {41, 0.0}, {42, kFullTurn}}),
      entity(u"SOLID", {Position, kSecondCorner, kThirdCorner},
             {{Subclass, u"AcDbTrace"}, {Position, kOrigin}, {kSecondCorner, kOrigin},
              {kThirdCorner, kOrigin}, {kFourthCorner, kOrigin}, {Thickness, 0.0}, {Normal, kUp}}),
      entity(u"TRACE", {Position, kSecondCorner, kThirdCorner},
             {{Subclass, u"AcDbTrace"}, {Position, kOrigin}, {kSecondCorner, kOrigin},
              {kThirdCorner, kOrigin}, {kFourthCorner, kOrigin}, {Thickness, 0.0}, {Normal, kUp}}),
      entity(u"3DFACE", {Position, kSecondCorner, kThirdCorner},
             {{Subclass, u"AcDbFace"}, {Position, kOrigin}, {kSecondCorner, kOrigin},
              {kThirdCorner, kOrigin}, {kFourthCorner, kOrigin}, {Flags, 0}}),
      entity(u"XLINE", {Position, EndPoint},
             {{Subclass, u"AcDbXline"}, {Position, kOrigin}, {EndPoint, kOrigin}}),
      entity(u"RAY", {Position, EndPoint},
             {{Subclass, u"AcDbRay"}, {Position, kOrigin}, {EndPoint, kOrigin}}),
      entity(u"LWPOLYLINE", {Position},
             {{Subclass, u"AcDbPolyline"}, {VertexCount, 0}, {Flags, 0}, {43, 0.0},
              {Elevation, 0.0}, {Thickness, 0.0}},
             {43, Thickness}, {Position, StartWidth, EndWidth, Bulge, VertexId, Normal}),
      entity(u"POLYLINE", {},
             {{Subclass, u"AcDb2dPolyline"}, {AttributesFollow, 1}, {Position, kOrigin},
              {Thickness, 0.0}, {Flags, 0}, {40, 0.0}, {41, 0.0}, {71, 0}, {72, 0}, {73, 0},
              {74, 0}, {75, 0}, {Normal, kUp}},
             {Thickness, 40, 41, 71, 72, 73, 74, 75, Normal}),
      entity(u"VERTEX", {Position},
             {{Subclass, u"AcDbVertex"}, {Subclass, u"AcDb2dVertex"}, {Position, kOrigin},
              {40, 0.0}, {41, 0.0}, {Bulge, 0.0}, {Flags, 0}, {Rotation, 0.0}, {71, 0}, {72, 0},
              {73, 0}, {74, 0}, {VertexId, 0}},
             {40, 41, Bulge, Rotation, 71, 72, 73, 74, VertexId}),
      entity(u"INSERT", {Name, Position},
             {{Subclass, u"AcDbBlockReference"}, {AttributesFollow, 0}, {Name, u""},
              {Position, kOrigin}, {ScaleX, 1.0}, {ScaleY, 1.0}, {ScaleZ, 1.0}, {Rotation, 0.0},
              {Flags, 1}, {71, 1}, {44, 0.0}, {45, 0.0}, {Normal, kUp}},
             {AttributesFollow, Flags, 71, 44, 45}),
      entity(u"BLOCK", {Name},
             {{Subclass, u"AcDbBlockBegin"}, {Name, u""}, {Flags, 0}, {Position, kOrigin},
              {Description, u""}, {Text, u""}, {4, u""}},
             {Description, Text, 4}),
      entity(u"ENDBLK", {}, {{Subclass, u"AcDbBlockEnd"}}),
      entity(u"SEQEND", {}, {}),
      record(Table::Layer, u"AcDbLayerTableRecord",
             {{Colour, 7}, {Linetype, u"Continuous"}, {Plottable, 1}, {Lineweight, -3}}),
      record(Table::Linetype, u"AcDbLinetypeTableRecord",
             {{Description, u""}, {72, 65}, {kDashCount, 0}, {40, 0.0}}),
      record(Table::Style, u"AcDbTextStyleTableRecord",
             {{Height, 0.0}, {WidthFactor, 1.0}, {50, 0.0}, {71, 0}, {42, 2.5}, {3, u"txt"},
              {4, u""}}),
      record(Table::Viewport, u"AcDbViewportTableRecord"),
      record(Table::View, u"AcDbViewTableRecord"),
      record(Table::Ucs, u"AcDbUCSTableRecord"),
      record(Table::Application, u"AcDbRegAppTableRecord"),
      record(Table::DimensionStyle, u"AcDbDimStyleTableRecord"),
      record(Table::Block, u"AcDbBlockTableRecord"),
      {u"DICTIONARY", false, {}, {{Subclass, u"AcDbDictionary"}, {281, 1}}},
  };
  // clang-format on
  const Form* found = std::ranges::find(forms, type, &Form::type);
  return found == std::end(forms) ? nullptr : found;
}

// The complaint ends the sentence that the code begins: 40 with "is missing" gives "group 40 is
// missing".
[[noreturn]] void refuse(const char* complaint, int code) {
  throw OdError(eInvalidInput, QString("group %1 %2").arg(code).arg(complaint));
}

// The code alone decides which alternative the variant must hold. Reals and the coordinates of
// points must also be finite, so NaN and infinity are refused.
bool isSound(const Group& group) {
  // std::isfinite is overloaded and cannot be passed to all_of by its name, hence the lambda.
  const auto isFinite = [](double value) { return std::isfinite(value); };
  const auto& value = group.value;
  switch (kindOfGroup(group.code)) {
    case GroupKind::Text: return std::holds_alternative<CVyString>(value);
    case GroupKind::Point:
      return std::holds_alternative<Point>(value) && std::ranges::all_of(group.point(), isFinite);
    case GroupKind::Real: return std::holds_alternative<double>(value) && isFinite(group.real());
    case GroupKind::Short:
    case GroupKind::Long: return std::holds_alternative<std::int64_t>(value);
    case GroupKind::Binary: return std::holds_alternative<Group::Bytes>(value);
    case GroupKind::Id: return std::holds_alternative<OdDbObjectId>(value);
    default: return false;
  }
}

bool isBetween(std::int64_t value, std::int64_t low, std::int64_t high) {
  return value >= low && value <= high;
}

// Tests the range alone: takes() decides whether the code belongs to the form, and isSound whether
// the value has the right type. A code without a case here passes.
bool isInRange(const Form& form, const Group& group) {
  constexpr int kLastColour = 255, kByLayer = 256, kLastRgb = 0xFFFFFF;
  constexpr int kDefaultWeight = -3;  // of the layer; -2 and -1 are of the block and the layer
  const WideView type = form.type;
  const std::int64_t number = group.wideInteger();
  const bool isText = type == u"TEXT" || type == u"ATTRIB" || type == u"ATTDEF";
  if (type == Table::Layer) {
    // A layer that is off has a negative colour, so -7 passes here, while an entity's colour must
    // lie from 0 to 256.
    if (group.code == Colour) return number != 0 && isBetween(number, -kLastColour, kLastColour);
    if (group.code == Lineweight) return number == kDefaultWeight || isStandardLineweight(number);
  }
  if (!form.isEntity) return true;
  switch (group.code) {
    case Colour: return isBetween(number, 0, kByLayer);
    case Lineweight: return isBetween(number, kDefaultWeight, -1) || isStandardLineweight(number);
    case TrueColour: return isBetween(number, 0, kLastRgb);
    case Invisible:
    case PaperSpace: return isBetween(number, 0, 1);
    case LinetypeScale: return group.real() > 0;
    case Normal: return group.point() != kOrigin;
    // In these three types the group is a vector, the major axis or the direction, and needs a
    // length; a LINE may well end at the origin.
    case EndPoint:
      return group.point() != kOrigin || (type != u"ELLIPSE" && type != u"XLINE" && type != u"RAY");
    // Group 40 differs in meaning by type. In an ellipse it is the ratio of the axes, so 1.0
    // passes and 1.5 does not. Where the form requires it, and in MTEXT, it must be above zero;
    // elsewhere, as for the widths of a POLYLINE, zero will do.
    case 40:
      if (type == u"ELLIPSE") return group.real() > 0 && group.real() <= 1;
      return !isAmong(form.required, 40) && type != u"MTEXT" ? group.real() >= 0 : group.real() > 0;
    // Types other than texts go on to the test for INSERT, whose scales may be negative, which
    // mirrors the block, but not zero.
    case WidthFactor:  // and the scale in X
      if (isText) return group.real() > 0;
      [[fallthrough]];
    case ScaleY:
    case ScaleZ: return type != u"INSERT" || group.real() != 0;
    case 71:
      if (type == u"MTEXT") return isBetween(number, 1, 9);
      return !isText || number == 0 || number == 2 || number == 4;
    case 72:
      if (type == u"MTEXT") return number == 1 || number == 3 || number == 5;
      return !isText || isBetween(number, 0, 5);
    // The vertical alignment is 73 in a TEXT but 74 in attributes.
    case 73: return type != u"TEXT" || isBetween(number, 0, 3);
    case 74: return !isText || isBetween(number, 0, 3);
    default: return true;
  }
}

/// The fourth corner of a solid, a trace or a face is the third when it is not given.
void provideFourthCorner(WideView type, Groups& groups) {
  // This has to happen before the defaults are added, or the form would put the missing corner at
  // the origin.
  const bool hasCorners = type == u"SOLID" || type == u"TRACE" || type == u"3DFACE";
  const Group* third = findGroup(groups, kThirdCorner);
  if (hasCorners && third && !findGroup(groups, kFourthCorner)) {
    // Copied first, because emplace_back may move the groups and leave `third` dangling.
    const Point corner = third->point();
    groups.emplace_back(kFourthCorner, corner);
  }
}

/// Polylines and their vertices have the subclass of their kind, which their flags say.
void markKind(WideView type, Groups& groups) {
  if (type != u"POLYLINE" && type != u"VERTEX") return;
  const int flags = groupOf(groups, Flags).integer();
  const char16_t* kind;
  if (type == u"POLYLINE") {
    // The first match wins, so flags of 72, which is 64 + 8, give a poly-face mesh.
    kind = flags & 64   ? u"AcDbPolyFaceMesh"
           : flags & 16 ? u"AcDbPolygonMesh"
           : flags & 8  ? u"AcDb3dPolyline"
                        : u"AcDb2dPolyline";
  } else {
    // Bit 64 changes its meaning with bit 128: flags of 192 give a vertex of a poly-face mesh, 128
    // alone a face record and 64 alone a vertex of a polygon mesh.
    kind = flags & 128  ? (flags & 64 ? u"AcDbPolyFaceMeshVertex" : u"AcDbFaceRecord")
           : flags & 64 ? u"AcDbPolygonMeshVertex"
           : flags & 32 ? u"AcDb3dPolylineVertex"
                        : u"AcDb2dVertex";
  }
  // Only the last marker names the kind; in a VERTEX, AcDbEntity and AcDbVertex before it stay.
  // The result is used untested, so the form's markers must already be in the list.
  const auto last = std::ranges::find(std::views::reverse(groups), Subclass, &Group::code);
  last->value = CVyString(kind);
}

/// Sets a group that counts others to their number.
void count(Groups& groups, int counter, int counted) {
  // A given number is overwritten, but a missing counter is not added; the forms supply it as 0.
  // Three groups of code 49 in a line type set its 73 to 3.
  const auto number = std::ranges::count(groups, counted, &Group::code);
  for (Group& group : groups) {
    if (group.code == counter) group.value = number;
  }
}

/// Gives each vertex of a light polyline all its groups, in their order, with zero for what is
/// not given; they stand together where the first vertex stood. A vertex group before the first
/// vertex belongs to none, and goes.
void completePolyline(Groups& groups) {
  // Without any vertex this is the end, the loop does nothing and the count becomes 0.
  const auto firstVertex = std::ranges::find(groups, Position, &Group::code);
  Groups full(groups.begin(), firstVertex), vertices, after;
  for (auto group = firstVertex; group != groups.end(); ++group) {
    if (!isAmong(kVertexCodes, group->code)) {
      after.push_back(std::move(*group));
      continue;
    }
    if (group->code == Position) {
      Point point = group->point();
      // The vertices lie in one plane, whose height is in Elevation, so their own Z is dropped.
      point[2] = 0;
      vertices.insert(
          vertices.end(),
          {{Position, point}, {StartWidth, 0.0}, {EndWidth, 0.0}, {Bulge, 0.0}, {VertexId, 0}});
      // Position is the first of the five groups just added, hence the fifth from the end.
      vertices.end()[-5].flat = true;
    } else {
      // Overwrites the default in the latest vertex, which exists because the loop starts at a
      // Position. Bulge has index 3, and 3 - 5 = -2 reaches the fourth of the five groups. If a
      // vertex has the group twice, the later value stays.
      const auto place = std::ranges::find(kVertexCodes, group->code) - std::begin(kVertexCodes);
      vertices.end()[place - std::ssize(kVertexCodes)] = std::move(*group);
    }
  }
  std::erase_if(full, [](const Group& group) { return isAmong(kVertexCodes, group.code); });
  std::ranges::move(vertices, std::back_inserter(full));
  std::ranges::move(after, std::back_inserter(full));
  groups = std::move(full);
  count(groups, VertexCount, Position);
}

}  // namespace

// The order of the tests matters. Records and DICTIONARY have fixed forms too and would pass for
// entities if hasFixedForm were asked first, as would an XRECORD without markers.
Kind kindOfType(WideView type, GroupSpan groups) {
  if (isAmong(Table::All, type)) return Kind::Record;
  if (type == u"TABLE") return Kind::Table;
  if (type == u"DICTIONARY" || type == u"ACDBDICTIONARYWDFLT") return Kind::Dictionary;
  if (type == u"XRECORD") return Kind::Other;
  if (hasFixedForm(type) || !findGroup(groups, Subclass)) return Kind::Entity;
  const bool isEntity = isAmong(groups, Group(Subclass, kEntityMarker));
  return isEntity ? Kind::Entity : Kind::Other;
}

bool isReservedType(WideView type) {
  constexpr WideView kReserved[] = {u"SECTION", u"ENDSEC", u"TABLE",  u"ENDTAB",
                                    u"EOF",     u"BLOCK",  u"ENDBLK", u"SEQEND"};
  return !isValidSymbolName(type) || std::ranges::count(kReserved, type);
}

bool hasFixedForm(WideView type) { return formOf(type); }

// The binary search needs the list in ascending order. 25, for 0.25 mm, is found and 26 is not.
// Negative values are not listed, so isInRange tests them separately.
bool isStandardLineweight(std::int64_t hundredths) {
  constexpr int kLineweights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                  53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  return std::ranges::binary_search(kLineweights, hundredths);
}

// A whole number under a real code becomes a real before the test, since isSound accepts only a
// double there. When a later group is refused, those before it stay converted.
void checkValues(Groups& groups) {
  for (Group& group : groups) {
    const bool isWhole = std::holds_alternative<std::int64_t>(group.value);
    if (isWhole && kindOfGroup(group.code) == GroupKind::Real) group.value = group.real();
    if (group.code == Type || group.code == Comment) refuse("is out of place", group.code);
    if (!isSound(group)) refuse("cannot have this value", group.code);
  }
}

// A type without a form gets only the test for Application. For the others the first failure ends
// the check, and missing groups are reported before misplaced ones.
void checkGroups(WideView type, GroupSpan groups) {
  if (findGroup(groups, Application)) refuse("is out of place", Application);
  const Form* form = formOf(type);
  if (!form) return;
  for (const int code : form->required) {
    if (!findGroup(groups, code)) refuse("is missing", code);
  }
  // The leading blocks are not measured against the form.
  for (const Group& group : groups.subspan(leadingBlocks(groups))) {
    if (!form->takes(group.code)) refuse("is out of place", group.code);
    if (!isInRange(*form, group)) refuse("is out of range", group.code);
  }
}

void completeGroups(WideView type, Groups& groups) {
  const Form* form = formOf(type);
  // Goes first because it may append a group, which would invalidate `body`.
  provideFourthCorner(type, groups);
  const auto body = groups.begin() + std::ptrdiff_t(leadingBlocks(groups));
  if (!form) {
    // Without its marker, the data of a record could be taken for the groups before it.
    const Group marker(Subclass, u"AcDbXrecord");
    // A marker that already stands first is not doubled.
    if (type == u"XRECORD" && (body == groups.end() || *body != marker)) {
      groups.insert(body, marker);
    }
    return;
  }

  // Giving a group this code marks it as used: `take` does not find it again, and the final copy
  // leaves it out.
  constexpr std::int16_t kTaken = Subclass;  // given markers are dropped too
  Groups full(groups.begin(), body);
  full.reserve(groups.size() + form->groups.size());
  // Of a group that comes once the latest counts; one that may come many times keeps them all,
  // in their order, at its place: the pieces of a long text stand before its last piece.
  const auto take = [&](int code) {
    // The answer tells the loop over the form whether a default is needed. Given 40 as 1.0 and
    // later as 2.0, only the 2.0 moves to the new list, yet both are marked, so neither turns up
    // again at the end.
    const bool isRepeated = isAmong(form->repeated, code);
    Group* latest = nullptr;
    for (Group& group : std::span(body, groups.end())) {
      if (group.code != code) continue;
      if (isRepeated) full.push_back(group);
      (latest = &group)->code = kTaken;
    }
    // The loop has overwritten the code, so it is put back here.
    if (latest && !isRepeated) full.emplace_back(std::move(*latest)).code = std::int16_t(code);
    return latest != nullptr;
  };
  if (form->isEntity) {
    full.emplace_back(Subclass, kEntityMarker);
    // Common groups have no defaults: one that is absent stays absent.
    for (const int code : kCommonCodes) take(code);
  }
  // For a LINE with only its two points, this writes the marker, leaves out the optional
  // Thickness, writes the points and adds the Normal (0, 0, 1).
  for (const Group& standard : form->groups) {
    if (standard.code == Subclass) {
      full.push_back(standard);
    } else if (!take(standard.code) && !isAmong(form->optional, standard.code)) {
      full.push_back(standard);
    }
  }
  // The rest keep their order. In an LWPOLYLINE they include the vertices, whose codes are not in
  // the form's groups, so completePolyline can still tell which bulge follows which point.
  std::copy_if(body, groups.end(), std::back_inserter(full),
               [](const Group& group) { return group.code != kTaken; });
  // These last steps need the markers, flags and counters that the defaults have supplied.
  markKind(type, full);
  if (type == u"LWPOLYLINE") completePolyline(full);
  if (type == Table::Linetype) count(full, kDashCount, kDashLength);
  groups = std::move(full);
}

void mergeGroups(WideView type, Groups& groups, GroupSpan changes) {
  if (hasFixedForm(type)) {
    // A vertex is known only by its place, so the vertices change all together.
    const bool newVertices = type == u"LWPOLYLINE" && std::ranges::any_of(changes, [](auto& g) {
                               return isAmong(kVertexCodes, g.code);
                             });
    // The leading blocks of `groups` are kept, and those of `changes` are not copied.
    const auto body = groups.begin() + std::ptrdiff_t(leadingBlocks(groups));
    // If only a Bulge is changed, the old Positions go too, so the changes have to bring all the
    // vertices.
    const auto isReplaced = [&](const Group& group) {
      return findGroup(changes, group.code) || (newVertices && isAmong(kVertexCodes, group.code));
    };
    groups.erase(std::remove_if(body, groups.end(), isReplaced), groups.end());
    groups.insert(groups.end(), changes.begin() + std::ptrdiff_t(leadingBlocks(changes)),
                  changes.end());
    return;
  }
  // Without a form there is no order to restore, so a change overwrites the first group with its
  // code where it stands.
  for (const Group& change : changes) {
    const auto same = std::ranges::find(groups, change.code, &Group::code);
    // Searched anew for each change, since an insertion invalidates iterators.
    const auto marker = std::ranges::find(groups, Group(Subclass, kEntityMarker));
    if (same != groups.end()) {
      *same = change;
    } else {
      // A new common group goes right behind the AcDbEntity marker; at the end it would count as
      // part of the last subclass.
      const bool isCommon = marker != groups.end() && isAmong(kCommonCodes, change.code);
      groups.insert(isCommon ? marker + 1 : groups.end(), change);
    }
  }
}

// The same code can name a record in one type and be plain text in another. Name is the block of
// an INSERT but a BLOCK's own name, and Description is the style of a DIMENSION but a piece of the
// text in an MTEXT.
const char16_t* tableNamedBy(Kind kind, WideView type, int code) {
  if (code == Linetype && (kind == Kind::Entity || type == Table::Layer)) return Table::Linetype;
  if (kind != Kind::Entity) return nullptr;
  switch (code) {
    case Layer: return Table::Layer;
    case Style: return Table::Style;
    case Name: return type == u"INSERT" || type == u"DIMENSION" ? Table::Block : nullptr;
    case Description:
      return type == u"DIMENSION" || type == u"LEADER" ? Table::DimensionStyle : nullptr;
    default: return nullptr;
  }
}

// A POLYLINE has them whatever its groups say, an INSERT only if AttributesFollow is not zero.
bool hasSubEntities(WideView type, GroupSpan groups) {
  return type == u"POLYLINE" || (type == u"INSERT" && groupOf(groups, AttributesFollow).integer());
}

WideView ownerTypeOf(WideView type) {
  return type == u"VERTEX" ? u"POLYLINE" : type == u"ATTRIB" ? u"INSERT" : u"";
}
