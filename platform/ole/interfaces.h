// What automation objects can be asked.
#pragma once

#include <span>

#include "platform/ole/counted.h"
#include "platform/ole/errors.h"
#include "platform/ole/types.h"

class VARIANT;

class IUnknown : public Counted {
 public:
  /// Null when the object has no such interface, or has lost what it stood for.
  template <class Interface>
  ComPtr<Interface> QueryInterface() {
    return isConnected() ? dynamic_cast<Interface*>(this) : nullptr;
  }

 protected:
  /// An object may outlive what it stands for, as that of a closed document does.
  virtual bool isConnected() const { return true; }
};

/// An object whose members are found by name.
class IDispatch : public virtual IUnknown {
 public:
  /// Null when the object does not describe itself. The description lives as long as the object.
  virtual const ITypeInfo* GetTypeInfo() = 0;
  virtual HRESULT GetIDsOfNames(WideView name, DISPID& member) = 0;
  /// The arguments stand in the order of the parameters, and the value of a put comes last.
  virtual HRESULT Invoke(DISPID member, INVOKEKIND kind, std::span<const VARIANT> arguments,
                         VARIANT& result, EXCEPINFO& exception) = 0;
};

/// Walks a collection, which gives one as its property "_NewEnum".
class IEnumVARIANT : public virtual IUnknown {
 public:
  virtual void Reset() = 0;
  /// `S_FALSE` after the last item.
  virtual HRESULT Next(VARIANT& item) = 0;
};
