#pragma once

#include "host/codes.h"

enum class RegistryType {
  None = 0,
  Text = 1,
  ExpandableText = 2,
  Binary = 3,
  Number = 4,
  BigEndianNumber = 5,
  Texts = 7,
  LongNumber = 11,
};

/// Data that begins with this and goes on with decimal digits is stored as a number.
inline constexpr WideView kRegistryNumberMark = u"<INT>";

/// The registry and the environment. A null value name stands for a key's default value.
class CVyRegistryAPI {
 public:
  /// A GXA_SHORT buffer with the `RegistryType`, then the data; null when there is no such value.
  virtual gxa_resbufW* RegistryRead(const CVyString& key, const char16_t* name) = 0;
  virtual HostCode RegistryWrite(const CVyString& key, const CVyString& name,
                                 const CVyString& data) = 0;
  /// Without a name, deletes the key.
  virtual HostCode RegistryDelete(const CVyString& key, const char16_t* name) = 0;
  /// The names of a key's values, or of its subkeys.
  virtual gxa_resbufW* RegistryDescendents(const CVyString& key, bool values) = 0;

  /// What `section` and `file` mean is up to the host.
  virtual HostCode GetEnv(const CVyString& name, const char16_t* section, const char16_t* file,
                          CVyString& value) = 0;
  virtual HostCode SetEnv(const CVyString& name, const CVyString& value) = 0;

 protected:
  ~CVyRegistryAPI() = default;
};
