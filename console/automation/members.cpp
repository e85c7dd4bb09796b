// Every member of the console's automation objects, in the one table that its objects answer from
// and that its type library is made of.

#include "console/automation/members.h"

#include <numbers>
#include <set>

#include "console/host.h"
#include "console/picking.h"
#include "console/vectors.h"
#include "platform/ole/drawing_objects.h"
#include "platform/sdk/object_types.h"

namespace {

using enum ObjectClass;
using Call = const MemberCall&;
using Classes = std::vector<ObjectClass>;
using Items = std::vector<ComPtr<IDispatch>>;

constexpr int kByBlock = 0, kByLayer = 256;
constexpr VARTYPE kOutVariant = VT_BYREF | VT_VARIANT;

[[noreturn]] void refuse(HRESULT why) { throw _com_error{{.scode = why}}; }

// ---- Values

VARIANT value(int number) { return VARIANT::ofInteger(number); }
VARIANT value(double number) { return VARIANT::ofReal(number); }
VARIANT value(WideView text) { return VARIANT::ofText(text); }
VARIANT value(IDispatch* object) { return VARIANT::ofObject(object); }

VARIANT value(const Point& point) {
  const ComPtr<SAFEARRAY> array = SAFEARRAY::Create(VT_R8, {{{3, 0}}});
  if (!array) refuse(E_OUTOFMEMORY);
  for (int i = 0; i < 3; ++i) array->PutElement({{i}}, value(point[i]));
  return VARIANT::ofArray(array);
}

std::span<const VARIANT> vectorOf(const VARIANT& argument) {
  if (!argument.array() || argument.array()->bounds().size() != 1) refuse(DISP_E_TYPEMISMATCH);
  return argument.array()->elements();
}

Point pointOf(const VARIANT& argument) {
  const std::span<const VARIANT> coordinates = vectorOf(argument);
  if (coordinates.size() != 2 && coordinates.size() != 3) refuse(E_INVALIDARG);
  Point point{};
  std::ranges::transform(coordinates, point.begin(), [](const VARIANT& coordinate) {
    const std::optional<VARIANT> number = coerce(coordinate, VT_R8);
    return number ? number->real() : (refuse(DISP_E_TYPEMISMATCH), 0);
  });
  return point;
}

// ---- The groups of database objects

template <int code>
VARIANT getText(Call call) {
  return value(call.object()[code].text());
}
template <int code>
VARIANT getPoint(Call call) {
  return value(call.object()[code].point());
}

VARIANT put(Call call, int code, Group::Value content) {
  call.object().set(code, std::move(content));
  return {};
}

template <int code>
VARIANT putText(Call call) {
  return put(call, code, CVyString(call.arguments[0].text()));
}
template <int code>
VARIANT putPoint(Call call) {
  return put(call, code, pointOf(call.arguments[0]));
}

/// The last of its subclass markers.
VARIANT objectName(Call call) {
  const OdDbObject& object = call.object();
  WideView name = object.type();
  for (const Group& group : object.groups()) {
    if (group.code == GroupCode::Subclass) name = group.text();
  }
  return value(name);
}

VARIANT colour(Call call) {
  const OdDbObject& object = call.object();
  return value(object.has(GroupCode::Colour) ? std::abs(object[GroupCode::Colour].integer())
                                             : kByLayer);
}

/// A layer that is off has a negative colour, and stays off.
VARIANT putColour(Call call) {
  const std::int64_t colour = call.arguments[0].integer();
  if (colour < 0) refuse(E_INVALIDARG);
  const bool isOff = call.object()[GroupCode::Colour].integer() < 0;
  return put(call, GroupCode::Colour, isOff ? -colour : colour);
}

VARIANT putLayer(Call call) {
  const OdDbObject* layer = call.database().record(Table::Layer, call.arguments[0].text());
  if (!layer) throw OdError(eKeyNotFound, "there is no such layer");
  return put(call, GroupCode::Layer, layer->name());
}

double radius(Call call) { return call.object()[GroupCode::Radius].real(); }

VARIANT append(Call call, WideView type, Groups groups) {
  return value(call.model.objectFor(call.database().appendEntity(type, groups, &call.object())));
}

// ---- Geometry. Automation speaks in the coordinates of the world.

/// Refuses the types whose points the console does not know.
OdDbObject& shapedEntity(Call call) {
  if (!hasFixedForm(call.object().type())) refuse(E_NOTIMPL);
  return call.object();
}

/// The system in which an entity has its points.
Frame frameOf(const OdDbObject& entity) {
  if (entity.type() == u"LINE" || entity.type() == u"POINT") return {};
  return Frame::withNormal(entity[GroupCode::Normal].point()).value_or(Frame());
}

VARIANT lineLength(Call call) {
  const OdDbObject& line = call.object();
  return value(length(line[GroupCode::EndPoint].point() - line[GroupCode::Position].point()));
}

VARIANT centre(Call call) {
  return value(frameOf(call.object()).toWorld(call.object()[GroupCode::Position].point()));
}

VARIANT putCentre(Call call) {
  const Point centre = frameOf(call.object()).fromWorld(pointOf(call.arguments[0]));
  return put(call, GroupCode::Position, centre);
}

VARIANT moveEntity(Call call) {
  OdDbObject& entity = shapedEntity(call);
  if (entity.lastMember()) refuse(E_NOTIMPL);
  const Point offset =
      frameOf(entity).fromWorld(pointOf(call.arguments[1]) - pointOf(call.arguments[0]));
  Groups groups = entity.groups();
  for (Group& group : groups) {
    if (group.code == GroupCode::Position || group.code == GroupCode::EndPoint) {
      group.value = group.point() + offset;
    } else if (group.code == GroupCode::Elevation) {
      group.value = group.real() + offset[2];
    }
  }
  entity.setGroups(std::move(groups));
  return {};
}

VARIANT getBoundingBox(Call call) {
  const auto corners = boxAround(shapedEntity(call));
  if (!corners) throw OdError(eInvalidInput, "the entity is empty");
  *call.arguments[0].holder() = value(corners->first);
  *call.arguments[1].holder() = value(corners->second);
  return {};
}

// ---- Documents and selection sets

CVyString nameOf(CVyDocument& document) {
  const OdSmartPtr<OdResBuf> name = document.GetSysVar(u"DWGNAME");
  return name ? std::get<CVyString>(name->value()) : CVyString();
}

VARIANT documentName(Call call) {
  ConsoleHost& host = call.model.host();
  for (int i = 0; i < host.GetDocumentCount(); ++i) {
    CVyDocument& document = *host.GetDocument(i);
    if (document.GetDatabase() == &call.database()) return value(nameOf(document));
  }
  refuse(E_FAIL);
}

VARIANT activeDocument(Call call) {
  ConsoleDocument* document = call.model.host().activeDocument();
  if (!document) refuse(E_FAIL);
  return value(call.model.objectFor(document->database()));
}

ObjectModel::SelectionSet& selectionSet(Call call) {
  return call.model.selectionSets.at(call.subject.selectionSet);
}

VARIANT addSelectionSet(Call call) {
  auto& sets = call.model.selectionSets;
  const WideView name = call.arguments[0].text();
  for (const auto& [number, set] : sets) {
    if (set.document == call.subject.id && equalsIgnoringCase(set.name, name)) {
      throw OdError(eDuplicateKey, "the selection set exists already");
    }
  }
  const int number = ++call.model.lastSelectionSet;
  sets[number] = {call.subject.id, name};
  return value(call.model.objectFor({SelectionSet, call.subject.id, number}));
}

/// Takes all or none. A null element stands for an entity that was erased, and is passed over.
VARIANT addItems(Call call) {
  std::vector<OdDbObjectId> items = selectionSet(call).items;
  std::set<OdDbObjectId> present(items.begin(), items.end());
  for (const VARIANT& element : vectorOf(call.arguments[0])) {
    if (element.vt() != VT_DISPATCH) refuse(DISP_E_TYPEMISMATCH);
    if (!element.object()) continue;
    const auto identified = element.object()->QueryInterface<IVyObjectId>();
    const OdDbObject* entity =
        identified ? call.database().openObject(identified->GetObjectId()) : nullptr;
    if (!entity || !entity->isEntity()) refuse(E_INVALIDARG);
    if (present.insert(entity->objectId()).second) items.push_back(entity->objectId());
  }
  selectionSet(call).items = std::move(items);
  return {};
}

// ---- Collections

/// Visits the items of a collection until the visitor says that it has found what it wants.
/// Each comes with its name, if it has one, and as a function that makes its object.
void visitItems(Call call, const auto& found) {
  ObjectModel& model = call.model;
  const auto visit = [&](WideView name, const auto& thing) {
    return found(name, [&] { return model.objectFor(thing); });
  };
  switch (call.subject.type) {
    case Documents:
      for (int i = 0; i < model.host().GetDocumentCount(); ++i) {
        CVyDocument& document = *model.host().GetDocument(i);
        if (visit(nameOf(document), *document.GetDatabase())) return;
      }
      return;
    case ModelSpace:
      for (const OdDbObject* entity : call.object().members()) {
        if (!entity->isErased() && visit({}, *entity)) return;
      }
      return;
    case Layers:
      for (const auto& [name, layer] : call.database().table(Table::Layer)->entries()) {
        if (visit(name, *layer)) return;
      }
      return;
    case SelectionSets:
      for (const auto& [number, set] : model.selectionSets) {
        const Subject subject{SelectionSet, set.document, number};
        if (set.document == call.subject.id && visit(set.name, subject)) return;
      }
      return;
    default:
      for (const OdDbObjectId id : selectionSet(call).items) {
        if (id.openObject() && visit({}, *id.openObject())) return;
      }
  }
}

VARIANT count(Call call) {
  int items = 0;
  visitItems(call, [&](WideView, auto) { return ++items, false; });
  return value(items);
}

/// By its position from 0, or by its name.
VARIANT item(Call call) {
  const VARIANT& key = call.arguments[0];
  const bool byName = key.vt() == VT_BSTR;
  if (!byName && !coerce(key, VT_I4)) refuse(DISP_E_TYPEMISMATCH);
  ComPtr<IDispatch> found;
  std::int64_t position = 0;
  visitItems(call, [&](WideView name, auto object) {
    if (byName ? !name.empty() && equalsIgnoringCase(name, key.text())
               : position++ == key.integer()) {
      found = object();
    }
    return found != nullptr;
  });
  if (!found) throw OdError(eKeyNotFound, "there is no such item");
  return value(found);
}

/// Walks the items that there were when it was made.
struct Enumerator final : IEnumVARIANT {
  void Reset() override { position = 0; }
  HRESULT Next(VARIANT& item) override {
    if (position == items.size()) return S_FALSE;
    item = value(items[position++]);
    return S_OK;
  }

