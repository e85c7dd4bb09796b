// What the host's configuration tells the engine.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/os/string.h"

class OdDbDatabase;

/// How the string builtins count: in code-page bytes or, in both other modes, in 16-bit units.
enum class StringMode { Bytes = 0, Unicode = 1, UnicodeOnly = 2 };

class CVyAppServices {
 public:
  virtual StringMode GetStringMode() = 0;
  virtual bool GetLoadStartupInEveryDocument() = 0;
  /// The system variable behind the name of an application setting.
  virtual std::optional<CVyString> FindVariable(const CVyString& setting) = 0;
  virtual bool IsLispDebuggerEnabled() = 0;
  /// A drawing without a document; null when the file cannot be read.
  virtual std::unique_ptr<OdDbDatabase> ReadFile(const CVyString& path) = 0;

 protected:
  ~CVyAppServices() = default;
};

class CVyDebugSettings {
 public:
  static CVyDebugSettings* Get();
  virtual void SetDescription(const CVyString& key, const CVyString& description) = 0;
  virtual bool IsValueSet(const CVyString& key) = 0;

 protected:
  ~CVyDebugSettings() = default;
};

/// Facts about the product that the host is.
class CVyResources {
 public:
  virtual bool IsPwEdition() = 0;
  virtual bool IsProductBrand(int brand) = 0;
  virtual CVyString GetProductName() = 0;
  /// The two names under which the registry has the product.
  virtual CVyString GetRegistryCompanyKey() = 0;
  virtual CVyString GetRegistryProductKey() = 0;

 protected:
  ~CVyResources() = default;
};

class CVySecurity {
 public:
  virtual bool IsLoadAllowed(const CVyString& path) = 0;

 protected:
  ~CVySecurity() = default;
};

/// The folders and files of the user's current profile.
class CVyFilePaths {
 public:
  using Folders = std::vector<CVyString>;

  /// The folder of the host's program.
  virtual CVyString applicationDirPath() = 0;
  virtual Folders GetSupportPaths() = 0;
  virtual Folders GetFontPaths() = 0;
  virtual Folders GetSearchFolders() = 0;
  virtual Folders GetLayerStateFolder() = 0;
  virtual CVyString GetMenuFile() = 0;
  virtual CVyString GetTempFolder() = 0;
  virtual CVyString GetHelpFile() = 0;
  virtual CVyString GetAliasFolder() = 0;

 protected:
  ~CVyFilePaths() = default;
};
