#pragma once

#include "host/api_buffers.h"
#include "host/api_colours.h"
#include "host/api_commands.h"
#include "host/api_curves.h"
#include "host/api_dialogs.h"
#include "host/api_display.h"
#include "host/api_entities.h"
#include "host/api_files.h"
#include "host/api_geometry.h"
#include "host/api_input.h"
#include "host/api_modules.h"
#include "host/api_registry.h"
#include "host/api_selection.h"
#include "host/api_tables.h"
#include "host/api_units.h"
#include "host/api_variables.h"
#include "host/api_workspace.h"
#include "platform/sdk/groups.h"

class CVyDatabase;
class CVyDocument;

/// The host's function interface for one document: the sum of its families. The bases are virtual
/// so that a host can implement each family in a class of its own.
///
/// A text that may be absent is a pointer, and null then. A chain that an operation gives belongs
/// to the caller, who returns it with `RelRb`.
class CVyAPI : public virtual CVyBufferAPI,
               public virtual CVyColourAPI,
               public virtual CVyCommandAPI,
               public virtual CVyCurveAPI,
               public virtual CVyDclAPI,
               public virtual CVyDialogAPI,
               public virtual CVyDisplayAPI,
               public virtual CVyEntityAPI,
               public virtual CVyFileAPI,
               public virtual CVyGeometryAPI,
               public virtual CVyInputAPI,
               public virtual CVyModuleAPI,
               public virtual CVyRegistryAPI,
               public virtual CVySelectionAPI,
               public virtual CVyTableAPI,
               public virtual CVyUnitsAPI,
               public virtual CVyVariableAPI,
               public virtual CVyWorkspaceAPI {
 public:
  virtual CVyDocument* GetDocument() = 0;
  virtual CVyDatabase* GetDatabase() = 0;

  /// The name of an object and its id stand for each other, whichever document it belongs to.
  static OdDbObjectId GetObjectId(const EntityName& name) { return OdDbObjectId(name.words[1]); }
  static EntityName GetADSName(OdDbObjectId id) { return {{0, id.value()}}; }

 protected:
  ~CVyAPI() = default;
};
