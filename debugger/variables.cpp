// Values as a client sees them: a text, a type and, for a list, a reference to open it by.

#include "debugger/variables.h"

#include "host/services.h"
#include "platform/os/stack.h"

namespace {

using enum Node_Type;
using Variable = CVyDAPDebugger::Variable;

// Lists share their parts, so a few cells can stand for a text of any length. A value's text is cut
// short, the sooner the more values one answer holds.
constexpr std::size_t kLongestText = 64 << 10, kShortestText = 64, kTextPerAnswer = 4 << 20;

const char* typeText(const tagnode* cell) {
  switch (cell ? cell->type : NIL) {
    case NIL: return "nil";
    case SYM: return "sym";
    case LIST:
    case LIST_DOTTED: return "list";
    case INT: return "int";
    case REAL: return "float";
    case STR_SHORT:
    case STR: return "string";
    case Node_Type::FILE: return "file";
    case SUBR_F: return "ffun";
    case SUBR_V: return "vfun";
    case VAR: return "var";
    case Node_Type::BOOL: return "bool";
    case NOTHING: return "void";
    case ENAME: return "ename";
    case PICKSET: return "selection set";
    case EXSUBR: return "xfun";
    case DIALOG: return "dlg";
    case Node_Type::ULONG: return "ulong";
    case DRXSUBR: return "drxfun";
    case EXSUBRPTR: return "drxptr";
    case VLA_OBJECT: return "dispatch";
    case Node_Type::VARIANT: return "variant";
    case Node_Type::SAFEARRAY: return "safearray";
    case VARIANTBOOL: return "variantbool";
    case VARIANTNULL: return "variantnull";
    case VLREACTOR: return "vlrobject";
    case VLERROR: return "vlerror";
    default: return "";
  }
}

bool canBeOpened(const tagnode* cell) {
  return isListCell(cell) && CVyLISPImpl::LIIS_isListe(cell);
}

QString atomText(CVyLISPImpl& engine, const tagnode* cell, std::size_t room) {
  switch (cell ? cell->type : NIL) {
    case LIST: return "(defun)";
    case INT: return QString::number(integer(cell));
    case REAL: return engine.LIEF_VTU_RealToStr(number(cell)).qt();
    case STR_SHORT:
    case STR: return toQString(text(cell).substr(0, room + 1));
    case Node_Type::FILE: return QString::number(qintptr(cell->car->as.file.device));
    case SUBR_V: return toQString(cell->as.record->name);
    case VAR: return toQString(symbolName(cell->car));
    case Node_Type::BOOL: return cell->as.truth ? "T" : "nil";
    case ENAME: return QString("%1:%2").arg(cell->as.entity.words[0]).arg(cell->as.entity.words[1]);
    case PICKSET: {
      const CVySelectionSet* set = api(engine).GetSSPtr(selectionName(cell));
      return QString::asprintf("selection set: %x", set ? set->GetId() : 0);
    }
    case Node_Type::ULONG: return QString::number(cell->as.ulong);
    default: return typeText(cell);
  }
}

/// False when it had to give up before the end of the value.
bool appendText(QString& out, CVyLISPImpl& engine, const tagnode* cell, std::size_t room) {
  if (canBeOpened(cell)) {
    if (std::size_t(out.size()) >= room || stackIsLow()) return false;
    out += '(';
    for (const tagnode* element : elements(cell)) {
      if (element != cell->car) out += isDotted(cell) ? " . " : " ";
      if (!appendText(out, engine, element, room)) return false;
    }
    out += ')';
  } else {
    out += atomText(engine, cell, room);
  }
  return std::size_t(out.size()) <= room;
}

Variable DescribeValue(CVyLISPImpl& engine, const tagnode* cell, std::size_t room = kLongestText) {
  QString value;
  if (!appendText(value, engine, cell, room)) value = value.left(qsizetype(room)) + "...";
  return {.value = value.toStdString(),
          .type = typeText(cell),
          .elementCount = canBeOpened(cell) ? elements(cell).size() : 0};
}

}  // namespace

std::vector<Variable> CVyDAPDebugger::describeEach(std::span<const HeldValue> values) {
  std::vector<Variable> variables;
  for (const auto& [engine, cell, symbol] : values) {
    const auto room = std::clamp(kTextPerAnswer / values.size(), kShortestText, kLongestText);
    Variable& variable = variables.emplace_back(DescribeValue(*engine, cell, room));
    if (symbol) variable.name = CVyString(symbolName(symbol)).utf8_str();
    if (variable.elementCount == 0) continue;
    variable.elements = nextReference_++;
    shownLists_.try_emplace(variable.elements, *engine, cell);
  }
  return variables;
}

std::vector<Variable> CVyDAPDebugger::GetVariables(Reference reference) {
  for (const FrameValues& frame : values_) {
    if (reference == frame.id) return describeEach(frame.locals);
    if (reference == frame.id + 1) return describeEach(frame.arguments);
  }
  if (reference == kLastValue) {
    if (!lastValue_) return {Variable()};
    std::vector<Variable> last = describeEach({&*lastValue_, 1});
    if (last[0].elements) last[0].elements = kLastValueElements;
    return last;
  }

  const HeldValue* list = reference == kLastValueElements && lastValue_ ? &*lastValue_ : nullptr;
  if (const auto shown = shownLists_.find(reference); shown != shownLists_.end()) {
    list = &shown->second;
  }
  if (!list || !canBeOpened(list->cell)) return {};
  std::vector<HeldValue> parts;
  for (tagnode* element : elements(list->cell)) parts.emplace_back(*list->engine, element);
  return describeEach(parts);
}

CVyLISPImpl* activeEngine() {
  CVyDocument* document = ACTIVE_DOCUMENT();
  return document ? static_cast<CVyLISPImpl*>(GetVyAPIHelper()->GetLisp(document)) : nullptr;
}

std::optional<Variable> GetVariableValue(const QString& name) {
  CVyLISPImpl* engine = activeEngine();
  const tagnode* symbol = engine ? engine->findSymbol(upperCased(name)) : nullptr;
  if (!symbol) return std::nullopt;

  const tagnode* value = symbolValue(symbol);
  // A symbol has the type of what it stands for.
  Variable variable = DescribeValue(*engine, isSymbol(value) ? symbolValue(value->car) : value);
  CVyString printed;
  if (engine->LIIO_Print2String(printed, value, kLongestText, PrintForm::Quoted) ==
      LispStatus::Ok) {
    variable.value = printed.utf8_str();
  }
  return variable;
}
