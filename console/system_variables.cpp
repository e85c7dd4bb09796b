/*
 * Answers reads and writes of system variables by name. A name in `kVariables` has a row whose
 * `home` says where the value lives: in the settings that all documents share, in `values_` of
 * this document, or in the drawing's header under a group code. `reported` works out the others
 * anew at each read. `set` converts and checks a value, then calls `store` between two notices to
 * the reactors. Lookups compare names exactly, so they need them in capitals.
 */
#include "console/system_variables.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <unordered_map>

#include "console/host.h"
#include "console/picking.h"
#include "platform/os/process.h"
#include "platform/sdk/layer_states.h"

namespace {

using Value = SystemVariables::Value;

/// Where a variable that is not saved lives. A saved one has its group code in this place.
enum Home { Host = -1, Document = -2 };

// Both bounds belong to the range. Texts ignore it, and for a point it applies to each coordinate,
// Z included.
struct Range {
  double least = -HUGE_VAL, most = HUGE_VAL;
};

// `kPositive` begins at the smallest normal double, which shuts out 0 although the bounds are
// inclusive. `kReadOnly` is crossed, so that no number fits; `isReadOnly` knows it by that.
constexpr Range kSwitch{0, 1}, kPositive{std::numeric_limits<double>::min()}, kReadOnly{1, 0};

struct Variable {
  WideView name;
  int home;
  // Its type is the type of the variable: 0 makes an integer, 0.0 a real. Changing one into the
  // other changes what `get` returns and what `set` accepts.
  Value initial;
  Range range = {};
  bool flat = false;  // a point without Z
};

// Must stand above the table, which copies it: such objects are initialised in the order in which
// the file defines them.
const CVyString kNoText;
constexpr int kColourByLayer = 256;

// clang-format off
const Variable kVariables[] = {
    {u"ANGBASE",    50,       0.0},
    {u"ANGDIR",     70,       0, kSwitch},
    {u"APERTURE",   Host,     10, {1, 50}},
    {u"AREA",       Document, 0.0, kReadOnly},
    {u"ATTDIA",     Host,     0, kSwitch},
    {u"ATTMODE",    70,       1, {0, 2}},
    {u"ATTREQ",     Host,     1, kSwitch},
    {u"AUNITS",     70,       0, {0, 4}},
    {u"AUPREC",     70,       0, {0, 8}},
    {u"AUTOSNAP",   Host,     63, {0, 63}},
    {u"BLIPMODE",   Host,     0, kSwitch},
    {u"CANNOSCALE", Document, CVyString(u"1:1"), kReadOnly},
    {u"CANNOSCALEVALUE", Document, 1.0, kReadOnly},
    {u"CECOLOR",    Document, CVyString(u"BYLAYER")},
    {u"CELTSCALE",  40,       1.0, kPositive},
    {u"CELTYPE",    6,        CVyString(u"ByLayer")},
    {u"CELWEIGHT",  370,      -1, {-3, 211}},
    {u"CHAMFERA",   40,       0.0, {0}},
    {u"CHAMFERB",   40,       0.0, {0}},
    {u"CHAMFERC",   40,       0.0, {0}},
    {u"CHAMFERD",   40,       0.0},
    {u"CHAMMODE",   Host,     0, kSwitch},
    {u"CLAYER",     8,        CVyString(u"0")},
    {u"CMDDIA",     Host,     1, kSwitch},
    {u"CMDECHO",    Host,     1, kSwitch},
    {u"COPYMODE",   Host,     0, kSwitch},
    {u"CPROFILE",   Host,     CVyString(u"<<Unnamed Profile>>"), kReadOnly},
    {u"CTAB",       Document, CVyString(u"Model"), kReadOnly},
    {u"CVPORT",     Document, 2, {2, 2}},
    {u"DELOBJ",     Document, 3, {-3, 3}},
    {u"DIMADEC",    70,       0, {-1, 8}},
    {u"DIMALT",     70,       0, kSwitch},
    {u"DIMALTD",    70,       2, {0, 8}},
    {u"DIMALTF",    40,       25.4, kPositive},
    {u"DIMALTU",    70,       2, {1, 8}},
    {u"DIMAPOST",   1,        kNoText},
    {u"DIMARCSYM",  70,       0, {0, 2}},
    {u"DIMASSOC",   280,      2, {0, 2}},
    {u"DIMASZ",     40,       0.18, {0}},
    {u"DIMATFIT",   70,       3, {0, 3}},
    {u"DIMAUNIT",   70,       0, {0, 4}},
    {u"DIMAZIN",    70,       0, {0, 3}},
    {u"DIMBLK",     1,        kNoText},
    {u"DIMBLK1",    1,        kNoText},
    {u"DIMBLK2",    1,        kNoText},
    {u"DIMCEN",     40,       0.09},
    {u"DIMCLRD",    70,       0, {0, 256}},
    {u"DIMCLRE",    70,       0, {0, 256}},
    {u"DIMCLRT",    70,       0, {0, 256}},
    {u"DIMDEC",     70,       4, {0, 8}},
    {u"DIMDLE",     40,       0.0, {0}},
    {u"DIMDLI",     40,       0.38, {0}},
    {u"DIMEXE",     40,       0.18, {0}},
    {u"DIMEXO",     40,       0.0625, {0}},
    {u"DIMFRAC",    70,       0, {0, 2}},
    {u"DIMFXL",     40,       1.0, {0}},
    {u"DIMFXLON",   70,       0, kSwitch},
    {u"DIMGAP",     40,       0.09},
    {u"DIMJUST",    70,       0, {0, 4}},
    {u"DIMLDRBLK",  1,        kNoText},
    {u"DIMLFAC",    40,       1.0},
    {u"DIMLIM",     70,       0, kSwitch},
    {u"DIMLUNIT",   70,       2, {1, 6}},
    {u"DIMLWD",     70,       -2, {-3, 211}},
    {u"DIMLWE",     70,       -2, {-3, 211}},
    {u"DIMPOST",    1,        kNoText},
    {u"DIMRND",     40,       0.0, {0}},
    {u"DIMSAH",     70,       0, kSwitch},
    {u"DIMSCALE",   40,       1.0, {0}},
    {u"DIMSD1",     70,       0, kSwitch},
    {u"DIMSD2",     70,       0, kSwitch},
    {u"DIMSE1",     70,       0, kSwitch},
    {u"DIMSE2",     70,       0, kSwitch},
    {u"DIMSOXD",    70,       0, kSwitch},
    {u"DIMSTYLE",   2,        CVyString(u"Standard")},
    {u"DIMTAD",     70,       0, {0, 4}},
    {u"DIMTDEC",    70,       4, {0, 8}},
    {u"DIMTFAC",    40,       1.0, kPositive},
    {u"DIMTIH",     70,       1, kSwitch},
    {u"DIMTIX",     70,       0, kSwitch},
    {u"DIMTM",      40,       0.0},
    {u"DIMTMOVE",   70,       0, {0, 2}},
    {u"DIMTOFL",    70,       0, kSwitch},
    {u"DIMTOH",     70,       1, kSwitch},
    {u"DIMTOL",     70,       0, kSwitch},
    {u"DIMTOLJ",    70,       1, {0, 2}},
    {u"DIMTP",      40,       0.0},
    {u"DIMTSZ",     40,       0.0, {0}},
    {u"DIMTVP",     40,       0.0},
    {u"DIMTXSTY",   7,        CVyString(u"Standard")},
    {u"DIMTXT",     40,       0.18, kPositive},
    {u"DIMTZIN",    70,       0, {0, 15}},
    {u"DIMUPT",     70,       0, kSwitch},
    {u"DIMZIN",     70,       0, {0, 15}},
    {u"DONUTID",    Host,     0.5, {0}},
    {u"DONUTOD",    Host,     1.0, kPositive},
    {u"DRAGMODE",   70,       2, {0, 2}},
    {u"DWGCODEPAGE", Document, CVyString(u"ANSI_1252"), kReadOnly},
    {u"DYNMODE",    Host,     3, {-3, 3}},
    {u"DYNPROMPT",  Host,     1, kSwitch},
    {u"EDGEMODE",   Host,     0, kSwitch},
    {u"ELEVATION",  40,       0.0},
    {u"EXPERT",     Host,     0, {0, 5}},
    {u"FIELDEVAL",  70,       31, {0, 31}},
    {u"FILEDIA",    Host,     1, kSwitch},
    {u"FILLETRAD",  40,       0.0, {0}},
    {u"FILLMODE",   70,       1, kSwitch},
    {u"GRIDMODE",   Document, 0, kSwitch},
    {u"GRIDUNIT",   Document, Point{0.5, 0.5}, {0}, true},
    {u"GRIPS",      Host,     1, {0, 2}},
    {u"GRIPSIZE",   Host,     5, {1, 255}},
    {u"HIGHLIGHT",  Host,     1, kSwitch},
    {u"HPANG",      Host,     0.0},
    {u"HPASSOC",    Host,     1, kSwitch},
    {u"HPBOUND",    Host,     1, kSwitch},
    {u"HPDOUBLE",   Host,     0, kSwitch},
    {u"HPGAPTOL",   Host,     0.0, {0, 5000}},
    {u"HPNAME",     Host,     CVyString(u"ANSI31")},
    {u"HPSCALE",    Host,     1.0, kPositive},
    {u"INSBASE",    10,       Point{}},
    {u"INSNAME",    Host,     kNoText},
    {u"INSUNITS",   70,       0, {0, 24}},
    {u"ISAVEBAK",   Host,     1, kSwitch},
    {u"LASTPOINT",  Document, Point{}},
    {u"LASTPROMPT", Document, kNoText, kReadOnly},
    {u"LIMCHECK",   70,       0, kSwitch},
    {u"LIMMAX",     10,       Point{12, 9}, {}, true},
    {u"LIMMIN",     10,       Point{}, {}, true},
    {u"LTSCALE",    40,       1.0, kPositive},
    {u"LUNITS",     70,       2, {1, 5}},
    {u"LUPREC",     70,       4, {0, 8}},
    {u"LWDISPLAY",  290,      0, kSwitch},
    {u"MAXSORT",    Host,     1000, {0, 32767}},
    {u"MEASUREMENT", 70,      0, kSwitch},
    {u"MENUECHO",   Host,     0, {0, 15}},
    {u"MIRRHATCH",  Document, 0, kSwitch},
    {u"MIRRTEXT",   70,       0, kSwitch},
    {u"MODEMACRO",  Host,     kNoText},
    {u"MSLTSCALE",  70,       1, kSwitch},
    {u"NOMUTT",     Host,     0, kSwitch},
    {u"OFFSETDIST", Host,     -1.0},  // below zero: through a point
    {u"OFFSETERASE", Host,   0, kSwitch},
    {u"OFFSETGAPTYPE", Host,  0, {0, 2}},
    {u"ORTHOMODE",  70,       0, kSwitch},
    {u"OSMODE",     Host,     0, {0}},
    {u"OSNAPCOORD", Host,     2, {0, 2}},
    {u"PDMODE",     70,       0, {0, 100}},
    {u"PDSIZE",     40,       0.0},
    {u"PEDITACCEPT", Host,    0, kSwitch},
    {u"PELLIPSE",   70,       0, kSwitch},
    {u"PERIMETER",  Document, 0.0, kReadOnly},
    {u"PICKADD",    Host,     2, {0, 2}},
    {u"PICKAUTO",   Host,     1, {0, 7}},
    {u"PICKBOX",    Host,     3, {0, 50}},
    {u"PICKDRAG",   Host,     0, {0, 2}},
    {u"PICKFIRST",  Host,     1, kSwitch},
    {u"PICKSTYLE",  Document, 1, {0, 3}},
    {u"PLINEGEN",   70,       0, kSwitch},
    {u"PLINETYPE",  Host,     2, {0, 2}},
    {u"PLINEWID",   40,       0.0, {0}},
    {u"POLARDIST",  Host,     0.0, {0}},
    {u"POLARMODE",  Host,     0, {0, 15}},
    {u"POLYSIDES",  Host,     4, {3, 1024}},
    {u"PROJMODE",   Host,     1, {0, 2}},
    {u"PROXYNOTICE", Host,   1, kSwitch},
    {u"PSLTSCALE",  70,       1, kSwitch},
    {u"QAFLAGS",    Host,     0, {0}},
    {u"REGENMODE",  70,       1, kSwitch},
    {u"SAVETIME",   Host,     10, {0, 600}},
    {u"SDI",        Host,     0, {0, 3}},
    {u"SELECTIONPREVIEW", Host, 3, {0, 3}},
    {u"SHORTCUTMENU", Host,  11, {0, 31}},
    {u"SNAPANG",    Document, 0.0},
    {u"SNAPBASE",   Document, Point{}, {}, true},
    {u"SNAPMODE",   Document, 0, kSwitch},
    {u"SNAPUNIT",   Document, Point{0.5, 0.5}, {0}, true},
    {u"SORTENTS",   280,      127, {0, 127}},
    {u"SPLFRAME",   70,       0, kSwitch},
    {u"SPLINESEGS", 70,       8},
    {u"SPLINETYPE", 70,       6, {5, 6}},
    {u"SURFTAB1",   70,       6, {2, 32766}},
    {u"SURFTAB2",   70,       6, {2, 32766}},
    {u"SYSCODEPAGE", Host,   CVyString(u"ANSI_1252"), kReadOnly},
    {u"TEXTEVAL",   Host,     0, kSwitch},
    {u"TEXTSIZE",   40,       0.2, kPositive},
    {u"TEXTSTYLE",  7,        CVyString(u"Standard")},
    {u"THICKNESS",  40,       0.0},
    {u"TILEMODE",   Document, 1, {1, 1}},
    {u"TRACEWID",   40,       0.05, {0}},
    {u"TRIMMODE",   Host,     1, kSwitch},
    {u"UCSFOLLOW",  Document, 0, kSwitch},
    {u"UCSICON",    Document, 3, {0, 3}},
    {u"UCSNAME",    Document, kNoText, kReadOnly},
    {u"UCSORG",     10,       Point{}, kReadOnly},
    {u"UCSXDIR",    10,       Point{1, 0, 0}, kReadOnly},
    {u"UCSYDIR",    10,       Point{0, 1, 0}, kReadOnly},
    {u"UNITMODE",   70,       0, kSwitch},
    {u"USERI1", 70, 0}, {u"USERR1", 40, 0.0}, {u"USERS1", Document, kNoText},
    {u"USERI2", 70, 0}, {u"USERR2", 40, 0.0}, {u"USERS2", Document, kNoText},
    {u"USERI3", 70, 0}, {u"USERR3", 40, 0.0}, {u"USERS3", Document, kNoText},
    {u"USERI4", 70, 0}, {u"USERR4", 40, 0.0}, {u"USERS4", Document, kNoText},
    {u"USERI5", 70, 0}, {u"USERR5", 40, 0.0}, {u"USERS5", Document, kNoText},
    {u"VIEWCTR",    Document, Point{6, 4.5}, kReadOnly},
    {u"VIEWDIR",    Document, Point{0, 0, 1}, kReadOnly},
    {u"VIEWSIZE",   Document, 9.0, kReadOnly},
    {u"VIEWTWIST",  Document, 0.0, kReadOnly},
    {u"ZOOMFACTOR", Host,    60, {3, 100}},
};
// clang-format on

// Through a table by name, made once: programs read variables in their loops, and `rtos` and its
// kin read their settings on every call. Many names share their first letters, which a search in
// order would compare again at each step.
const Variable* find(WideView name) {
  // The keys are views of the names in the table and the values point at its rows. The table is
  // static as well and is never changed, so neither goes stale. The first call builds the index,
  // and the language lets only one thread do so.
  static const std::unordered_map<WideView, const Variable*> byName = [] {
    std::unordered_map<WideView, const Variable*> index;
    for (const Variable& variable : kVariables) index.emplace(variable.name, &variable);
    return index;
  }();
  const auto found = byName.find(name);
  return found == byName.end() ? nullptr : found->second;
}

/// The box around what model space holds, as it is now. Without entities its corners are crossed.
std::pair<Point, Point> extentsOf(const OdDbDatabase& database) {
  constexpr double kNoExtent = 1e20;
  // Starting out crossed, the corners take over the first box whole. Without any box, low stays at
  // 1e20 and high at -1e20.
  Point low = {kNoExtent, kNoExtent, kNoExtent}, high = {-kNoExtent, -kNoExtent, -kNoExtent};
  for (const OdDbObject* entity : database.modelSpace().members()) {
    const auto box = entity->isErased() ? std::nullopt : boxAround(*entity);
    for (int i = 0; box && i < 3; ++i) {
      low[i] = std::min(low[i], box->first[i]);
      high[i] = std::max(high[i], box->second[i]);
    }
  }
  return {low, high};
}

/// The variables that report a state, rather than hold a value.
OdSmartPtr<OdResBuf> reported(ConsoleDocument& document, WideView name) {
  const auto integer = [](int value) { return OdResBuf::newRb(GXA_SHORT, value); };
  const auto real = [](double value) { return OdResBuf::newRb(GXA_REAL, value); };
  const auto text = [](CVyString value) { return OdResBuf::newRb(GXA_TEXT, std::move(value)); };
  // The slash at the end lets a program append a file name directly.
  const auto folder = [&](const QString& path) {
    return text(path.endsWith('/') ? path : path + '/');
  };
  // An untitled drawing still reports a name and a folder: a bare "Drawing.dxf" resolves against
  // the current directory, which DWGPREFIX then shows.
  const QFileInfo file(document.path().empty() ? "Drawing.dxf" : document.path().qt());
  const QDateTime now = QDateTime::currentDateTime();

  // The digits themselves are the date: year, month and day before the point, the time of day
  // behind it. Half past two in the afternoon gives a fraction of .143.
  if (name == u"CDATE") return real(now.toString("yyyyMMdd.hhmmsszzz").toDouble());
  if (name == u"CMDACTIVE") return integer(document.commands().isActive());
  if (name == u"CMDNAMES") return text(document.commands().activeName());
  if (name == u"DATE") {
    // The Julian day number, plus the part of the day gone since midnight: at 18:00, 64,800,000 of
    // 86,400,000 milliseconds make .75.
    return real(double(now.date().toJulianDay()) + now.time().msecsSinceStartOfDay() / 86'400e3);
  }
  if (name == u"DWGNAME") return text(file.fileName());
  if (name == u"DWGPREFIX") return folder(file.absolutePath());
  if (name == u"DWGTITLED") return integer(!document.path().empty());
  if (name == u"ERRNO") return integer(int(document.GetErrNo()));
  if (name == u"EXTMIN" || name == u"EXTMAX") {
    // Nothing is kept between reads, so asking for EXTMIN and then EXTMAX walks all of model space
    // twice.
    const auto [low, high] = extentsOf(document.database());
    return OdResBuf::newRb(GXA_POINT_3D, name == u"EXTMIN" ? low : high);
  }
  if (name == u"LOGINNAME") return text(loginName());
  if (name == u"MILLISECS") {
    // The mask keeps 31 bits, so that the count fits an `int` and is never negative. It starts
    // again from 0 after 2^31 milliseconds, nearly 25 days, and two readings may lie on either
    // side of that.
    return OdResBuf::newRb(GXA_LONG, int(QDeadlineTimer::current().deadline() & INT32_MAX));
  }
  if (name == u"TEMPPREFIX") return folder(document.host().settings().GetTempFolder().qt());
  // Null is how `get` and `set` learn that a name is unknown.
  return nullptr;
}

// Derives the type from the initial value, so a row needs no entry for it. Whole numbers count as
// GXA_SHORT although they are held in 32 bits; `isInRange` keeps them to 16.
int typeOf(const Variable& variable) {
  if (holds_alternative<std::int32_t>(variable.initial)) return GXA_SHORT;
  if (holds_alternative<double>(variable.initial)) return GXA_REAL;
  if (holds_alternative<CVyString>(variable.initial)) return GXA_TEXT;
  return variable.flat ? GXA_POINT_2D : GXA_POINT_3D;
}

bool isReadOnly(const Variable& variable) { return variable.range.least > variable.range.most; }

bool isInRange(const Variable& variable, const Value& value) {
  const auto admits = [range = variable.range](double number) {
    // The infinities would pass a range without bounds, which runs from -HUGE_VAL to HUGE_VAL, so
    // finiteness is asked for separately.
    return std::isfinite(number) && number >= range.least && number <= range.most;
  };
  if (const auto* whole = get_if<std::int32_t>(&value)) {
    // This limit holds even without a range: USERI1 refuses 40000, as 32767 is the largest number
    // in 16 bits.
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
  // Reads the group by the type of the row, so that the result holds the alternative that `typeOf`
  // promises to callers.
  switch (typeOf(variable)) {
    case GXA_SHORT: value = saved->integer(); break;
    case GXA_REAL: value = saved->real(); break;
    case GXA_TEXT: value = saved->text(); break;
    default: value = saved->point();
  }
  // No number fits the range of a read-only variable, so its saved value is taken unchecked;
  // UCSORG would otherwise stay at its initial value. For the others the range decides: a saved
  // DIMTXT of 0 reads as 0.18.
  return isReadOnly(variable) || isInRange(variable, value) ? value : variable.initial;
}

/// What a variable of the table holds now. `key` is its name in capitals.
Value valueOf(ConsoleDocument& document, const SystemVariables::Values& values,
              const Variable& variable, const CVyString& key) {
  if (variable.home >= 0) return fromHeader(variable, document.database().headerVariable(key));
  const auto& held = variable.home == Host ? document.host().settings().variables : values;
  const auto stored = held.find(key);
  // The maps hold only what was set: a variable without an entry shows its initial value.
  return stored == held.end() ? variable.initial : stored->second;
}

// `home` must be a group code here, not one of `Home`. The value must have the type of the row,
// since `get` throws for another alternative; `set` makes sure of that before it calls `store`.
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

/// The table of which a variable names a record, if it names one.
std::optional<WideView> tableNamedBy(WideView variable) {
  // The loop finds only the variable that names the current record of a table. DIMTXSTY refers to
  // the text styles without being that variable, hence its own line.
  if (variable == u"DIMTXSTY") return Table::Style;
  for (const WideView table : Table::All) {
    if (OdDbDatabase::currentRecordVariable(table) == variable) return table;
  }
  return std::nullopt;
}

/// For a variable that names a record of a table: whether the record can be that. The value takes
/// the record's own spelling.
bool resolveRecord(const OdDbDatabase& database, WideView table, Value& value) {
  const OdDbObject* record = database.record(table, get<CVyString>(value));
  if (!record) return false;
  // The spelling is replaced even if a frozen layer is refused right after; `set` then drops its
  // copy, so nothing of it shows.
  value = record->name();
  // Only layers have a further condition: a frozen one cannot become current. Records of other
  // tables pass once they are found.
  return table != Table::Layer || !((*record)[GroupCode::Flags].integer() & LayerFlag::Frozen);
}

std::optional<int> colourIndex(const QString& typed) {
  // The position in the list is the index of the colour, from BYBLOCK at 0 and RED at 1 to WHITE
  // at 7, so the order must stay.
  static const QStringList kNamed = {"BYBLOCK", "RED",  "YELLOW",  "GREEN",
                                     "CYAN",    "BLUE", "MAGENTA", "WHITE"};
  if (const qsizetype named = kNamed.indexOf(typed); named >= 0) return int(named);
  if (typed == "BYLAYER") return kColourByLayer;
  bool isNumber = false;
  const int index = typed.toInt(&isNumber);
  return isNumber && index >= 0 && index <= kColourByLayer ? std::optional(index) : std::nullopt;
}

/// "BYLAYER", "BYBLOCK", an index from 1 to 255, or "RGB:" and three numbers up to 255. Empty for
/// a text that is no colour.
std::optional<QString> colourSpelling(const QString& text) {
  const QString typed = text.trimmed().toUpper();
  if (const std::optional<int> index = colourIndex(typed)) {
    // Names and numbers end in one spelling: "red" becomes "1", "0" becomes "BYBLOCK" and "256"
    // becomes "BYLAYER".
    return *index == 0 ? "BYBLOCK" : *index == kColourByLayer ? "BYLAYER" : QString::number(*index);
  }
  if (!typed.startsWith("RGB:")) return std::nullopt;
  QStringList components;
  for (const QString& part : typed.mid(4).split(',')) {
    bool isNumber = false;
    const int component = part.trimmed().toInt(&isNumber);
    if (!isNumber || component < 0 || component > 255) return std::nullopt;
    // Writing the number back drops blanks and leading zeros: "rgb: 255, 0,07" becomes
    // "RGB:255,0,7".
    components << QString::number(component);
  }
  return components.size() == 3 ? std::optional("RGB:" + components.join(',')) : std::nullopt;
}

/// What a range cannot say about a value.
bool admits(const OdDbDatabase& database, WideView variable, Value& value) {
  // `value` may be rewritten here and in `resolveRecord`, and the rewritten one is what `set`
  // stores.
  if (variable == u"CECOLOR") {
    const std::optional<QString> spelling = colourSpelling(get<CVyString>(value).qt());
    if (spelling) value = CVyString(*spelling);
    return spelling.has_value();
  }
  if (variable == u"CELWEIGHT" || variable == u"DIMLWD" || variable == u"DIMLWE") {
    const std::int32_t weight = get<std::int32_t>(value);
    // `isInRange` has already refused anything below -3, so the negative weights left are -3 to
    // -1, which pass as they are. A weight such as 10 lies within the range too, but still has to
    // satisfy `isLineweight`.
    return weight < 0 || LayerSettings::isLineweight(weight);
  }
  const std::optional<WideView> table = tableNamedBy(variable);
  return !table || resolveRecord(database, *table, value);
}

}  // namespace

// The copy in capitals serves both lookups, as `reported` compares exactly too. The table comes
// first, and the result is null if neither knows the name.
OdSmartPtr<OdResBuf> SystemVariables::get(const CVyString& name) const {
  const CVyString key = upperCased(name);
  const Variable* variable = find(key);
  return variable ? OdResBuf::newRb(typeOf(*variable), valueOf(document_, values_, *variable, key))
                  : reported(document_, key);
}

// The console asks for its settings by their names in capitals, and on every call of `rtos` and
// its kin: such a name needs no copy in capitals, nor an item to carry the value.
SystemVariables::Value SystemVariables::current(const CVyString& name) const {
  const Variable* variable = find(name);
  // A name in small letters misses the table here but still gets its value by way of `get`, at the
  // cost of the copy. The name must be known to the table or to `reported`, because the item from
  // `get` is used without a test for null.
  return variable ? valueOf(document_, values_, *variable, name) : get(name)->value();
}

HostError SystemVariables::set(const CVyString& name, Value value) {
  const CVyString key = upperCased(name);
  // Programs clear the error number before a call whose failure they want to know about.
  if (key == u"ERRNO" && value == Value(0)) {
    // A short way out, of which no reactor hears. Another value for ERRNO goes on and is refused
    // below, like a write to any reported name.
    document_.SetErrNo(HostError::None);
    return HostError::None;
  }
  const Variable* variable = find(key);
  // The variable is read just to tell a name that exists but cannot be set from one that is
  // unknown.
  if (!variable) return get(key) ? HostError::Refused : HostError::UnknownVariable;
  if (isReadOnly(*variable)) return HostError::Refused;
  if (const auto* whole = get_if<std::int32_t>(&value); whole && typeOf(*variable) == GXA_REAL) {
    // Widening goes one way: 2 for DIMSCALE becomes 2.0, while 2.0 for LUNITS is an invalid
    // argument. It has to come before the next check, which compares the types exactly.
    value = double(*whole);
  }
  if (value.index() != variable->initial.index()) return HostError::InvalidArgument;
  OdDbDatabase& database = document_.database();
  // The range comes first, because `admits` relies on its lower bound for lineweights. What
  // `admits` leaves in `value` is final.
  if (!isInRange(*variable, value) || !admits(database, key, value)) {
    return HostError::OutOfRange;
  }

  // Comes after all the checks, so that a refused value sends neither notice.
  odedEditor()->notify(&OdEditorReactor::sysVarWillChange, &database, key);
  store(key, std::move(value));
  odedEditor()->notify(&OdEditorReactor::sysVarChanged, &database, key);
  return HostError::None;
}

// Checks nothing itself: `name` must be in capitals and have a row, or `find` yields null, and the
// value must have the type of that row.
void SystemVariables::store(const CVyString& name, Value value) {
  switch (const Variable& variable = *find(name); variable.home) {
    case Host: document_.host().settings().variables[name] = std::move(value); break;
    case Document: values_[name] = std::move(value); break;
    default: document_.database().setHeaderVariable(name, toHeader(variable, value));
  }
}

// `set` refuses these three variables, so they come from the header or are the initial ones:
// origin 0,0,0 with axes 1,0,0 and 0,1,0. If `spannedBy` makes no frame of them, a default one
// serves.
Frame SystemVariables::userFrame() const {
  return Frame::spannedBy(value<Point>(u"UCSORG"), value<Point>(u"UCSXDIR"),
                          value<Point>(u"UCSYDIR"))
      .value_or(Frame());
}
