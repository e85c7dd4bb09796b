// The modules of the process: shared objects, loaded with the system's loader.
#pragma once

#include "platform/sdk/reactor_list.h"
#include "platform/sdk/resbuf.h"

/// A loaded module. It leaves the process with the last pointer to it.
class OdRxModule {
 public:
  OdRxModule(const OdRxModule&) = delete;
  ~OdRxModule();

  /// The full path of its file.
  const CVyString& moduleName() const { return path_; }
  /// A function that the module itself exports, and none of a library it uses; else null.
  template <class Function>
  Function* entry(const char* name) const {
    return reinterpret_cast<Function*>(find(name));
  }

 private:
  friend class OdRxDynamicLinker;
  OdRxModule(CVyString path, void* handle) : path_(std::move(path)), handle_(handle) {}
  void* find(const char* name) const;
  bool contains(const void* address) const;

  CVyString path_;
  void* handle_;
};

class OdRxDLinkerReactor {
 public:
  virtual ~OdRxDLinkerReactor() = default;
  virtual void rxAppLoaded(OdRxModule*) {}
  virtual void rxAppWillBeUnloaded(OdRxModule*) {}
};

class OdRxDynamicLinker {
 public:
  /// Null when the file is no module. Those who load the same file share one module.
  OdSmartPtr<OdRxModule> loadModule(const CVyString& path);
  /// The module that a function is part of; null for one of the program itself.
  OdSmartPtr<OdRxModule> moduleAt(const void* address) const;

  void addReactor(OdRxDLinkerReactor* reactor) { reactors_.add(reactor); }
  void removeReactor(OdRxDLinkerReactor* reactor) { reactors_.remove(reactor); }

 private:
  friend class OdRxModule;
  std::vector<std::weak_ptr<OdRxModule>> modules_;
  ReactorList<OdRxDLinkerReactor> reactors_;
};

OdRxDynamicLinker* odrxDynamicLinker();

/// The suffix of a module's file.
inline constexpr char kModuleSuffix[] = "so";

/// What a module is known by: its file name without the suffix, in upper case.
CVyString moduleKey(const CVyString& nameOrPath);