  Items items;
  std::size_t position = 0;
};

VARIANT newEnumerator(Call call) {
  const auto enumerator = makeCounted<Enumerator>();
  visitItems(call,
             [&](WideView, auto object) { return enumerator->items.push_back(object()), false; });
  return VARIANT::ofUnknown(enumerator);
}

/// A layer that is there already is given back.
VARIANT addLayer(Call call) {
  const CVyString name = call.arguments[0].text();
  const OdDbObject* layer = call.database().record(Table::Layer, name);
  if (!layer) layer = &call.database().addRecord(Table::Layer, {{GroupCode::Name, name}});
  return value(call.model.objectFor(*layer));
}

// ---- The table

FUNCDESC getter(WideView name, VARTYPE type) { return {name, 0, INVOKE_PROPERTYGET, type}; }
FUNCDESC setter(WideView name, VARTYPE type) {
  return {name, 0, INVOKE_PROPERTYPUT, VT_EMPTY, {type}};
}
FUNCDESC method(WideView name, VARTYPE result, std::vector<VARTYPE> parameters = {}) {
  return {name, 0, INVOKE_FUNC, result, std::move(parameters)};
}
FUNCDESC hidden(FUNCDESC function) {
  function.hidden = true;
  return function;
}

}  // namespace

std::span<const MemberRow> members() {
  namespace Code = GroupCode;
  static const Classes collections = {Documents, ModelSpace, Layers, SelectionSets, SelectionSet},
                       entities = {Entity, Line, Circle, Text},
                       coloured = {Layer, Entity, Line, Circle, Text},
                       objects = {Object, Layer, Entity, Line, Circle, Text};
  // clang-format off
  static const MemberRow table[] = {
      {{Application}, getter(u"ActiveDocument", VT_DISPATCH), activeDocument},
      {{Application}, getter(u"Documents", VT_DISPATCH),
       [](Call call) { return value(call.model.objectFor({Documents})); }},
      {{Application}, method(u"GetInterfaceObject", VT_DISPATCH, {VT_BSTR}),
       [](Call call) { return value(CoCreateInstance(call.arguments[0].text())); }},

      {{Document}, getter(u"Name", VT_BSTR), documentName},
      {{Document}, getter(u"ModelSpace", VT_DISPATCH),
       [](Call call) { return value(call.model.objectFor(call.object())); }},
      {{Document}, getter(u"Layers", VT_DISPATCH),
       [](Call call) { return value(call.model.objectFor(*call.database().table(Table::Layer))); }},
      {{Document}, getter(u"SelectionSets", VT_DISPATCH),
       [](Call call) { return value(call.model.objectFor({SelectionSets, call.subject.id})); }},

      {collections, getter(u"Count", VT_I4), count},
      {collections, method(u"Item", VT_DISPATCH, {VT_VARIANT}), item},
      {collections, hidden(getter(u"_NewEnum", VT_UNKNOWN)), newEnumerator},

      {{Documents}, method(u"Add", VT_DISPATCH),
       [](Call call) { return value(call.model.objectFor(call.model.host().newDocument().database())); }},
      {{Layers}, method(u"Add", VT_DISPATCH, {VT_BSTR}), addLayer},
      {{SelectionSets}, method(u"Add", VT_DISPATCH, {VT_BSTR}), addSelectionSet},

      {{ModelSpace}, method(u"AddLine", VT_DISPATCH, {VT_VARIANT, VT_VARIANT}), [](Call call) {
         return append(call, u"LINE", {{Code::Position, pointOf(call.arguments[0])},
                                       {Code::EndPoint, pointOf(call.arguments[1])}}); }},
      {{ModelSpace}, method(u"AddCircle", VT_DISPATCH, {VT_VARIANT, VT_R8}), [](Call call) {
         return append(call, u"CIRCLE", {{Code::Position, pointOf(call.arguments[0])},
                                         {Code::Radius, call.arguments[1].real()}}); }},
      {{ModelSpace}, method(u"AddText", VT_DISPATCH, {VT_BSTR, VT_VARIANT, VT_R8}), [](Call call) {
         return append(call, u"TEXT", {{Code::Text, CVyString(call.arguments[0].text())},
                                       {Code::Position, pointOf(call.arguments[1])},
                                       {Code::Height, call.arguments[2].real()}}); }},

      {{SelectionSet}, getter(u"Name", VT_BSTR),
       [](Call call) { return value(selectionSet(call).name); }},
      {{SelectionSet}, method(u"AddItems", VT_EMPTY, {VT_VARIANT}), addItems},
      {{SelectionSet}, method(u"Delete", VT_EMPTY),
       [](Call call) { return call.model.selectionSets.erase(call.subject.selectionSet), VARIANT(); }},

      {objects, getter(u"ObjectName", VT_BSTR), objectName},
      {objects, getter(u"Handle", VT_BSTR),
       [](Call call) { return value(handleText(call.object().handle())); }},
      {objects, method(u"Delete", VT_EMPTY),
       [](Call call) { return call.object().erase(), VARIANT(); }},
      {coloured, getter(u"Color", VT_I4), colour},
      {coloured, setter(u"Color", VT_I4), putColour},
      {{Layer}, getter(u"Name", VT_BSTR), getText<Code::Name>},
      {{Layer}, setter(u"Name", VT_BSTR), putText<Code::Name>},

      {entities, getter(u"Layer", VT_BSTR), getText<Code::Layer>},
      {entities, setter(u"Layer", VT_BSTR), putLayer},
      {entities, method(u"Move", VT_EMPTY, {VT_VARIANT, VT_VARIANT}), moveEntity},
      {entities, method(u"GetBoundingBox", VT_EMPTY, {kOutVariant, kOutVariant}), getBoundingBox},

      {{Line}, getter(u"StartPoint", VT_VARIANT), getPoint<Code::Position>},
      {{Line}, setter(u"StartPoint", VT_VARIANT), putPoint<Code::Position>},
      {{Line}, getter(u"EndPoint", VT_VARIANT), getPoint<Code::EndPoint>},
      {{Line}, setter(u"EndPoint", VT_VARIANT), putPoint<Code::EndPoint>},
      {{Line}, getter(u"Length", VT_R8), lineLength},

      {{Circle}, getter(u"Center", VT_VARIANT), centre},
      {{Circle}, setter(u"Center", VT_VARIANT), putCentre},
      {{Circle}, getter(u"Radius", VT_R8), [](Call call) { return value(radius(call)); }},
      {{Circle}, setter(u"Radius", VT_R8),
       [](Call call) { return put(call, Code::Radius, call.arguments[0].real()); }},
      {{Circle}, getter(u"Area", VT_R8),
       [](Call call) { return value(std::numbers::pi * radius(call) * radius(call)); }},

      {{Text}, getter(u"TextString", VT_BSTR), getText<Code::Text>},
      {{Text}, setter(u"TextString", VT_BSTR), putText<Code::Text>},
  };
  // clang-format on
  return table;
}

