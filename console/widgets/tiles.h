// The tiles of an open dialog, each a widget with a value.
#pragma once

#include <QImage>
#include <QWidget>

#include "console/dialogs/view.h"

class QSlider;

/// Why a tile calls back, as `$reason` tells it.
enum class Reason { Selected = 1, LostFocus = 2, Dragged = 3, DoubleClicked = 4 };

/// A tile holds the widgets that show it.
class Tile : public QWidget, public TileView {
 public:
  using Listener = std::function<void(Tile&, Reason, QPoint)>;

  /// Makes a tile and those inside it. The listener hears of what the user does to them.
  static Tile* make(const DclTile& description, const Listener& listener);

  explicit Tile(DclTile description);
  ~Tile() override;

  bool setMode(int mode) override;
  TileSize dimensions() const override { return {width(), height()}; }
  /// The radio cluster around a radio button; null for all other tiles.
  virtual Tile* cluster() const { return nullptr; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  /// Lays out the widget that the user works with, with the tile's label before or above it.
  void present(QWidget* control, std::optional<Qt::Orientation> label = std::nullopt);
  void applyEditWidth(QWidget* control) const;
  /// Sizes in DCL count characters and lines.
  int pixelsAcross(const char* attribute, double otherwise = 0) const;
  int pixelsDown(const char* attribute, double otherwise = 0) const;
  void report(Reason reason, QPoint place = {-1, -1}) { listener_(*this, reason, place); }

  virtual bool selectContents() { return false; }
  virtual bool flipHighlight() { return false; }

 private:
  Listener listener_;
};

class ListTile : public Tile, public ListView {
 public:
  using Tile::Tile;

  ListView* asList() override { return this; }

 protected:
  void appendListed();
};

class SliderTile : public Tile, public SliderView {
 public:
  explicit SliderTile(const DclTile& description);

  QString value() const override;
  bool setValue(const QString& value) override;
  SliderView* asSlider() override { return this; }
  SliderValues values() const override;
  bool setValues(const SliderValues& values) override;

 private:
  QSlider* slider_;
};

class ImageTile : public Tile, public ImageView {
 public:
  explicit ImageTile(const DclTile& description);

  ImageView* asImage() override { return this; }
  void fill(const ImageCoordinates& area, int colour) override;
  void drawVector(const ImageCoordinates& ends, int colour) override;
  bool drawPicture(const ImageCoordinates& area, const QString& path) override;

 private:
  QColor colourOf(int number) const;
  bool flipHighlight() override;
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

  QImage canvas_;
  bool highlighted_ = false;
};
