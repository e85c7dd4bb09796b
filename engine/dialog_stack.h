#pragma once

#include "engine/engine.h"

/// A view of one cell of the dialog stack: a dialog's handle, and the actions attached to it.
///
/// The cell's car is a chain of strings: the default action, the init action, and then the key of
/// each tile that has an action, with that action as its car. An action may end its dialog, so a
/// view is not kept across one.
class DialogCell {
 public:
  /// The innermost dialog. The view is false when there is none.
  explicit DialogCell(CVyLISPImpl& engine) : engine_(engine), cell_(engine.dialogs_) {}

  /// A dialog that the host has just pushed counts once `prepare` has been called.
  explicit operator bool() const { return cell_ && cell_->car; }
  bool is(DialogHandle dialog) const { return *this && handle() == dialog; }
  DialogHandle handle() const { return cell_->as.dialog; }

  /// Gives a new dialog its default action, and an empty init action.
  LispStatus prepare(WideView defaultAction);
  LispStatus setInitAction(WideView action);
  LispStatus setTileAction(WideView key, WideView action);

  WideView defaultAction() const { return text(cell_->car); }
  WideView initAction() const { return text(cell_->car->cdr); }
  std::optional<WideView> tileAction(WideView key) const;
  bool hasTileActions() const { return cell_->car->cdr->cdr; }

 private:
  tagnode** tileEntry(WideView key) const;

  CVyLISPImpl& engine_;
  tagnode* cell_;
};
