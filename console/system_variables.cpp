#include "console/system_variables.h"

#include <QDateTime>
#include <QDeadlineTimer>

#include "console/host.h"

namespace {

using Value = SystemVariables::Value;

/// Where a variable that is not saved lives. A saved one has its group code in this place.
enum Home { Host = -1, Document = -2 };

struct Range {
  double least = -HUGE_VAL, most = HUGE_VAL;
};

constexpr Range kSwitch{0, 1}, kPositive{std::numeric_limits<double>::min()}, kReadOnly{1, 0};

struct Variable {
  WideView name;
  int home;
  Value initial;
  Range range = {};
  bool flat = false;  // a point without Z
};

const CVyString kNoText;

// clang-format off
const Variable kVariables[] = {
    {u"ANGBASE",    50,       0.0},
    {u"ANGDIR",     70,       0, kSwitch},
    {u"AUNITS",     70,       0, {0, 4}},
    {u"AUPREC",     70,       0, {0, 8}},
    {u"BLIPMODE",   Host,     0, kSwitch},
    {u"CELTYPE",    6,        CVyString(u"ByLayer")},
    {u"CLAYER",     8,        CVyString(u"0")},
    {u"CMDECHO",    Host,     1, kSwitch},
    {u"CTAB",       Document, CVyString(u"Model"), kReadOnly},
    {u"CVPORT",     Document, 2, {2, 2}},
    {u"DIMSCALE",   40,       1.0, {0}},
    {u"DIMSTYLE",   2,        CVyString(u"Standard")},
    {u"DIMZIN",     70,       0, {0, 15}},
    {u"ELEVATION",  40,       0.0},
    {u"FILEDIA",    Host,     1, kSwitch},
    {u"FILLETRAD",  40,       0.0, {0}},
    {u"INSBASE",    10,       Point{}},
    {u"INSUNITS",   70,       0, {0, 24}},
    {u"LASTPOINT",  Document, Point{}},
    {u"LASTPROMPT", Document, kNoText, kReadOnly},
    {u"LIMMAX",     10,       Point{12, 9}, {}, true},
    {u"LIMMIN",     10,       Point{}, {}, true},
    {u"LTSCALE",    40,       1.0, kPositive},
    {u"LUNITS",     70,       2, {1, 5}},
    {u"LUPREC",     70,       4, {0, 8}},
    {u"MEASUREMENT", 70,      0, kSwitch},
    {u"ORTHOMODE",  70,       0, kSwitch},
    {u"OSMODE",     Host,     0, {0}},
    {u"PDMODE",     70,       0, {0, 100}},
    {u"PDSIZE",     40,       0.0},
    {u"QAFLAGS",    Host,     0, {0}},
    {u"TEXTSIZE",   40,       0.2, kPositive},
    {u"TEXTSTYLE",  7,        CVyString(u"Standard")},
    {u"TILEMODE",   Document, 1, {1, 1}},
    {u"UCSORG",     10,       Point{}, kReadOnly},
    {u"UCSXDIR",    10,       Point{1, 0, 0}, kReadOnly},
    {u"UCSYDIR",    10,       Point{0, 1, 0}, kReadOnly},
    {u"USERI1", 70, 0}, {u"USERR1", 40, 0.0}, {u"USERS1", Document, kNoText},
    {u"USERI2", 70, 0}, {u"USERR2", 40, 0.0}, {u"USERS2", Document, kNoText},
    {u"USERI3", 70, 0}, {u"USERR3", 40, 0.0}, {u"USERS3", Document, kNoText},
    {u"USERI4", 70, 0}, {u"USERR4", 40, 0.0}, {u"USERS4", Document, kNoText},
    {u"USERI5", 70, 0}, {u"USERR5", 40, 0.0}, {u"USERS5", Document, kNoText},
    {u"VIEWCTR",    Document, Point{6, 4.5}, kReadOnly},
    {u"VIEWSIZE",   Document, 9.0, kReadOnly},
};
// clang-format on

const Variable* find(WideView name) {
  const auto found = std::ranges::find(kVariables, name, &Variable::name);
  return found == std::end(kVariables) ? nullptr : found;
}

/// The variables that report a state, rather than hold a value.
OdSmartPtr<OdResBuf> reported(ConsoleDocument& document, WideView name) {
  const auto integer = [](int value) { return OdResBuf::newRb(GXA_SHORT, value); };
  const auto real = [](double value) { return OdResBuf::newRb(GXA_REAL, value); };
  const auto text = [](CVyString value) { return OdResBuf::newRb(GXA_TEXT, std::move(value)); };
  const auto folder = [&](const QString& path) {
    return text(path.endsWith('/') ? path : path + '/');
  };
  const QFileInfo file(document.path().empty() ? "Drawing.dxf" : document.path().qt());
  const QDateTime now = QDateTime::currentDateTime();

  if (name == u"CDATE") return real(now.toString("yyyyMMdd.hhmmsszzz").toDouble());
  if (name == u"CMDACTIVE") return integer(document.commands().isActive());
  if (name == u"CMDNAMES") return text(document.commands().activeName());
  if (name == u"DATE") {
    return real(double(now.date().toJulianDay()) + now.time().msecsSinceStartOfDay() / 86'400e3);
  }
  if (name == u"DWGNAME") return text(file.fileName());
  if (name == u"DWGPREFIX") return folder(file.absolutePath());
  if (name == u"DWGTITLED") return integer(!document.path().empty());
  if (name == u"ERRNO") return integer(int(document.GetErrNo()));
  if (name == u"MILLISECS") {
    return OdResBuf::newRb(GXA_LONG, int(QDeadlineTimer::current().deadline() & INT32_MAX));
  }
  if (name == u"TEMPPREFIX") return folder(document.host().settings().GetTempFolder().qt());
  return nullptr;
}

int typeOf(const Variable& variable) {
  if (holds_alternative<std::int32_t>(variable.initial)) return GXA_SHORT;
  if (holds_alternative<double>(variable.initial)) return GXA_REAL;
  if (holds_alternative<CVyString>(variable.initial)) return GXA_TEXT;
  return variable.flat ? GXA_POINT_2D : GXA_POINT_3D;
}

bool isReadOnly(const Variable& variable) { return variable.range.least > variable.range.most; }

bool isInRange(const Variable& variable, const Value& value) {
  const auto admits = [range = variable.range](double number) {
    return std::isfinite(number) && number >= range.least && number <= range.most;
  };
  if (const auto* whole = get_if<std::int32_t>(&value)) {
    return std::in_range<std::int16_t>(*whole) && admits(*whole);
  }
  if (const auto* real = get_if<double>(&value)) return admits(*real);
  if (const auto* point = get_if<Point>(&value)) return std::ranges::all_of(*point, admits);
  return true;
}

/// A file may hold anything, so what is out of range counts as missing.
Value fromHeader(const Variable& variable, const Group* saved) {
  if (!saved) return variable.initial;
  Value value;
  switch (typeOf(variable)) {
    case GXA_SHORT: value = saved->integer(); break;
    case GXA_REAL: value = saved->real(); break;
    case GXA_TEXT: value = saved->text(); break;
    default: value = saved->point();
  }
  return isReadOnly(variable) || isInRange(variable, value) ? value : variable.initial;
}

Group toHeader(const Variable& variable, const Value& value) {
  switch (typeOf(variable)) {
    case GXA_SHORT: return {variable.home, get<std::int32_t>(value)};
    case GXA_REAL: return {variable.home, get<double>(value)};
    case GXA_TEXT: return {variable.home, get<CVyString>(value)};
  }
  Group point(variable.home, get<Point>(value));
  point.flat = variable.flat;
  return point;
}

/// For a variable that names the current record of a table: whether the record can be that. The
/// value takes the record's own spelling.
bool resolveRecord(const OdDbDatabase& database, WideView variable, Value& value) {
  for (const WideView table : Table::All) {
    if (OdDbDatabase::currentRecordVariable(table) != variable) continue;
    const OdDbObject* record = database.record(table, get<CVyString>(value));
    if (!record) return false;
    value = record->name();
    return table != Table::Layer || !((*record)[GroupCode::Flags].integer() & LayerFlag::Frozen);
  }
  return true;
}

}  // namespace

OdSmartPtr<OdResBuf> SystemVariables::get(const CVyString& name) const {
  const CVyString key = upperCased(name);
  const Variable* variable = find(key);
  if (!variable) return reported(document_, key);
  if (variable->home >= 0) {
    return OdResBuf::newRb(typeOf(*variable),
                           fromHeader(*variable, document_.database().headerVariable(key)));
  }
  const Values& values = variable->home == Host ? document_.host().settings().variables : values_;
  const auto stored = values.find(key);
  return OdResBuf::newRb(typeOf(*variable),
                         stored == values.end() ? variable->initial : stored->second);
}

HostError SystemVariables::set(const CVyString& name, Value value) {
  const CVyString key = upperCased(name);
  // Programs clear the error number before a call whose failure they want to know about.
  if (key == u"ERRNO" && value == Value(0)) {
    document_.SetErrNo(HostError::None);
    return HostError::None;
  }
  const Variable* variable = find(key);
  if (!variable) return get(key) ? HostError::Refused : HostError::UnknownVariable;
  if (isReadOnly(*variable)) return HostError::Refused;
  if (const auto* whole = get_if<std::int32_t>(&value); whole && typeOf(*variable) == GXA_REAL) {
    value = double(*whole);
  }
  if (value.index() != variable->initial.index()) return HostError::InvalidArgument;
  OdDbDatabase& database = document_.database();
  if (!isInRange(*variable, value) || !resolveRecord(database, key, value)) {
    return HostError::OutOfRange;
  }

  odedEditor()->notify(&OdEditorReactor::sysVarWillChange, &database, key);
  store(key, std::move(value));
  odedEditor()->notify(&OdEditorReactor::sysVarChanged, &database, key);
  return HostError::None;
}

void SystemVariables::store(const CVyString& name, Value value) {
  switch (const Variable& variable = *find(name); variable.home) {
    case Host: document_.host().settings().variables[name] = std::move(value); break;
    case Document: values_[name] = std::move(value); break;
    default: document_.database().setHeaderVariable(name, toHeader(variable, value));
  }
}

Frame SystemVariables::userFrame() const {
  return Frame::spannedBy(value<Point>(u"UCSORG"), value<Point>(u"UCSXDIR"),
                          value<Point>(u"UCSYDIR"))
      .value_or(Frame());
}
