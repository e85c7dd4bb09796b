// Listening to the host's editor, and to a document's requests for input.
#pragma once

#include "platform/sdk/editor.h"

/// Registered with `odedEditor()`.
class CVyEditorReactor : public OdEditorReactor {};

enum class InputRequest {
  Point,
  Angle,
  Distance,
  Orientation,
  Corner,
  String,
  Keyword,
  Integer,
  FileName,
  FileNames,
  Real,
  Entity,
  NestedEntity,
  SelectionSet,
  DragSequence,
};

class CVyInputContextReactor {
 public:
  virtual ~CVyInputContextReactor() = default;
  /// The host is about to wait for the user.
  virtual void OnBeginInput(InputRequest) = 0;
};

class CVyCommandContext {
 public:
  virtual void AddInputContextReactor(CVyInputContextReactor* reactor) = 0;
  virtual void RemoveInputContextReactor(CVyInputContextReactor* reactor) = 0;

 protected:
  ~CVyCommandContext() = default;
};
