#pragma once

#include <QDir>
#include <QStandardPaths>
#include <functional>
#include <map>
#include <set>

#include "host/settings.h"
#include "platform/sdk/resbuf.h"

/// The console's configuration, which starts from its defaults in every run.
class ConsoleSettings final : public CVyAppServices,
                              public CVyDebugSettings,
                              public CVyFilePaths,
                              public CVyResources,
                              public CVySecurity {
 public:
  StringMode stringMode = StringMode::Unicode;
  bool startupInEveryDocument = false;
  bool pwEdition = false;
  bool interactive = false;
  bool debuggerEnabled = false;
  bool deferCallbacks = false;  // as a host does while it is too busy to run LISP
  std::set<CVyString> debugSwitches = {u"enablefasvlx"};
  std::function<bool(const CVyString& path)> loadPolicy;  // everything is allowed without one
  Folders moreSearchFolders;
  CVyString helpFile;
  std::map<CVyString, OdResBuf::Value> variables;  // those that all documents share, once set
  std::map<CVyString, CVyString> variableAliases;  // by their names in upper case

  StringMode GetStringMode() override { return stringMode; }
  bool GetLoadStartupInEveryDocument() override { return startupInEveryDocument; }
  std::optional<CVyString> FindVariable(const CVyString& setting) override {
    const auto alias = variableAliases.find(upperCased(setting));
    return alias == variableAliases.end() ? std::nullopt : std::optional(alias->second);
  }
  bool IsLispDebuggerEnabled() override { return debuggerEnabled; }
  std::unique_ptr<OdDbDatabase> ReadFile(const CVyString& path) override;

  /// The console has no page on which its switches would be described.
  void SetDescription(const CVyString&, const CVyString&) override {}
  bool IsValueSet(const CVyString& key) override { return debugSwitches.contains(key); }

  bool IsPwEdition() override { return pwEdition; }
  bool IsProductBrand(int brand) override { return brand == 1; }
  CVyString GetProductName() override { return u"VyLISP"; }
  CVyString GetRegistryCompanyKey() override { return GetProductName(); }
  CVyString GetRegistryProductKey() override { return u"Console"; }
  bool IsLoadAllowed(const CVyString& path) override { return !loadPolicy || loadPolicy(path); }

  CVyString applicationDirPath() override {
    return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).path();
  }
  Folders GetSupportPaths() override { return {configurationFolder()}; }
  Folders GetFontPaths() override { return {}; }
  Folders GetSearchFolders() override {
    Folders folders = {QDir::currentPath(), configurationFolder()};
    folders.insert(folders.end(), moreSearchFolders.begin(), moreSearchFolders.end());
    return folders;
  }
  Folders GetLayerStateFolder() override { return {QDir::currentPath()}; }
  CVyString GetMenuFile() override { return {}; }
  CVyString GetTempFolder() override { return QDir::tempPath(); }
  CVyString GetHelpFile() override { return helpFile; }
  CVyString GetAliasFolder() override { return configurationFolder(); }

  /// Where the console keeps what lasts from one run to the next.
  static QString configurationFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/vylisp";
  }
};
