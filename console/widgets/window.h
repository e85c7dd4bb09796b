#pragma once

#include <QDialog>

#include "console/widgets/tiles.h"

class DialogWindow final : public QDialog, public DialogView {
 public:
  /// The default action, which may be empty, serves the tiles that have none of their own. With
  /// `readsAttributes` it is one that evaluates a tile's "action" attribute.
  DialogWindow(const DclTile& description, DialogHandle handle, Tile::Action defaultAction,
               bool readsAttributes);

  DialogHandle handle() const override { return handle_; }
  bool hasStarted() const override { return started_; }
  Tile* find(WideView key) const override;
  Tile* referredTo(TileReference reference) const override;
  int run(const std::function<void()>& init) override;
  void end(int status) override;
  ScreenPoint position() const override { return {x(), y()}; }
  void moveTo(ScreenPoint position) override { move(position.x, position.y); }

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
