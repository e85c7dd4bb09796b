// The console's windows. Their widgets live in a module of their own, loaded when the first window
// is to be shown, so that a run that shows none does not load the graphical libraries at all.
#pragma once

#include <QStringList>
#include <memory>
#include <optional>

#include "console/dialogs/view.h"
#include "host/api_colours.h"
#include "host/user_io.h"

struct FileChoice {
  QString title, proposal;
  QStringList suffixes;  // the first goes onto a new name that has none
  bool isNew, several;
};

struct ColourOffer {
  OdCmColor preset = OdCmColor::fromRgb(0), layer;  // "by layer" shows the layer's colour
  bool explicitOnly;                                // "by layer" and "by block" are not offered
  CVyQtColorPicker::Page page;
};

class Widgets {
 public:
  /// Waits for the user. True when a question was answered with Yes.
  virtual bool show(const CVyMessageBox& box) = 0;
  /// Nothing when the user cancels.
  virtual std::optional<QStringList> chooseFiles(const FileChoice& choice) = 0;
  /// Empty when the user cancels.
  virtual QString chooseFolder(const QString& title, const QString& start) = 0;
  virtual std::optional<CVyQtColorPicker::Choice> chooseColour(const ColourOffer& offer) = 0;
  /// A dialog that is yet to be run. Its default action, which may be empty, serves the tiles that
  /// have none of their own. With `readsAttributes` it is one that evaluates a tile's "action".
  virtual std::unique_ptr<DialogView> newDialog(const DclTile& description, DialogHandle handle,
                                                TileView::Action defaultAction,
                                                bool readsAttributes) = 0;

 protected:
  ~Widgets() = default;
};

/// The widgets, started on first use. Null when there is no display and the caller has not chosen
/// a platform with QT_QPA_PLATFORM: then nothing can be shown, and nothing may wait for the user.
Widgets* widgets();
