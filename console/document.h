#pragma once

#include <memory>

#include "console/command_context.h"
#include "console/command_processor.h"
#include "console/system_variables.h"
#include "console/units_formatter.h"
#include "engine/vylisp.h"
#include "host/document.h"
#include "host/kernel.h"

class ConsoleAPI;
class ConsoleHost;

class ConsoleDatabase final : public CVyDatabase {
 public:
  CVyUnitsFormatter* GetUnitsFormatter() override { return &formatter_; }
  bool UsesColorDependentPlotStyles() override {
    const Group* mode = headerVariable(u"PSTYLEMODE");
    return !mode || mode->integer() != 0;
  }
  bool IgnoresLayerStateViewport() override { return false; }
  OdDbObjectId GetActiveViewportId() override { return {}; }
  void NotifyDialogEnded(bool accepted) override { lastDialogAccepted = accepted; }

  std::optional<bool> lastDialogAccepted;

 private:
  ConsoleUnitsFormatter formatter_;
};

/// One open drawing with its engine, and the kernel that the engine is attached to.
class ConsoleDocument final : public CVyDocument, public CVyEvaluator, public CVyLISPKernel {
 public:
  struct Help {
    CVyString file, topic;
  };

  ConsoleDocument(ConsoleHost& host, std::unique_ptr<ConsoleDatabase> database, CVyString path);

  ConsoleHost& host() { return host_; }
  CVyLISP& engine() { return *engine_; }
  ConsoleDatabase& database() { return *database_; }
  ConsoleAPI& api() { return *api_; }
  CommandProcessor& commands() { return commands_; }
  SystemVariables& variables() { return variables_; }
  /// Puts another function interface in place. What the old one kept is gone.
  void replaceAPI(std::unique_ptr<ConsoleAPI> api);

  /// The file that the drawing came from or was last saved in; empty when there is none.
  const CVyString& path() const { return path_; }
  /// Throws `OdError` when it cannot.
  void saveAs(const CVyString& path);

  void startEngine();
  void runStartup();
  /// Gives up a reference. False when the engine ended now, and not cleanly.
  bool close();

  /// Evaluates a text, which prints its value or its failure. True on success.
  bool evaluate(const CVyString& text) { return request(text) == HostCode::Ok; }
  /// The same, telling a failure from a break.
  HostCode request(const CVyString& text);
  /// A request of the user's, which the editor hears of. A failure cancels the waiting command.
  HostCode runLisp(const CVyString& text);
  /// Loads a program, which prints nothing of its own unless it fails. True on success.
  bool load(const CVyString& path);
  /// What programs have named as the help of their commands.
  const std::map<CVyString, Help>& functionHelp() const { return functionHelp_; }

  /// Notes why an operation failed, and gives the answer for it to return.
  HostCode fail(HostError error) {
    error_ = error;
    return HostCode::Error;
  }

  // CVyDocument
  void addRef() override { ++references_; }
  void release() override { close(); }
  CVyDatabase* GetDatabase() override { return database_.get(); }
  ConsoleCommandContext* GetCommandContext() override { return &commandContext_; }
  CVyEvaluator* GetEvaluator() override { return this; }
  OdSmartPtr<OdResBuf> GetSysVar(const CVyString& name) override { return variables_.get(name); }
  CVyUserIO* GetUserIO() override;
  bool WantsLispResult() override { return true; }

  // CVyEvaluator
  void EvaluateLisp(const CVyString& expression) override;

  // CVyLISPKernel
  int RegisterCommand(const CVyString& name, CommandOrigin) override;
  int UnregisterCommand(const CVyString& name) override;
  bool SetCommandActive(const CVyString& name, bool active) override;
  int SetFunctionHelp(const CVyString& name, const CVyString& file,
                      const CVyString& topic) override;
  OdSmartPtr<OdRxModule> LoadModule(const CVyString& path) override;
  HostError GetErrNo() override { return error_; }
  void SetErrNo(HostError error) override { error_ = error; }
  CVyAPI* GetAPI() override;

 private:
  ~ConsoleDocument();

  ConsoleHost& host_;
  int references_ = 1;
  HostError error_ = HostError::None;
  std::unique_ptr<ConsoleDatabase> database_;
  CVyString path_;
  std::map<CVyString, Help> functionHelp_;
  CommandProcessor commands_{*this};
  ConsoleCommandContext commandContext_;
  SystemVariables variables_{*this};
  std::unique_ptr<ConsoleAPI> api_;
  std::unique_ptr<CVyLISP, decltype(&DeleteVyLISP)> engine_;
};
