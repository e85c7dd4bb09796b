#pragma once

#include "host/codes.h"

class CVyAPI;
class OdRxModule;

/// Who implements a command.
enum class CommandOrigin { Lisp = 2, AddOn = 3 };

/// What an engine is attached to: its way into one document of the host. A host built elsewhere
/// has these in their places in the table of virtual functions, in this order: never reorder them.
class CVyLISPKernel {
 public:
  /// Switches a command on or off. False when there is none of that name.
  virtual bool SetCommandActive(const CVyString& name, bool active) = 0;
  /// Make and remove the command that calls the function "C:name". Non-zero is a refusal.
  virtual int RegisterCommand(const CVyString& name, CommandOrigin origin) = 0;
  virtual int UnregisterCommand(const CVyString& name) = 0;
  /// Says where the help of a program's command is. Non-zero is a refusal.
  virtual int SetFunctionHelp(const CVyString& name, const CVyString& file,
                              const CVyString& topic) = 0;

  /// Null when the file is no module.
  virtual OdSmartPtr<OdRxModule> LoadModule(const CVyString& path) = 0;

  virtual HostError GetErrNo() = 0;
  virtual void SetErrNo(HostError error) = 0;

  virtual CVyAPI* GetAPI() = 0;

 protected:
  ~CVyLISPKernel() = default;
};
