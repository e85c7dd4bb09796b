// What the dialog operations see of an open dialog and its tiles. The widgets show them.
#pragma once

#include <functional>

#include "console/dialogs/dcl.h"
#include "host/api_dialogs.h"

class ListView;
class SliderView;
class ImageView;

/// A tile. Programs see its state as a text.
class TileView {
 public:
  using Action = std::function<void(const dcl_callback_packetW&)>;

  explicit TileView(DclTile described)
      : description(std::move(described)), key(description.text("key")) {}

  virtual QString value() const { return {}; }
  /// False when the tile has no value, or none like this.
  virtual bool setValue(const QString&) { return false; }
  virtual bool setMode(int mode) = 0;
  virtual TileSize dimensions() const = 0;
  /// The tile as one of these kinds; null when it is of another.
  virtual ListView* asList() { return nullptr; }
  virtual SliderView* asSlider() { return nullptr; }
  virtual ImageView* asImage() { return nullptr; }

  const DclTile description;
  const CVyString key;
  CVyString clientData;
  Action action;  // empty until the program attaches one

 protected:
  ~TileView() = default;
};

/// A list box or a popup list.
class ListView {
 public:
  virtual int count() const = 0;
  virtual QString item(int index) const = 0;
  virtual void replace(int index, const QString& text) = 0;
  virtual void append(const QString& text) = 0;
  virtual void clear() = 0;

 protected:
  ~ListView() = default;
};

class SliderView {
 public:
  virtual SliderValues values() const = 0;
  virtual bool setValues(const SliderValues& values) = 0;

 protected:
  ~SliderView() = default;
};

/// An image or an image button. Coordinates are pixels from its top left corner.
class ImageView {
 public:
  virtual void fill(const ImageCoordinates& area, int colour) = 0;
  virtual void drawVector(const ImageCoordinates& ends, int colour) = 0;
  /// False when the file holds no picture.
  virtual bool drawPicture(const ImageCoordinates& area, const QString& path) = 0;

 protected:
  ~ImageView() = default;
};

/// An open dialog: made, then run once, then ended.
class DialogView {
 public:
  virtual ~DialogView() = default;

  virtual DialogHandle handle() const = 0;
  virtual bool hasStarted() const = 0;
  /// The first tile with a key, and the tile that a callback named. Null when there is none.
  virtual TileView* find(WideView key) const = 0;
  virtual TileView* referredTo(TileReference reference) const = 0;
  /// Calls `init`, shows the dialog until it ends, and answers its status.
  virtual int run(const std::function<void()>& init) = 0;
  /// Ends the dialog. Its tiles can be read until `run` has returned.
  virtual void end(int status) = 0;
  virtual ScreenPoint position() const = 0;
  virtual void moveTo(ScreenPoint position) = 0;
};
