// The fifteen types of reactor that listen to the editor. Each hears all that the editor reactor
// hears; an event that its type does not accept can have no reaction, and goes no further.
#pragma once

#include "host/editor.h"
#include "reactors/reactor.h"

class CVyVLREditorReactor : public CVyEditorReactor, public CVyVLReactor {
 public:
  using CVyVLReactor::CVyVLReactor;
  ~CVyVLREditorReactor() override { SetAttached(false); }

  void beginClose(Database) override { raise(Event::BeginClose); }
  void beginDxfIn(Database) override { raise(Event::BeginDxfIn); }
  void abortDxfIn(Database) override { raise(Event::AbortDxfIn); }
  void dxfInComplete(Database) override { raise(Event::DxfInComplete); }
  void beginDxfOut(Database) override { raise(Event::BeginDxfOut); }
  void abortDxfOut(Database) override { raise(Event::AbortDxfOut); }
  void dxfOutComplete(Database) override { raise(Event::DxfOutComplete); }
  void databaseToBeDestroyed(Database) override { raise(Event::DatabaseToBeDestroyed); }
  void unknownCommand(Text name) override { raise(Event::UnknownCommand, name); }
  void commandWillStart(Text name) override { raise(Event::CommandWillStart, name); }
  void commandEnded(Text name) override { raise(Event::CommandEnded, name); }
  void commandCancelled(Text name) override { raise(Event::CommandCancelled, name); }
  void commandFailed(Text name) override { raise(Event::CommandFailed, name); }
  void lispWillStart(Text firstLine) override { raise(Event::LispWillStart, firstLine); }
  void lispEnded() override { raise(Event::LispEnded); }
  void lispCancelled() override { raise(Event::LispCancelled); }
  void beginDwgOpen(Text file) override { raise(Event::BeginDwgOpen, file); }
  void endDwgOpen(Text file) override { raise(Event::EndDwgOpen, file); }
  void dwgFileOpened(Database, Text file) override { raise(Event::DwgFileOpened, file); }
  void beginSave(Database saved, Text file) override { raise(Event::BeginSave, saved, file); }
  void saveComplete(Database saved, Text file) override { raise(Event::SaveComplete, saved, file); }
  void sysVarWillChange(Database, Text name) override { raise(Event::SysVarWillChange, name, 1); }
  void sysVarChanged(Database, Text name) override { raise(Event::SysVarChanged, name); }

 private:
  bool listen(bool on) final {
    on ? odedEditor()->addReactor(this) : odedEditor()->removeReactor(this);
    return true;
  }
};

// These four differ only in the events that they accept.

struct CVyVLRCommandReactor final : CVyVLREditorReactor {
  using CVyVLREditorReactor::CVyVLREditorReactor;
};

struct CVyVLRDxfReactor final : CVyVLREditorReactor {
  using CVyVLREditorReactor::CVyVLREditorReactor;
};

struct CVyVLRLispReactor final : CVyVLREditorReactor {
  using CVyVLREditorReactor::CVyVLREditorReactor;
};

struct CVyVLRSysVarReactor final : CVyVLREditorReactor {
  using CVyVLREditorReactor::CVyVLREditorReactor;
};

struct CVyVLRDeepCloneReactor final : CVyVLREditorReactor {
  using CVyVLREditorReactor::CVyVLREditorReactor;

  void beginDeepClone(Database) override { raise(Event::BeginDeepClone); }
  void beginDeepCloneXlation() override { raise(Event::BeginDeepCloneXlation, 0); }
  void abortDeepClone() override { raise(Event::AbortDeepClone); }
  void endDeepClone() override { raise(Event::EndDeepClone); }
};

struct CVyVLRDwgReactor final : CVyVLREditorReactor {
  using CVyVLREditorReactor::CVyVLREditorReactor;

  void databaseConstructed(Database) override { raise(Event::DatabaseConstructed); }
};

struct CVyVLRInsertReactor final : CVyVLREditorReactor {
  using CVyVLREditorReactor::CVyVLREditorReactor;

  void beginInsert(Database to, Text block, Database from) override {
    raise(Event::BeginInsert, to, block, from);
  }
  void beginInsert(Database to, const OdGeMatrix3d& transformation, Database from) override {
    raise(Event::BeginInsertM, to, transformation, from);
  }
  void otherInsert(Database to, Database from) override { raise(Event::OtherInsert, to, from); }
  void endInsert(Database to) override { raise(Event::EndInsert, to); }
  void abortInsert(Database to) override { raise(Event::AbortInsert, to); }
};

struct CVyVLRMiscReactor final : CVyVLREditorReactor {
  using CVyVLREditorReactor::CVyVLREditorReactor;

  void pickfirstModified() override { raise(Event::PickfirstModified); }
  void layoutSwitched(Text layout) override { raise(Event::LayoutSwitched, layout); }
};

struct CVyVLRMouseReactor final : CVyVLREditorReactor {
  using CVyVLREditorReactor::CVyVLREditorReactor;

