#pragma once

#include "host/gxa_types.h"

class CVyLISPKernel;

/// The operations of an engine that the host passes on to modules. gxa.h says what each does.
class CVyAddOnInterface {
 public:
  virtual int LIEF_ClearAllAS(int document) = 0;
  virtual int LIEF_GetGXADllInfos(gxa_resbufW** out) = 0;
  virtual gxa_resbufW* LIEF_getargs() = 0;
  virtual int LIEF_getsym(const char16_t* name, gxa_resbufW** value) = 0;
  virtual int LIEF_invoke(const gxa_resbufW* call, gxa_resbufW** result) = 0;
  /// Answers GXA_OK, or the `LispStatus` of the failure.
  virtual int LIEF_load_lisp(const char16_t* path) = 0;
  virtual int LIEF_xload(const char16_t* path) = 0;
  virtual int LIEF_xunload(const char16_t* name) = 0;
  virtual int LIEF_retresbuf(gxa_resbufW* chain) = 0;
  virtual gxa_resbufW* LIEF_loaded() = 0;
  virtual int LIEF_putsym(const char16_t* name, const gxa_resbufW* value) = 0;
  virtual int LIEF_register(const char16_t* name, const char16_t* exportName) = 0;
  virtual int LIEF_register_param(const char16_t* name, const char16_t* exportName,
                                  uint64_t parameter) = 0;
  virtual int LIEF_unregister(const char16_t* name) = 0;
  virtual int LIEF_regfunc(const char16_t* name, int (*function)()) = 0;

 protected:
  ~CVyAddOnInterface() = default;
};

/// Whoever runs a module's code holds one of these meanwhile, so that the module's requests go to
/// the engine that called it, which need not be the active document's, and its buffers come from
/// that engine's kernel. Either may be null: then the module's requests fail.
class ModuleCaller {
 public:
  ModuleCaller(CVyAddOnInterface* engine, CVyLISPKernel* kernel);
  ModuleCaller(const ModuleCaller&) = delete;
  ~ModuleCaller();

 private:
  CVyAddOnInterface* outerEngine_;
  CVyLISPKernel* outerKernel_;
};
