#include "platform/sdk/object_types.h"

#include <cmath>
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
constexpr int kVertexCodes[] = {Position, StartWidth, EndWidth, Bulge, VertexId};

bool isAmong(const auto& values, const auto& value) {
  return std::ranges::find(values, value) != std::ranges::end(values);
}

struct Form {
  WideView type;
  bool isEntity;
  std::vector<int> required;
  Groups groups;  // in order, with their defaults; any others follow
};

Form entity(WideView type, std::vector<int> required, Groups groups) {
  return {type, true, std::move(required), std::move(groups)};
}

Form record(WideView type, const char16_t* marker, Groups groups = {}) {
  groups.insert(groups.begin(),
                {{Subclass, kRecordMarker}, {Subclass, marker}, {Name, u""}, {Flags, 0}});
  return {type, false, {Name}, std::move(groups)};
}

const Form* formOf(WideView type) {
  // clang-format off
  static const Form forms[] = {
      entity(u"LINE", {Position, EndPoint},
             {{Subclass, u"AcDbLine"}, {Position, kOrigin}, {EndPoint, kOrigin}, {Normal, kUp}}),
      entity(u"CIRCLE", {Position, Radius},
             {{Subclass, u"AcDbCircle"}, {Position, kOrigin}, {Radius, 1.0}, {Normal, kUp}}),
      entity(u"ARC", {Position, Radius, StartAngle, EndAngle},
             {{Subclass, u"AcDbCircle"}, {Thickness, 0.0}, {Position, kOrigin}, {Radius, 1.0},
              {Normal, kUp}, {Subclass, u"AcDbArc"}, {StartAngle, 0.0}, {EndAngle, 0.0}}),
      entity(u"POINT", {Position}, {{Subclass, u"AcDbPoint"}, {Position, kOrigin}, {Normal, kUp}}),
      entity(u"TEXT", {Position, Height, Text},
             {{Subclass, u"AcDbText"}, {Thickness, 0.0}, {Position, kOrigin}, {Height, 1.0},
              {Text, u""}, {Rotation, 0.0}, {WidthFactor, 1.0}, {51, 0.0}, {Style, u"Standard"},
              {71, 0}, {72, 0}, {EndPoint, kOrigin}, {Normal, kUp}, {Subclass, u"AcDbText"},
              {73, 0}}),
      entity(u"LWPOLYLINE", {Position},
             {{Subclass, u"AcDbPolyline"}, {VertexCount, 0}, {Flags, 0}, {Elevation, 0.0}}),
      entity(u"INSERT", {Name, Position},
             {{Subclass, u"AcDbBlockReference"}, {Name, u""}, {Position, kOrigin}, {ScaleX, 1.0},
              {ScaleY, 1.0}, {ScaleZ, 1.0}, {Rotation, 0.0}, {Normal, kUp}}),
      entity(u"BLOCK", {Name},
             {{Subclass, u"AcDbBlockBegin"}, {Name, u""}, {Flags, 0}, {Position, kOrigin}}),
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

[[noreturn]] void refuse(const char* complaint, int code) {
  throw OdError(eInvalidInput, QString("group %1 %2").arg(code).arg(complaint));
}

bool isSound(const Group& group) {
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

bool isInRange(const Form& form, const Group& group) {
  constexpr int kLastColour = 255, kByLayer = 256;
  const WideView type = form.type;
  if (group.code == Colour && type == Table::Layer) {
    return group.integer() != 0 && group.integer() >= -kLastColour &&
           group.integer() <= kLastColour;
  }
  if (!form.isEntity) return true;
  switch (group.code) {
    case Colour: return group.integer() >= 0 && group.integer() <= kByLayer;
    case Normal: return group.point() != kOrigin;
    case Radius: return !isAmong(form.required, Radius) || group.real() > 0;
    case ScaleX:
    case ScaleY:
    case ScaleZ: return type != u"INSERT" || group.real() != 0;
    default: return true;
  }
}

/// Sets a group that counts others to their number.
void count(Groups& groups, int counter, int counted) {
  const auto number = std::ranges::count(groups, counted, &Group::code);
  for (Group& group : groups) {
    if (group.code == counter) group.value = number;
  }
}

/// Gives each vertex of a light polyline all its groups, in their order, with zero for what is
/// not given; they stand together where the first vertex stood. A vertex group before the first
/// vertex belongs to none, and goes.
void completePolyline(Groups& groups) {
  const auto firstVertex = std::ranges::find(groups, Position, &Group::code);
  Groups full(groups.begin(), firstVertex), vertices, after;
  for (auto group = firstVertex; group != groups.end(); ++group) {
    if (!isAmong(kVertexCodes, group->code)) {
      after.push_back(std::move(*group));
      continue;
    }
    if (group->code == Position) {
      Point point = group->point();
      point[2] = 0;
      vertices.insert(
          vertices.end(),
          {{Position, point}, {StartWidth, 0.0}, {EndWidth, 0.0}, {Bulge, 0.0}, {VertexId, 0}});
      vertices.end()[-5].flat = true;
    } else {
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

void checkValues(Groups& groups) {
  for (Group& group : groups) {
    const bool isWhole = std::holds_alternative<std::int64_t>(group.value);
    if (isWhole && kindOfGroup(group.code) == GroupKind::Real) group.value = group.real();
    if (group.code == Type || group.code == Comment) refuse("is out of place", group.code);
    if (!isSound(group)) refuse("cannot have this value", group.code);
  }
}

void checkGroups(WideView type, GroupSpan groups) {
  if (findGroup(groups, Application)) refuse("is out of place", Application);
  const Form* form = formOf(type);
  if (!form) return;
  for (const int code : form->required) {
    if (!findGroup(groups, code)) refuse("is missing", code);
  }
  for (const Group& group : groups) {
    if (!isInRange(*form, group)) refuse("is out of range", group.code);
  }
}

void completeGroups(WideView type, Groups& groups) {
  const Form* form = formOf(type);
  const auto body = groups.begin() + std::ptrdiff_t(leadingBlocks(groups));
  if (!form) {
    // Without its marker, the data of a record could be taken for the groups before it.
    const Group marker(Subclass, u"AcDbXrecord");
    if (type == u"XRECORD" && (body == groups.end() || *body != marker)) {
      groups.insert(body, marker);
    }
    return;
  }

  constexpr std::int16_t kTaken = Subclass;  // given markers are dropped too
  Groups full(groups.begin(), body);
  full.reserve(groups.size() + form->groups.size());
  const auto take = [&](int code) {
    Group* latest = nullptr;
    for (Group& group : std::span(body, groups.end())) {
      if (group.code == code) (latest = &group)->code = kTaken;
    }
    if (latest) full.emplace_back(std::move(*latest)).code = std::int16_t(code);
    return latest != nullptr;
  };
  if (form->isEntity) {
    full.emplace_back(Subclass, kEntityMarker);
    for (const int code : kCommonCodes) take(code);
  }
  for (const Group& standard : form->groups) {
    if (standard.code == Subclass || !take(standard.code)) full.push_back(standard);
  }
  std::copy_if(body, groups.end(), std::back_inserter(full),
               [](const Group& group) { return group.code != kTaken; });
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
    const auto body = groups.begin() + std::ptrdiff_t(leadingBlocks(groups));
    const auto isReplaced = [&](const Group& group) {
      return findGroup(changes, group.code) || (newVertices && isAmong(kVertexCodes, group.code));
    };
    groups.erase(std::remove_if(body, groups.end(), isReplaced), groups.end());
    groups.insert(groups.end(), changes.begin() + std::ptrdiff_t(leadingBlocks(changes)),
                  changes.end());
    return;
  }
  for (const Group& change : changes) {
    const auto same = std::ranges::find(groups, change.code, &Group::code);
    const auto marker = std::ranges::find(groups, Group(Subclass, kEntityMarker));
    if (same != groups.end()) {
      *same = change;
    } else {
      const bool isCommon = marker != groups.end() && isAmong(kCommonCodes, change.code);
      groups.insert(isCommon ? marker + 1 : groups.end(), change);
    }
  }
}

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

bool hasSubEntities(WideView type, GroupSpan groups) {
  return type == u"POLYLINE" || (type == u"INSERT" && groupOf(groups, AttributesFollow).integer());
}

WideView ownerTypeOf(WideView type) {
  return type == u"VERTEX" ? u"POLYLINE" : type == u"ATTRIB" ? u"INSERT" : u"";
}
