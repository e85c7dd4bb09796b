// The add-on modules of one engine, their functions, and the calls of them that are under way.
//
// An EXSUBR cell's car is the export name, with a GXAAPP cell as its car and the parameter, if any,
// behind it. The GXAAPP cell holds the module's path and number. Numbers are never used twice, so
// a function value that outlives its module cannot reach code that is gone.
#pragma once

#include <deque>

#include "engine/owners.h"
#include "platform/sdk/dynamic_linker.h"

class AddOns {
 public:
  static constexpr std::uint64_t kNoParameter = 0xFFFFFFFF;

  struct Module {
    std::uint64_t number;
    CVyString path;
    /// Null for a module that declined to stay in memory, which is then loaded for each call.
    OdSmartPtr<OdRxModule> resident;
    std::weak_ptr<OdRxModule> lastLoaded;
    bool exiting = false;
  };

  /// What passes between the engine and a module in one call.
  struct Call {
    explicit Call(CVyLISPImpl& engine, const tagnode* values = nullptr)
        : values(values), buffers(api(engine)), result(api(engine)) {}

    const tagnode* values;  // the arguments when LISP calls,
    HostChain buffers;      // and when a module does
    HostChain result;
    int answer = GXA_OK;  // what the C function returned
  };

  explicit AddOns(CVyLISPImpl& engine) : engine_(engine) {}

  // ---- Modules (add_on_modules.cpp)

  /// In the order of loading.
  const std::vector<std::shared_ptr<Module>>& modules() const { return modules_; }
  /// Finds the file of a module.
  LispStatus LIAF_makeDLLPath(const CVyString& name, CVyString& path);
  /// Lists a module and runs its entry. One that fails leaves nothing behind.
  LispStatus LIEF_OpenDll(const CVyString& path);
  /// Runs the exit entry of a module and takes its functions away. One that fails stays listed.
  LispStatus LIEF_CloseDll(const CVyString& name, CVyString& path);
  void LISV_xunloadAllGXADLL();

  // ---- Functions (add_on_functions.cpp)

  /// Defines a symbol as an export of a module, and as a C function.
  LispStatus LISF_ErzExtFnkt(const Module& module, WideView name, WideView exportName,
                             std::uint64_t parameter);
  LispStatus LISF_ErzExtDRXFnkt(WideView name, int (*function)());
  /// Runs the C function behind an EXSUBR or DRXSUBR cell.
  LispStatus run(const tagnode* function, Call& call);
  /// The innermost call; null outside any.
  Call* currentCall() const { return call_; }
  /// Keeps a result that no call waits for until the next call, and releases the one kept before.
  HostCode keepResult(gxa_resbufW* chain);
  /// The value of a chain. Several values are a list; after a failure, those made so far.
  LispStatus valueOf(tagnode** out, const gxa_resbufW* chain);

 private:
  /// The record of a DRXSUBR cell.
  struct DrxRecord : tagFNCINFO {
    CVyString lispName;
    std::optional<std::weak_ptr<OdRxModule>> home;  // none for a function of the host itself
  };

  std::shared_ptr<Module> findModule(const CVyString& name) const;
  std::shared_ptr<Module> moduleOf(const tagnode* function) const;
  /// The module's code, in memory for as long as `code` is held.
  LispStatus loadCode(Module& module, OdSmartPtr<OdRxModule>& code);
  LispStatus initialise(Module& module);
  /// Takes a module off the list, and its functions from their symbols.
  void LISV_freeGXADLL(const std::shared_ptr<Module>& module);
  void removeFunctions(const Module& module);
  LispStatus LIEF_CallDllPar(const tagnode* function, int& answer);
  static LispStatus callDrx(const tagnode* function, int& answer);

  CVyLISPImpl& engine_;
  std::vector<std::shared_ptr<Module>> modules_;
  std::uint64_t lastNumber_ = 0;
  std::deque<DrxRecord> drxRecords_;
  Call* call_ = nullptr;
  gxa_resbufW* keptResult_ = nullptr;
};

/// The GXAAPP cell of an EXSUBR cell.
inline const tagnode* moduleCell(const tagnode* function) { return function->car->car; }
