#pragma once

#include "host/api_buffers.h"
#include "host/api_registry.h"

/// A registry of texts and numbers in the user's configuration folder, and the process's
/// environment. The longer form of `GetEnv` reads a section of an INI file.
class ConsoleRegistry : public virtual CVyRegistryAPI, public virtual CVyBufferAPI {
 public:
  gxa_resbufW* RegistryRead(const CVyString& key, const char16_t* name) override;
  HostCode RegistryWrite(const CVyString& key, const CVyString& name,
                         const CVyString& data) override;
  HostCode RegistryDelete(const CVyString& key, const char16_t* name) override;
  gxa_resbufW* RegistryDescendents(const CVyString& key, bool values) override;
  HostCode GetEnv(const CVyString& name, const char16_t* section, const char16_t* file,
                  CVyString& value) override;
  HostCode SetEnv(const CVyString& name, const CVyString& value) override;
};
