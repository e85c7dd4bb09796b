// The printed form of values.

#include "activex/automation.h"
#include "engine/engine.h"
#include "host/document.h"
#include "platform/os/stack.h"
#include "reactors/reactor_cell.h"

namespace {

constexpr std::size_t kLongestPiece = 16'389;
constexpr std::size_t kLongestDescription = 79;

void appendQuoted(CVyString& out, WideView text) {
  out += u'"';
  for (const char16_t c : text) {
    switch (c) {
      case u'\t': out += u"\\t"; break;
      case u'\n': out += u"\\n"; break;
      case u'\r': out += u"\\r"; break;
      case kEscape: out += u"\\e"; break;
      case u'"':
      case u'\\': out += {u'\\', c}; break;
      default:
        if (c < u' ') {
          out += {u'\\', u'0', char16_t(u'0' + c / 8), char16_t(u'0' + c % 8)};
        } else {
          out += c;
        }
    }
  }
  out += u'"';
}

/// A line end becomes CR LF, except the one that leads a longer text, as prompts have it.
void appendDisplayed(CVyString& out, WideView text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && (i == 0 ? text.size() == 1 : text[i - 1] != u'\r')) out += u'\r';
    out += text[i];
  }
}

LispStatus appendString(CVyString& out, const tagnode* string, PrintForm form) {
  if (text(string).size() > kLongestPiece) return LispStatus::OutputTooLong;
  if (!(string->flags & CellFlag::Literal)) {
    out += text(string);
  } else if (form == PrintForm::Quoted) {
    appendQuoted(out, text(string));
  } else {
    appendDisplayed(out, text(string));
  }
  return LispStatus::Ok;
}

template <class Pointer>
QString addressOf(Pointer pointer) {
  const auto bits = reinterpret_cast<std::uintptr_t>(pointer);
  return QString::asprintf("#%08x:%08x", unsigned(bits >> 32), unsigned(bits));
}

QString describeEntity(const EntityName& name) {
  const char* suffix = name.words[0] == 0xFFFFFFFF ? "_F" : name.words[0] == 0xFFFFFFFE ? "_E" : "";
  return QString::asprintf("<EName:  %016llx%s>", qulonglong(name.words[1]), suffix);
}

}  // namespace

CVyString CVyLISPImpl::describeAtom(const tagnode* atom) {
  switch (atom->type) {
    case Node_Type::NIL: return u"nil";
    case Node_Type::BOOL: return atom->as.truth ? u"T" : u"nil";
    case Node_Type::INT: return QString::number(atom->as.integer);
    case Node_Type::ULONG: return QString::number(atom->as.ulong);
    case Node_Type::REAL: return LIEF_VTU_RealToStr(atom->as.real);
    case Node_Type::VLERROR: return u"#<%catch-all-apply-error%>";
    case Node_Type::ENAME: return describeEntity(atom->as.entity);
    case Node_Type::FILE: return QString("<Dat:  %1>").arg(addressOf(atom->car->as.file.device));
    case Node_Type::SUBR_F:
    case Node_Type::SUBR_V: return QString("<Sub:  %1>").arg(addressOf(atom->as.record));
    case Node_Type::EXSUBR: {
      const auto bits = unsigned(reinterpret_cast<std::uintptr_t>(atom->car));
      return QString::asprintf("<ESubr:  #%04x:%04x>", bits >> 16, bits & 0xFFFF);
    }
    case Node_Type::DRXSUBR: return QString("<ESubr:  %1>").arg(addressOf(atom->car->as.function));
    case Node_Type::LIST: {
      const auto name = functionNames_.find(atom->car);
      return QString("<Sub:  %1 %2>")
          .arg(addressOf(atom->car),
               name == functionNames_.end() ? "" : name->second.qt().toUpper());
    }
    case Node_Type::VLA_OBJECT: return LISV_IDispatchToString(atom->as.object);
    case Node_Type::VARIANT: return LISV_VariantToString(variant(atom), true);
    case Node_Type::SAFEARRAY: return u" #<safearray ...>";
    case Node_Type::VARIANTBOOL:
      return atom->as.variantBool == VARIANT_TRUE ? u" :vlax-true" : u" :vlax-false";
    case Node_Type::VARIANTNULL: return u" :vlax-null";
    case Node_Type::VLREACTOR: return LISV_VLReactorToString(atom->as.reactor);
    case Node_Type::PICKSET: {
      const CVySelectionSet* set = api(*this).GetSSPtr(atom->as.selection);
      return QString::asprintf("<Selection set:  %x>", set ? set->GetId() : 0);
    }
    default: return {};
  }
}

LispStatus CVyLISPImpl::LIPA_Generate(const tagnode* value, PrintForm form, CVyString& out,
                                      std::size_t enough) {
  if (!value) return LispStatus::InvalidParameter;
  if (value->type == Node_Type::FREE) return LispStatus::EmptyNode;
  if (isSymbol(value)) value = value->car;
  if (value->type == Node_Type::SYM) value = value->as.symbol.name;
  if (isString(value)) return appendString(out, value, form);

  if (!isListCell(value) || (value->flags & CellFlag::FunctionBody)) {
    const CVyString description = describeAtom(value);
    if (isListCell(value) && description.size() > kLongestDescription) {
      return LispStatus::OutputTooLong;
    }
    out += description;
    return LispStatus::Ok;
  }

  if (stackIsLow()) return LispStatus::TooDeep;
  out += u'(';
  bool shown = false;  // a value that prints as nothing takes no blank after the parenthesis
  for (const tagnode* element : elements(value)) {
    if (out.size() > enough) return LispStatus::Ok;
    if (isDotted(value) && !element->cdr && element != value->car) {
      out += u" . ";
    } else if (shown) {
      out += u' ';
    }
    VY_TRY(LIPA_Generate(element, form, out, enough));
    shown = shown || element->type != Node_Type::NOTHING;
  }
  out += u')';
  return LispStatus::Ok;
}

LispStatus CVyLISPImpl::LIIO_Print(const tagnode* value, PrintForm form, const tagnode* file,
                                   Flush flush) {
  CVyString printed;
  VY_TRY(LIPA_Generate(value, form, printed));
  if (printed.size() > kMaxTextLength) return LispStatus::OutputTooLong;
  return LIIO_PutPromptFile(file, printed, flush);
}

LispStatus CVyLISPImpl::LIIO_Print2String(CVyString& out, const tagnode* value,
                                          std::size_t maxLength, PrintForm form) {
  constexpr std::size_t kEllipsisRoom = 4;
  maxLength = std::clamp(maxLength, kEllipsisRoom, kMaxTextLength);
  out.clear();
  VY_TRY(LIPA_Generate(value, form, out, maxLength));
  if (out.size() + kEllipsisRoom > maxLength) {
    out.replace(maxLength - kEllipsisRoom, out.npos, u"...");
  }
  return LispStatus::Ok;
}

CVyString CVyLISPImpl::LIPA_DoSprite(WideView text) {
  CVyString escaped;
  for (const char16_t c : text) {
    if (c == u'"' || c == u'\'' || c == u'\\') escaped += u'\\';
    escaped += c;
  }
  return escaped;
}
