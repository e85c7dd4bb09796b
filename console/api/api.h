#pragma once

#include "console/api/buffers.h"
#include "console/api/colours.h"
#include "console/api/commands.h"
#include "console/api/curves.h"
#include "console/api/dialogs.h"
#include "console/api/display.h"
#include "console/api/entities.h"
#include "console/api/files.h"
#include "console/api/geometry.h"
#include "console/api/input.h"
#include "console/api/modules.h"
#include "console/api/registry.h"
#include "console/api/selection.h"
#include "console/api/tables.h"
#include "console/api/units.h"
#include "console/api/variables.h"
#include "console/api/workspace.h"
#include "console/document.h"
#include "host/api.h"

/// The function interface of one document, put together from a class for each family.
class ConsoleAPI : public CVyAPI,
                   public ConsoleBuffers,
                   public ConsoleColours,
                   public ConsoleCommands,
                   public ConsoleCurves,
                   public ConsoleDialogs,
                   public ConsoleDisplay,
                   public ConsoleEntities,
                   public ConsoleFiles,
                   public ConsoleGeometry,
                   public ConsoleInput,
                   public ConsoleModules,
                   public ConsoleRegistry,
                   public ConsoleSelection,
                   public ConsoleTables,
                   public ConsoleUnits,
                   public ConsoleVariables,
                   public ConsoleWorkspace {
 public:
  explicit ConsoleAPI(ConsoleDocument& document)
      : ConsoleColours(document),
        ConsoleCommands(document),
        ConsoleDialogs(document),
        ConsoleDisplay(document),
        ConsoleEntities(document),
        ConsoleGeometry(document),
        ConsoleInput(document),
        ConsoleModules(document),
        ConsoleSelection(document),
        ConsoleTables(document),
        ConsoleUnits(document),
        ConsoleVariables(document),
        ConsoleWorkspace(document),
        document_(document) {}
  virtual ~ConsoleAPI() = default;

  CVyDocument* GetDocument() override { return &document_; }
  CVyDatabase* GetDatabase() override { return document_.GetDatabase(); }

 private:
  ConsoleDocument& document_;
};
