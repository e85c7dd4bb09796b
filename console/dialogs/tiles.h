// The tiles of an open dialog, each a widget with a value.
#pragma once

#include <QImage>
#include <QWidget>

#include "console/dialogs/dcl.h"
#include "host/api_dialogs.h"

class QSlider;

/// Why a tile calls back, as `$reason` tells it.
enum class Reason { Selected = 1, LostFocus = 2, Dragged = 3, DoubleClicked = 4 };

/// A tile holds the widgets that show it. Programs see its state as a text.
class Tile : public QWidget {
 public:
  using Action = std::function<void(const dcl_callback_packetW&)>;
  using Listener = std::function<void(Tile&, Reason, QPoint)>;

  /// Makes a tile and those inside it. The listener hears of what the user does to them.
  static Tile* make(const DclTile& description, const Listener& listener);

  explicit Tile(DclTile description);
  ~Tile() override;

  virtual QString value() const { return {}; }
  /// False when the tile has no value, or none like this.
  virtual bool setValue(const QString&) { return false; }
  bool setMode(int mode);
  /// The radio cluster around a radio button; null for all other tiles.
  virtual Tile* cluster() const { return nullptr; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  const DclTile description;
  const CVyString key;
  CVyString clientData;
  Action action;  // empty until the program attaches one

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

/// A list box or a popup list.
class ListTile : public Tile {
 public:
  using Tile::Tile;

  virtual int count() const = 0;
  virtual QString item(int index) const = 0;
  virtual void replace(int index, const QString& text) = 0;
  virtual void append(const QString& text) = 0;
  virtual void clear() = 0;

 protected:
  void appendListed();
};

class SliderTile : public Tile {
 public:
  explicit SliderTile(const DclTile& description);

  QString value() const override;
  bool setValue(const QString& value) override;
  SliderValues values() const;
  bool setValues(const SliderValues& values);

 private:
  QSlider* slider_;
};

/// An image or an image button. Coordinates are pixels from its top left corner.
class ImageTile : public Tile {
 public:
  explicit ImageTile(const DclTile& description);

  void fill(const ImageCoordinates& area, int colour);
  void drawVector(const ImageCoordinates& ends, int colour);
  void drawPicture(const ImageCoordinates& area, const QImage& picture);

 private:
  QColor colourOf(int number) const;
  bool flipHighlight() override;
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

  QImage canvas_;
  bool highlighted_ = false;
};
