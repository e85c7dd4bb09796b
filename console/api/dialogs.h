/*
 * Serves the classic dialog calls and the newer Dcl ones from one set of files and windows, so ids
 * and handles are shared between the families. A program loads a file to get an id, opens a dialog
 * from it by name, sets up its tiles by key and then starts it. List and image work is bracketed
 * by a start and an end call: AddList and FillImage take neither dialog nor key, so the tile has
 * to be remembered in between.
 */
#pragma once

#include <functional>
#include <map>

#include "console/dialogs/view.h"

class ConsoleDocument;

/// One runner behind both families of dialog operations.
class ConsoleDialogs : public virtual CVyDialogAPI, public virtual CVyDclAPI {
 public:
  // The document is held by reference, so it must outlive this object.
  explicit ConsoleDialogs(ConsoleDocument& document);
  ~ConsoleDialogs();

  HostCode LoadDialog(const CVyString& file, int& id) override;
  HostCode UnloadDialog(int id) override;
  HostCode NewDialog(const CVyString& name, int id, DialogCallback callback,
                     DialogHandle& dialog) override;
  HostCode NewPositionedDialog(const CVyString& name, int id, DialogCallback callback,
                               ScreenPoint position, DialogHandle& dialog) override;
  // Unlike DclStartDialog this takes an init callback, so the two cannot simply forward to each
  // other.
  HostCode StartDialog(DialogHandle dialog, int& status, DialogInitCallback init) override;
  HostCode DoneDialog(DialogHandle dialog, int status, ScreenPoint& position) override;
  HostCode TermDialog() override;
  HostCode ActionTile(DialogHandle, const CVyString& key, DialogCallback callback) override;
  HostCode ClientDataTile(DialogHandle, const CVyString& key, const CVyString& data) override;
  HostCode SetTile(DialogHandle, const CVyString& key, const CVyString& value) override;
  HostCode GetTile(DialogHandle, const CVyString& key, CVyString& value) override;
  HostCode ModeTile(DialogHandle, const CVyString& key, int mode) override;
  HostCode DimensionsTile(DialogHandle, const CVyString& key, TileSize& size) override;
  HostCode GetSlider(DialogHandle, const CVyString& key, SliderValues& values) override;
  HostCode SetSlider(DialogHandle, const CVyString& key, const SliderValues& values) override;
  HostCode StartList(DialogHandle, const CVyString& key, int operation, int index) override;
  HostCode AddList(const CVyString& item) override;
  /// The first selected item of the list that is being worked on.
  HostCode GetList(int& index, CVyString& item) override;
  HostCode EndList() override;
  HostCode StartImage(DialogHandle, const CVyString& key) override;
  HostCode FillImage(const ImageCoordinates& area, int colour) override;
  HostCode VectorImage(const ImageCoordinates& ends, int colour) override;
  HostCode BmpImage(const ImageCoordinates& area, const CVyString& file) override;
  HostCode EndImage() override;

  // Declared apart from NewDialog because the callback type differs; actionOf turns either type
  // into the same TileView::Action.
  HostCode DclNewDialog(const CVyString& name, int id, DclCallback callback,
                        DialogHandle& dialog) override;
  HostCode DclNewPositionedDialog(const CVyString& name, int id, DclCallback callback,
                                  ScreenPoint position, DialogHandle& dialog) override;
  HostCode DclStartDialog(DialogHandle dialog, int& status) override;
  HostCode DclActionTile(DialogHandle, const CVyString& key, DclCallback callback) override;
  HostCode DclGetAttr(DialogHandle, const CVyString& key, const CVyString& attribute,
                      CVyString& value) override;
  // Takes a tile by reference instead of by key. DclGetTileKey leads from such a reference to the
  // key that the other calls want.
  HostCode DclGetAttrString(DialogHandle, TileReference tile, const CVyString& attribute,
                            CVyString& value) override;
  HostCode DclGetTileKey(TileReference tile, CVyString& key) override;