  void beginDoubleClick(const Point& point) override { raise(Event::BeginDoubleClick, point); }
  void beginRightClick(const Point& point) override { raise(Event::BeginRightClick, point); }
};

struct CVyVLRToolbarReactor final : CVyVLREditorReactor {
  using CVyVLREditorReactor::CVyVLREditorReactor;

  void toolbarBitmapSizeWillChange(bool large) override {
    raise(Event::ToolbarBitmapSizeWillChange, large);
  }
  void toolbarBitmapSizeChanged(bool large) override {
    raise(Event::ToolbarBitmapSizeChanged, large);
  }
};

struct CVyVLRUndoReactor final : CVyVLREditorReactor {
  using CVyVLREditorReactor::CVyVLREditorReactor;

  void undoSubcommandAuto(int activity, bool state) override {
    raise(Event::UndoSubcommandAuto, activity, state);
  }
  void undoSubcommandControl(int activity, int option) override {
    raise(Event::UndoSubcommandControl, activity, option);
  }
  void undoSubcommandBegin(int activity) override { raise(Event::UndoSubcommandBegin, activity); }
  void undoSubcommandEnd(int activity) override { raise(Event::UndoSubcommandEnd, activity); }
  void undoSubcommandMark(int activity) override { raise(Event::UndoSubcommandMark, activity); }
  void undoSubcommandBack(int activity) override { raise(Event::UndoSubcommandBack, activity); }
  void undoSubcommandNumber(int activity, int number) override {
    raise(Event::UndoSubcommandNumber, activity, number);
  }
};

struct CVyVLRWblockReactor final : CVyVLREditorReactor {
  using CVyVLREditorReactor::CVyVLREditorReactor;

  void beginWblock(Database to, Database from, const Point& base) override {
    raise(Event::BeginWblockPt, to, from, base);
  }
  void beginWblock(Database to, Database from, Id block) override {
    raise(Event::BeginWblockId, to, from, block);
  }
  void beginWblock(Database to, Database from) override { raise(Event::BeginWblock, to, from); }
  void beginWblockObjects(Database) override { raise(Event::BeginWblockObjects, NoObjectIds{}); }
  void otherWblock(Database to, Database from) override { raise(Event::OtherWblock, to, from); }
  void endWblock(Database to) override { raise(Event::EndWblock, to); }
  void abortWblock(Database to) override { raise(Event::AbortWblock, to); }
};

struct CVyVLRWindowReactor final : CVyVLREditorReactor {
  using CVyVLREditorReactor::CVyVLREditorReactor;

  void docFrameMovedOrResized(std::int64_t window, bool moved) override {
    raise(Event::DocFrameMovedOrResized, WindowHandle{window}, moved);
  }
  void mainFrameMovedOrResized(std::int64_t window, bool moved) override {
    raise(Event::MainFrameMovedOrResized, WindowHandle{window}, moved);
  }
};

struct CVyVLRXrefReactor final : CVyVLREditorReactor {
  using CVyVLREditorReactor::CVyVLREditorReactor;

  void beginAttach(Database to, Text file, Database from) override {
    raise(Event::BeginAttach, to, file, from);
  }
  void otherAttach(Database to, Database from) override { raise(Event::OtherAttach, to, from); }
  void abortAttach(Database from) override { raise(Event::AbortAttach, from); }
  void endAttach(Database to) override { raise(Event::EndAttach, to); }
  void redirected(Id newId, Id oldId) override { raise(Event::Redirected, newId, oldId); }
  void comandeered(Database to, Id id, Database from) override {
    raise(Event::Comandeered, to, id, from);
  }
  void beginRestore(Database to, Text block, Database from) override {
    raise(Event::BeginRestore, to, block, from);
  }
  void abortRestore(Database to) override { raise(Event::AbortRestore, to); }
  void endRestore(Database to) override { raise(Event::EndRestore, to); }
  void xrefSubcommandBindItem(int activity, Id block) override {
    raise(Event::XrefSubcommandBindItem, activity, block);
  }
  void xrefSubcommandAttachItem(int activity, Text path) override {
    raise(Event::XrefSubcommandAttachItem, activity, path);
  }
  void xrefSubcommandOverlayItem(int activity, Text path) override {
    raise(Event::XrefSubcommandOverlayItem, activity, path);
  }
  void xrefSubcommandDetachItem(int activity, Id block) override {
    raise(Event::XrefSubcommandDetachItem, activity, block);
  }
  void xrefSubcommandPathItem(int activity, Id block, Text newPath) override {
    raise(Event::XrefSubcommandPathItem, activity, block, newPath);
  }
  void xrefSubcommandReloadItem(int activity, Id block) override {
    raise(Event::XrefSubcommandReloadItem, activity, block);
  }
  void xrefSubcommandUnloadItem(int activity, Id block) override {
    raise(Event::XrefSubcommandUnloadItem, activity, block);
  }
};
