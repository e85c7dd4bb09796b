// Dialogs that DCL files describe. The host builds and runs them, and has two families of
// operations for it: a classic one and a newer one.
#pragma once

#include "host/codes.h"

class CVyLISP;

/// Names an open dialog. Only the host knows what it points at.
using DialogHandle = void*;
/// Names a tile during a callback, and is the text of its key.
using TileReference = const char16_t*;

/// What the user did to a tile, in the classic family.
struct dlg_callback_packetW {
  static constexpr std::size_t kLongestKey = 255;

  DialogHandle dialog = nullptr;
  TileReference tile = nullptr;
  char16_t key[kLongestKey + 1] = {};
  const char16_t* value = nullptr;
  const char16_t* clientData = nullptr;
  std::int32_t reason = 0;
  std::int32_t x = -1, y = -1;
};

/// The same in the newer family.
struct dcl_callback_packetW {
  DialogHandle dialog;
  TileReference tile;
  const char16_t* value;
  const char16_t* clientData;
  std::int32_t reason;
  std::int32_t x, y;
};

inline dlg_callback_packetW classicPacket(const dcl_callback_packetW& from, WideView key) {
  dlg_callback_packetW packet{from.dialog,     from.tile,   {},     from.value,
                              from.clientData, from.reason, from.x, from.y};
  key.copy(packet.key, packet.kLongestKey);
  return packet;
}

// Callbacks run inside the operation that starts the dialog. The context of a classic one is the
// engine of the document.
using DialogCallback = void (*)(const dlg_callback_packetW* packet, CVyLISP* context);
using DialogInitCallback = void (*)(DialogHandle dialog, CVyLISP* context);
using DclCallback = void (*)(const dcl_callback_packetW* packet);

/// How a dialog ended, unless its program chose a number of its own.
namespace DialogStatus {

enum : int {
  Accepted = 1,
  Cancelled = 0,
  Terminated = -1,
  AlreadyRunning = -2,
  TooManyFiles = -3,
};

}  // namespace DialogStatus

/// Where a dialog stands on the screen. The default leaves that to the host.
struct ScreenPoint {
  int x = -1, y = -1;
};

struct TileSize {
  int width = 0, height = 0;
};

/// The position, the least and the greatest value, the small and the big step.
using SliderValues = std::array<int, 5>;
/// A corner with a width and a height, or the two ends of a vector, in pixels.
using ImageCoordinates = std::array<int, 4>;

/// The classic family. The engine keeps its stack of these dialogs by itself.
class CVyDialogAPI {
 public:
  virtual HostCode LoadDialog(const CVyString& file, int& id) = 0;
  virtual HostCode UnloadDialog(int id) = 0;
  /// The callback, which may be null, serves the tiles that have none of their own.
  virtual HostCode NewDialog(const CVyString& name, int id, DialogCallback callback,
                             DialogHandle& dialog) = 0;
  virtual HostCode NewPositionedDialog(const CVyString& name, int id, DialogCallback callback,
                                       ScreenPoint position, DialogHandle& dialog) = 0;
  /// Runs a dialog to its end. The callback, which may be null, is called first.
  virtual HostCode StartDialog(DialogHandle dialog, int& status, DialogInitCallback init) = 0;
  virtual HostCode DoneDialog(DialogHandle dialog, int status, ScreenPoint& position) = 0;
  /// Ends all dialogs.
  virtual HostCode TermDialog() = 0;

  virtual HostCode ActionTile(DialogHandle, const CVyString& key, DialogCallback callback) = 0;
  virtual HostCode ClientDataTile(DialogHandle, const CVyString& key, const CVyString& data) = 0;
  virtual HostCode SetTile(DialogHandle, const CVyString& key, const CVyString& value) = 0;
  virtual HostCode GetTile(DialogHandle, const CVyString& key, CVyString& value) = 0;
  virtual HostCode ModeTile(DialogHandle, const CVyString& key, int mode) = 0;
  virtual HostCode DimensionsTile(DialogHandle, const CVyString& key, TileSize& size) = 0;
  virtual HostCode TileSetFont(DialogHandle, const CVyString& key, int font) = 0;
  virtual HostCode GetSlider(DialogHandle, const CVyString& key, SliderValues& values) = 0;
  virtual HostCode SetSlider(DialogHandle, const CVyString& key, const SliderValues& values) = 0;
  virtual HostCode ListSetColWidth(DialogHandle, const CVyString& key, const CVyString& widths) = 0;
  virtual HostCode ListSetTabStops(DialogHandle, const CVyString& key, const CVyString& stops) = 0;

