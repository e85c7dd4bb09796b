#include "platform/ole/errors.h"

CVyString systemMessage(HRESULT result) {
  switch (result) {
    case E_NOTIMPL: return u"Not implemented";
    case E_FAIL: return u"Unspecified error";
    case E_OUTOFMEMORY: return u"Not enough memory";
    case E_INVALIDARG: return u"The parameter is incorrect";
    case DISP_E_MEMBERNOTFOUND: return u"Member not found";
    case DISP_E_TYPEMISMATCH:
    case TYPE_E_TYPEMISMATCH: return u"Type mismatch";
    case DISP_E_UNKNOWNNAME: return u"Unknown name";
    case DISP_E_EXCEPTION: return u"Exception occurred";
    case DISP_E_BADINDEX: return u"Invalid index";
    case DISP_E_BADPARAMCOUNT: return u"Invalid number of parameters";
    case TYPE_E_ELEMENTNOTFOUND: return u"Element not found";
    default: return QString::asprintf("Unknown error 0x%08X", unsigned(result));
  }
}
