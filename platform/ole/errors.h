// How automation calls fail.
#pragma once

#include <cstdint>

#include "platform/os/string.h"

enum HRESULT : std::uint32_t {
  S_OK = 0,
  S_FALSE = 1,
  E_NOTIMPL = 0x80004001,
  E_FAIL = 0x80004005,
  E_OUTOFMEMORY = 0x8007000E,
  E_INVALIDARG = 0x80070057,
  DISP_E_MEMBERNOTFOUND = 0x80020003,
  DISP_E_TYPEMISMATCH = 0x80020005,
  DISP_E_UNKNOWNNAME = 0x80020006,
  DISP_E_EXCEPTION = 0x80020009,  // the EXCEPINFO says more
  DISP_E_BADINDEX = 0x8002000B,
  DISP_E_BADPARAMCOUNT = 0x8002000E,
  TYPE_E_ELEMENTNOTFOUND = 0x8002802B,
  TYPE_E_TYPEMISMATCH = 0x80028CA0,
};

constexpr bool FAILED(HRESULT result) { return result >> 31; }

/// The system's words for a result, without a full stop.
CVyString systemMessage(HRESULT result);

/// What an object has to say about a call that failed.
struct EXCEPINFO {
  CVyString bstrSource;
  CVyString bstrDescription;
  HRESULT scode = S_OK;
};

/// The same as an exception, which an object may throw out of any call.
struct _com_error : EXCEPINFO {};
