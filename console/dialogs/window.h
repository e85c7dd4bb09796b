#pragma once

#include <QDialog>

#include "console/dialogs/tiles.h"

/// An open dialog: made, then run once, then ended.
class DialogWindow final : public QDialog {
 public:
  /// The default action, which may be empty, serves the tiles that have none of their own. With
  /// `readsAttributes` it is one that evaluates a tile's "action" attribute.
  DialogWindow(const DclTile& description, DialogHandle handle, Tile::Action defaultAction,
               bool readsAttributes);

  DialogHandle handle() const { return handle_; }
  bool hasStarted() const { return started_; }

  /// The first tile with a key, and the tile that a callback named. Null when there is none.
  Tile* find(WideView key) const;
  Tile* referredTo(TileReference reference) const;

  /// Calls `init`, shows the dialog until it ends, and answers its status.
  int run(const std::function<void()>& init);
  /// Ends the dialog. Its tiles can be read until `run` has returned.
  void end(int status);

 private:
  void reject() override;
  void react(Tile& tile, Reason reason, QPoint place);
  bool hasOwnAction(const Tile& tile) const;

  DialogHandle handle_;
  Tile::Action defaultAction_;
  bool readsAttributes_;
  std::vector<Tile*> tiles_;
  bool started_ = false;
  bool listening_ = false;  // off while the program runs, so that its changes set off no action
  std::optional<int> status_;
};
