// How automation values print. The blank that leads some of the forms belongs to them.

#include "activex/bridge.h"

namespace {

constexpr std::size_t kLongestArrayText = 1024;

QString describeArray(CVyLISPImpl& engine, const SAFEARRAY* array) {
  Chain list(engine);
  CVyString printed;
  const bool made = array && SafeArrayToList(*array, list.out(), engine, false) == LispStatus::Ok &&
                    engine.LIIO_Print2String(printed, list, kLongestArrayText, PrintForm::Quoted) ==
                        LispStatus::Ok;
  return made ? printed.qt() : "...";
}

}  // namespace

CVyString CVyLISPImpl::LISV_IDispatchToString(IDispatch* object) {
  if (!object) return u"nil";
  if (!LISV_IsValidDispatchPtr(object)) return u" #<VLA-OBJECT 00000000>";
  const ITypeInfo* type = object->GetTypeInfo();
  return QString::asprintf(" #<VLA-OBJECT %ls %08x>", qUtf16Printable(type ? type->name.qt() : ""),
                           unsigned(reinterpret_cast<std::uintptr_t>(object)));
}

CVyString CVyLISPImpl::LISV_VariantToString(const VARIANT& value, bool verbose) {
  const auto framed = [](VARTYPE type, const QString& content) {
    return QString("#<variant %1 %2>").arg(QString::number(type), content);
  };
  const auto shown = [&](VARTYPE type, const QString& content) {
    return verbose ? framed(type, content + ' ') : content;
  };
  const VARTYPE type = value.vt();
  if (value.isArray()) return verbose ? framed(type, "...") : describeArray(*this, value.array());
  switch (type) {
    case VT_EMPTY: return verbose ? framed(type, "") : "";
    case VT_NULL: return verbose ? framed(type, "...") : "";
    case VT_I2:
    case VT_I4:
    case VT_BOOL: return shown(type, QString::number(value.integer()));
    case VT_I8: return shown(VT_I4, QString::number(value.integer()));
    case VT_R4:
    case VT_R8: return shown(type, LIEF_VTU_RealToStr(value.real()).qt());
    case VT_BSTR:
      return shown(type, verbose ? toQString(value.text()) : '"' + toQString(value.text()) + '"');
    case VT_DISPATCH:
      return shown(type, verbose ? "..." : LISV_IDispatchToString(value.object()).qt());
    default: return {};
  }
}
