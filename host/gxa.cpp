// Passes the requests of a module on to the engine that is calling it.

#include "host/gxa.h"

#include "host/add_on_interface.h"
#include "host/api.h"
#include "host/kernel.h"

namespace {

CVyAddOnInterface* caller = nullptr;
CVyLISPKernel* callersKernel = nullptr;

/// Null while no engine with a kernel is calling.
CVyAPI* callersHost() { return callersKernel ? callersKernel->GetAPI() : nullptr; }

}  // namespace

ModuleCaller::ModuleCaller(CVyAddOnInterface* engine, CVyLISPKernel* kernel)
    : outerEngine_(std::exchange(caller, engine)),
      outerKernel_(std::exchange(callersKernel, kernel)) {}
ModuleCaller::~ModuleCaller() {
  caller = outerEngine_;
  callersKernel = outerKernel_;
}

int gxa_register(const char16_t* name, const char16_t* exportName) {
  return caller ? caller->LIEF_register(name, exportName) : GXA_ERROR;
}
int gxa_register_param(const char16_t* name, const char16_t* exportName, uint64_t parameter) {
  return caller ? caller->LIEF_register_param(name, exportName, parameter) : GXA_ERROR;
}
int gxa_regfunc(const char16_t* name, int (*function)()) {
  return caller ? caller->LIEF_regfunc(name, function) : GXA_ERROR;
}
int gxa_unregister(const char16_t* name) {
  return caller ? caller->LIEF_unregister(name) : GXA_ERROR;
}

gxa_resbufW* gxa_getargs() { return caller ? caller->LIEF_getargs() : nullptr; }
int gxa_retresbuf(gxa_resbufW* chain) { return caller ? caller->LIEF_retresbuf(chain) : GXA_ERROR; }

int gxa_getsym(const char16_t* name, gxa_resbufW** value) {
  return caller ? caller->LIEF_getsym(name, value) : GXA_ERROR;
}
int gxa_putsym(const char16_t* name, const gxa_resbufW* value) {
  return caller ? caller->LIEF_putsym(name, value) : GXA_ERROR;
}
int gxa_invoke(const gxa_resbufW* call, gxa_resbufW** result) {
  return caller ? caller->LIEF_invoke(call, result) : GXA_ERROR;
}
int gxa_load_lisp(const char16_t* path) {
  return caller ? caller->LIEF_load_lisp(path) : GXA_ERROR;
}
int gxa_xload(const char16_t* path) { return caller ? caller->LIEF_xload(path) : GXA_ERROR; }
int gxa_xunload(const char16_t* name) { return caller ? caller->LIEF_xunload(name) : GXA_ERROR; }
gxa_resbufW* gxa_loaded() { return caller ? caller->LIEF_loaded() : nullptr; }
int gxa_module_infos(gxa_resbufW** infos) {
  return caller ? caller->LIEF_GetGXADllInfos(infos) : GXA_ERROR;
}
int gxa_clear_selection_sets(int document) {
  return caller ? caller->LIEF_ClearAllAS(document) : GXA_ERROR;
}
int gxa_errno() { return callersKernel ? int(callersKernel->GetErrNo()) : 0; }

gxa_resbufW* gxa_newrb(int type) {
  CVyAPI* host = callersHost();
  return host ? host->NewRb(type) : nullptr;
}
char16_t* gxa_newstring(const char16_t* text) { return _zq_string_duplicate(text ? text : u""); }
uint8_t* gxa_newbinary(uint16_t length) {
  CVyAPI* host = callersHost();
  return host ? host->NewBinary(length) : nullptr;
}
int gxa_relrb(gxa_resbufW* chain) {
  CVyAPI* host = callersHost();
  return host ? int(host->RelRb(chain)) : GXA_ERROR;
}