  /// Chooses the list that the operations up to `EndList` work on.
  virtual HostCode StartList(DialogHandle, const CVyString& key, int operation, int index) = 0;
  virtual HostCode AddList(const CVyString& item) = 0;
  virtual HostCode GetList(int& index, CVyString& item) = 0;
  virtual HostCode EndList() = 0;

  /// Chooses the image that the operations up to `EndImage` draw in.
  virtual HostCode StartImage(DialogHandle, const CVyString& key) = 0;
  virtual HostCode FillImage(const ImageCoordinates& area, int colour) = 0;
  virtual HostCode VectorImage(const ImageCoordinates& ends, int colour) = 0;
  virtual HostCode BmpImage(const ImageCoordinates& area, const CVyString& file) = 0;
  virtual HostCode BmpPrevImage(const ImageCoordinates& area, const CVyString& file) = 0;
  virtual HostCode WmfImage(const ImageCoordinates& area, const CVyString& file) = 0;
  virtual HostCode SlideImage(const ImageCoordinates& area, const CVyString& slide) = 0;
  virtual HostCode LibImage(const ImageCoordinates& area, const CVyString& library,
                            const CVyString& name) = 0;
  virtual HostCode EndImage() = 0;

 protected:
  ~CVyDialogAPI() = default;
};

/// The newer family. Here the host puts each dialog that it makes on the engine's stack, with
/// `CVyLISP::SetActiveDialog`, and takes it off once it has ended.
class CVyDclAPI {
 public:
  virtual HostCode DclLoadDialog(const CVyString& path, int& id) = 0;
  virtual HostCode DclUnloadDialog(int id) = 0;
  virtual HostCode DclNewDialog(const CVyString& name, int id, DclCallback callback,
                                DialogHandle& dialog) = 0;
  virtual HostCode DclNewPositionedDialog(const CVyString& name, int id, DclCallback callback,
                                          ScreenPoint position, DialogHandle& dialog) = 0;
  virtual HostCode DclStartDialog(DialogHandle dialog, int& status) = 0;
  virtual HostCode DclDoneDialog(DialogHandle dialog, int status, ScreenPoint& position) = 0;
  virtual HostCode DclTermDialog() = 0;

  virtual HostCode DclActionTile(DialogHandle, const CVyString& key, DclCallback callback) = 0;
  virtual HostCode DclClientDataTile(DialogHandle, const CVyString& key, const CVyString& data) = 0;
  virtual HostCode DclSetTile(DialogHandle, const CVyString& key, const CVyString& value) = 0;
  virtual HostCode DclGetTile(DialogHandle, const CVyString& key, CVyString& value) = 0;
  virtual HostCode DclModeTile(DialogHandle, const CVyString& key, int mode) = 0;
  virtual HostCode DclDimensionsTile(DialogHandle, const CVyString& key, TileSize& size) = 0;
  /// An attribute as the DCL file has it.
  virtual HostCode DclGetAttr(DialogHandle, const CVyString& key, const CVyString& attribute,
                              CVyString& value) = 0;
  virtual HostCode DclGetAttrString(DialogHandle, TileReference tile, const CVyString& attribute,
                                    CVyString& value) = 0;
  virtual HostCode DclGetTileKey(TileReference tile, CVyString& key) = 0;

  virtual HostCode DclStartList(DialogHandle, const CVyString& key, int operation, int index) = 0;
  virtual HostCode DclAddList(const CVyString& item) = 0;
  virtual HostCode DclEndList() = 0;

  virtual HostCode DclStartImage(DialogHandle, const CVyString& key) = 0;
  virtual HostCode DclFillImage(const ImageCoordinates& area, int colour) = 0;
  virtual HostCode DclVectorImage(const ImageCoordinates& ends, int colour) = 0;
  virtual HostCode DclSlideImage(const ImageCoordinates& area, const CVyString& slide) = 0;
  virtual HostCode DclEndImage() = 0;

 protected:
  ~CVyDclAPI() = default;
};
