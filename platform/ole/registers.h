// Where classes, running objects and type libraries are found. All are of this process, and their
// names compare without case.
#pragma once

#include <functional>

#include "platform/ole/interfaces.h"

/// An entry of one of the registers, which is there while this object lives. It hides an earlier
/// entry of the same name.
class Registration {
 public:
  using Factory = std::function<ComPtr<IDispatch>()>;

  /// A class, a running object and a type library. The last two stay the caller's.
  Registration(WideView progId, Factory factory);
  Registration(WideView progId, IDispatch& running);
  Registration(WideView name, const ITypeLib& library);
  Registration(const Registration&) = delete;
  ~Registration();

 private:
  friend ComPtr<IDispatch> CoCreateInstance(WideView progId);
  friend ComPtr<IDispatch> GetActiveObject(WideView progId);
  friend const ITypeLib* LoadTypeLibEx(WideView name);

  template <class Entry>
  static Entry find(WideView name, Entry Registration::*entry);

  CVyString name_;
  Factory factory_;
  IDispatch* running_ = nullptr;
  const ITypeLib* library_ = nullptr;
};

/// Each gives null for a name that is not registered.
ComPtr<IDispatch> CoCreateInstance(WideView progId);
ComPtr<IDispatch> GetActiveObject(WideView progId);
const ITypeLib* LoadTypeLibEx(WideView name);

/// The name of the host's own type library: the path of the running program.
CVyString applicationFilePath();
