// The editor: the process-wide source of notifications about commands, LISP and drawings.
#pragma once

#include <cstdint>

#include "platform/sdk/reactor_list.h"
#include "platform/sdk/resbuf.h"

class OdDbDatabase;
class OdDbObjectId;

using OdGeMatrix3d = std::array<std::array<double, 4>, 4>;

class OdEdCommandStackReactor {
 public:
  virtual ~OdEdCommandStackReactor() = default;

  /// Commands go by their global names, in upper case.
  virtual void unknownCommand(const CVyString& /*name*/) {}
  virtual void commandWillStart(const CVyString& /*name*/) {}
  virtual void commandEnded(const CVyString& /*name*/) {}
  virtual void commandCancelled(const CVyString& /*name*/) {}
  virtual void commandFailed(const CVyString& /*name*/) {}
};

class OdEdLispEngineReactor {
 public:
  virtual ~OdEdLispEngineReactor() = default;

  virtual void lispWillStart(const CVyString& /*firstLine*/) {}
  virtual void lispEnded() {}
  virtual void lispCancelled() {}
};

/// One registration with the editor brings all three kinds of notification.
class OdEditorReactor : public OdEdCommandStackReactor, public OdEdLispEngineReactor {
 public:
  using Database = OdDbDatabase*;
  using Id = const OdDbObjectId&;
  using Text = const CVyString&;

  // Drawings and their files.
  virtual void databaseConstructed(Database) {}
  virtual void databaseToBeDestroyed(Database) {}
  virtual void beginDwgOpen(Text /*file*/) {}
  virtual void endDwgOpen(Text /*file*/) {}
  virtual void dwgFileOpened(Database, Text /*file*/) {}
  virtual void beginSave(Database, Text /*file*/) {}
  virtual void saveComplete(Database, Text /*file*/) {}
  virtual void beginClose(Database) {}
  virtual void beginDxfIn(Database) {}
  virtual void abortDxfIn(Database) {}
  virtual void dxfInComplete(Database) {}
  virtual void beginDxfOut(Database) {}
  virtual void abortDxfOut(Database) {}
  virtual void dxfOutComplete(Database) {}

  virtual void sysVarWillChange(Database, Text /*name*/) {}
  virtual void sysVarChanged(Database, Text /*name*/) {}

  // The user interface.
  virtual void pickfirstModified() {}
  virtual void layoutSwitched(Text /*layout*/) {}
  virtual void beginDoubleClick(const Point&) {}
  virtual void beginRightClick(const Point&) {}
  virtual void toolbarBitmapSizeWillChange(bool /*large*/) {}
  virtual void toolbarBitmapSizeChanged(bool /*large*/) {}
  virtual void docFrameMovedOrResized(std::int64_t /*window*/, bool /*moved*/) {}
  virtual void mainFrameMovedOrResized(std::int64_t /*window*/, bool /*moved*/) {}
  virtual void quitWillStart() {}

  // Undo. The first parameter is the activity.
  virtual void undoSubcommandAuto(int, bool /*state*/) {}
  virtual void undoSubcommandControl(int, int /*option*/) {}
  virtual void undoSubcommandBegin(int) {}
  virtual void undoSubcommandEnd(int) {}
  virtual void undoSubcommandMark(int) {}
  virtual void undoSubcommandBack(int) {}
  virtual void undoSubcommandNumber(int, int /*number*/) {}

  // Copying between drawings. Of two databases the first is the target, the second the source.
  virtual void beginDeepClone(Database) {}
  virtual void beginDeepCloneXlation() {}
  virtual void abortDeepClone() {}
  virtual void endDeepClone() {}
  virtual void beginInsert(Database, Text /*block*/, Database) {}
  virtual void beginInsert(Database, const OdGeMatrix3d&, Database) {}
  virtual void otherInsert(Database, Database) {}
  virtual void endInsert(Database) {}
  virtual void abortInsert(Database) {}
  virtual void beginWblock(Database, Database, const Point& /*base*/) {}
  virtual void beginWblock(Database, Database, Id /*block*/) {}
  virtual void beginWblock(Database, Database) {}
  virtual void beginWblockObjects(Database /*from*/) {}
  virtual void otherWblock(Database, Database) {}
  virtual void endWblock(Database) {}
  virtual void abortWblock(Database) {}

  // External references, with databases and activities as above.
  virtual void beginAttach(Database, Text /*file*/, Database) {}
  virtual void otherAttach(Database, Database) {}
  virtual void abortAttach(Database /*from*/) {}
  virtual void endAttach(Database) {}
  virtual void redirected(Id /*newId*/, Id /*oldId*/) {}
  virtual void comandeered(Database, Id, Database) {}
  virtual void beginRestore(Database, Text /*block*/, Database) {}
  virtual void abortRestore(Database) {}
  virtual void endRestore(Database) {}
  virtual void xrefSubcommandBindItem(int, Id /*block*/) {}
  virtual void xrefSubcommandAttachItem(int, Text /*path*/) {}
  virtual void xrefSubcommandOverlayItem(int, Text /*path*/) {}
  virtual void xrefSubcommandDetachItem(int, Id /*block*/) {}
  virtual void xrefSubcommandPathItem(int, Id /*block*/, Text /*newPath*/) {}
  virtual void xrefSubcommandReloadItem(int, Id /*block*/) {}
  virtual void xrefSubcommandUnloadItem(int, Id /*block*/) {}
};

class OdEditor {
 public:
  void addReactor(OdEditorReactor* reactor) { reactors_.add(reactor); }
  void removeReactor(OdEditorReactor* reactor) { reactors_.remove(reactor); }

  /// For the host: `notify(&OdEditorReactor::commandEnded, name)`.
  template <class Event, class... Arguments>
  void notify(Event event, Arguments&&... arguments) const {
    reactors_.notify(event, arguments...);
  }

 private:
  ReactorList<OdEditorReactor> reactors_;
};

/// Never null, not even while the process ends.
OdEditor* odedEditor();
