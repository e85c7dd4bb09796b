/*
 * Runs one dialog and turns what the user does into calls of the program's actions. The
 * constructor builds the tree of tiles and lists them flat for lookup; every tile reports to
 * react(), which answers only while listening_ is on and no status is set. run() calls the
 * program's init, then waits in exec() until end() stores a status.
 */
#include "console/widgets/window.h"

#include <QAbstractButton>
#include <QBoxLayout>

namespace {

bool isCancelButton(const Tile* tile) {
  return tile->description.kind == TileKind::Button &&
         (tile->description.flag("is_cancel") || tile->key == u"cancel");
}

bool isOkButton(const Tile* tile) {
  return tile->description.kind == TileKind::Button &&
         (tile->description.flag("is_default") || tile->key == u"accept");
}

}  // namespace

DialogWindow::DialogWindow(const DclTile& description, DialogHandle handle,
                           Tile::Action defaultAction, bool readsAttributes)
    : handle_(handle), defaultAction_(std::move(defaultAction)), readsAttributes_(readsAttributes) {
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(Tile::make(description, std::bind_front(&DialogWindow::react, this)));
  setWindowTitle(description.text("label"));
  for (QWidget* widget : findChildren<QWidget*>()) {
    if (auto* tile = dynamic_cast<Tile*>(widget)) tiles_.push_back(tile);
  }
  // Values are set once all tiles exist, since a cluster's value is the key of a button inside it.
  // listening_ is still off, so they set off no action.
  for (Tile* tile : tiles_) {
    const QString value = tile->description.text("value");
    if (!value.isEmpty()) tile->setValue(value);
  }
  // Programs ask for the sizes of tiles before the dialog is shown.
  for (QLayout* each : findChildren<QLayout*>()) each->activate();
}

Tile* DialogWindow::find(WideView key) const {
  const auto found =
      std::ranges::find_if(tiles_, [&](const Tile* tile) { return tile->key == key; });
  // An empty key would match the first tile that has none, so it finds nothing.
  return key.empty() || found == tiles_.end() ? nullptr : *found;
}

// By its address, which tells the tiles without a key apart too.
Tile* DialogWindow::referredTo(TileReference reference) const {
  const auto found =
      std::ranges::find(tiles_, reference, [](const Tile* tile) { return tile->key.c_str(); });
  return found == tiles_.end() ? nullptr : *found;
}

int DialogWindow::run(const std::function<void()>& init) {
  started_ = true;
  if (init) init();
  listening_ = true;
  // init may have ended the dialog already, and exec() would then show it again.
  if (!status_) exec();
  listening_ = false;
  return status_.value_or(DialogStatus::Terminated);
}

void DialogWindow::end(int status) {
  // run() returns this status; the result code given to done() is not used.
  status_ = status;
  done(Accepted);
}

// Escape and the window's close box press the cancel button.
void DialogWindow::reject() {
  // The click comes back through react(), so the button's own action runs, if it has one.
  const auto cancel = std::ranges::find_if(tiles_, isCancelButton);
  if (cancel == tiles_.end()) return end(DialogStatus::Cancelled);
  (*cancel)->findChild<QAbstractButton*>()->click();
}

bool DialogWindow::hasOwnAction(const Tile& tile) const {
  return tile.action || (readsAttributes_ && !tile.description.text("action").isEmpty());
}

void DialogWindow::react(Tile& touched, Reason reason, QPoint place) {
  if (!listening_ || status_) return;
  if (!hasOwnAction(touched)) {
    // Without an action of their own these buttons end the dialog, even when there is a default
    // action.
    if (isCancelButton(&touched)) return end(DialogStatus::Cancelled);
    if (isOkButton(&touched)) return end(DialogStatus::Accepted);
  }
  Tile* cluster = touched.cluster();
  // A radio button without an action passes the event to a cluster that has one, and the action
  // then gets the cluster's key and value.
  const Tile& tile =
      cluster && hasOwnAction(*cluster) && !hasOwnAction(touched) ? *cluster : touched;

  // Copies, for the action may replace them.
  const Tile::Action action = tile.action ? tile.action : defaultAction_;
  // These must outlive the call below, which gets bare pointers into them.
  const CVyString value = tile.value(), clientData = tile.clientData;
  if (!action) return;
  listening_ = false;
  action({handle_, tile.key.c_str(), value.c_str(), clientData.c_str(), int(reason), place.x(),
          place.y()});
  listening_ = true;
}