  // The rest of the newer family does as the classic one does.
  // clang-format off
  using Text = const CVyString&;
  using Area = const ImageCoordinates&;
  // Each forwarder passes its arguments on unchanged, so a change to the classic method changes
  // the newer one as well.
  HostCode DclLoadDialog(Text path, int& id) override { return LoadDialog(path, id); }
  HostCode DclUnloadDialog(int id) override { return UnloadDialog(id); }
  HostCode DclDoneDialog(DialogHandle d, int status, ScreenPoint& at) override { return DoneDialog(d, status, at); }
  HostCode DclTermDialog() override { return TermDialog(); }
  HostCode DclClientDataTile(DialogHandle d, Text key, Text data) override { return ClientDataTile(d, key, data); }
  HostCode DclSetTile(DialogHandle d, Text key, Text value) override { return SetTile(d, key, value); }
  HostCode DclGetTile(DialogHandle d, Text key, CVyString& value) override { return GetTile(d, key, value); }
  HostCode DclModeTile(DialogHandle d, Text key, int mode) override { return ModeTile(d, key, mode); }
  HostCode DclDimensionsTile(DialogHandle d, Text key, TileSize& size) override { return DimensionsTile(d, key, size); }
  HostCode DclStartList(DialogHandle d, Text key, int change, int at) override { return StartList(d, key, change, at); }
  HostCode DclAddList(Text item) override { return AddList(item); }
  HostCode DclEndList() override { return EndList(); }
  HostCode DclStartImage(DialogHandle d, Text key) override { return StartImage(d, key); }
  HostCode DclFillImage(Area area, int colour) override { return FillImage(area, colour); }
  HostCode DclVectorImage(Area ends, int colour) override { return VectorImage(ends, colour); }
  // Ends in unsupported() by way of SlideImage, although it looks like the working forwarders
  // around it.
  HostCode DclSlideImage(Area area, Text slide) override { return SlideImage(area, slide); }
  HostCode DclEndImage() override { return EndImage(); }

  // The console has no fonts to choose from, no columns in lists, and reads only bitmaps.
  HostCode TileSetFont(DialogHandle, Text, int) override { return unsupported(); }
  HostCode ListSetColWidth(DialogHandle, Text, Text) override { return unsupported(); }
  HostCode ListSetTabStops(DialogHandle, Text, Text) override { return unsupported(); }
  HostCode BmpPrevImage(Area, Text) override { return unsupported(); }
  HostCode WmfImage(Area, Text) override { return unsupported(); }
  HostCode SlideImage(Area, Text) override { return unsupported(); }
  HostCode LibImage(Area, Text, Text) override { return unsupported(); }
  // clang-format on

 private:
  using Action = TileView::Action;
  // The values are written out because StartList receives its operation as a plain int. Keep the
  // numbers when adding or reordering names.
  enum class ListChange { Replace = 1, Append = 2, Renew = 3 };

  HostCode unsupported();
  /// The host's answer for an operation that either worked or was given something wrong.
  HostCode okIf(bool worked);

  // Needs the object, while the overload for DclCallback is static and so cannot reach document_.
  Action actionOf(DialogCallback callback);
  static Action actionOf(DclCallback callback);
  // Takes an Action that is already converted, so it need not know which type of callback the
  // program gave. The result is a plain pointer; the window itself is owned by windows_.
  DialogView* open(const CVyString& name, int id, ScreenPoint position, Action defaultAction,
                   bool readsAttributes);
  void discard(DialogHandle dialog);
  DialogView* window(DialogHandle dialog) const;
  TileView* tile(DialogHandle dialog, const CVyString& key) const;
  /// Null when there is no such tile, or it is of another kind.
  template <auto kind>
  auto* tile(DialogHandle dialog, const CVyString& key) const;

  ConsoleDocument& document_;
  // Keyed by the int id that LoadDialog hands out and that UnloadDialog and NewDialog take.
  std::map<int, DclFile> files_;
  int lastId_ = 0;
  // Sole owner of the windows. Taking an entry out destroys its window, and pointers to that
  // window or its tiles dangle from then on.
  std::vector<std::unique_ptr<DialogView>> windows_;  // innermost last

  // Not owned. It must not be used after the window that holds the tile is gone.
  TileView* list_ = nullptr;  // and a list
  // Empty when no item is to be replaced, so no index has to be reserved to say so.
  std::optional<int> itemToReplace_;
  // Not owned either, and bound to the life of its window just as list_ is. Null while no image is
  // being worked on.
  ImageView* image_ = nullptr;
};