const ITypeLib& typeLibrary() {
  static const ITypeLib library = [] {
    ITypeLib types = {
        {u"IVyApplication", u"The console"},
        {u"IVyDocuments", u"The open documents"},
        {u"IVyDocument", u"An open drawing"},
        {u"IVyModelSpace", u"The entities of model space"},
        {u"IVyLayers", u"The layers of a drawing"},
        {u"IVyLayer", u"A layer"},
        {u"IVySelectionSets", u"The named selection sets of a drawing"},
        {u"IVySelectionSet", u"A named set of entities"},
        {u"IVyObject", u"An object of a drawing"},
        {u"IVyEntity", u"An entity"},
        {u"IVyLine", u"A line"},
        {u"IVyCircle", u"A circle"},
        {u"IVyText", u"A line of text"},
        {.name = u"Color",
         .constants = {{u"acByBlock", kByBlock},
                       {u"acRed", 1},
                       {u"acYellow", 2},
                       {u"acGreen", 3},
                       {u"acCyan", 4},
                       {u"acBlue", 5},
                       {u"acMagenta", 6},
                       {u"acWhite", 7},
                       {u"acByLayer", kByLayer}}},
    };
    for (DISPID place = 0; const MemberRow& member : members()) {
      FUNCDESC function = member.declaration;
      function.memid = place++ - (function.invkind == INVOKE_PROPERTYPUT);
      for (const ObjectClass type : member.classes) {
        types[std::size_t(type)].functions.push_back(function);
      }
    }
    return types;
  }();
  return library;
}
