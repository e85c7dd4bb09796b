#include "console/api/dialogs.h"

#include <QTimer>

#include "console/gui.h"
#include "console/host.h"

namespace {

constexpr std::size_t kMostOpenDialogs = 64;
constexpr std::chrono::milliseconds kBreakPollInterval{100};

/// Never the same twice, so that the handle of a dialog that has ended names no other.
DialogHandle newHandle() {
  static std::uintptr_t count = 0;
  return reinterpret_cast<DialogHandle>(++count);
}

bool readAttribute(const TileView* tile, const CVyString& name, CVyString& value) {
  if (!tile || !tile->description.attributes.contains(name.qt())) return false;
  value = tile->description.attributes[name.qt()];
  return true;
}

}  // namespace

ConsoleDialogs::ConsoleDialogs(ConsoleDocument& document) : document_(document) {}
ConsoleDialogs::~ConsoleDialogs() = default;

HostCode ConsoleDialogs::unsupported() { return document_.fail(HostError::Unsupported); }

HostCode ConsoleDialogs::okIf(bool worked) {
  return worked ? HostCode::Ok : document_.fail(HostError::InvalidArgument);
}

DialogView* ConsoleDialogs::window(DialogHandle dialog) const {
  const auto found = std::ranges::find(windows_, dialog, &DialogView::handle);
  return found == windows_.end() ? nullptr : found->get();
}

TileView* ConsoleDialogs::tile(DialogHandle dialog, const CVyString& key) const {
  return window(dialog) ? window(dialog)->find(key) : nullptr;
}

template <auto kind>
auto* ConsoleDialogs::tile(DialogHandle dialog, const CVyString& key) const {
  TileView* found = tile(dialog, key);
  return found ? (found->*kind)() : nullptr;
}

// Files. A dialog has its own copy of its description, so its file may go at any time.

HostCode ConsoleDialogs::LoadDialog(const CVyString& file, int& id) {
  const bool hasSuffix = !QFileInfo(file.qt()).suffix().isEmpty();
  const QString path =
      document_.host().FindFile(hasSuffix ? file : CVyString(file + u".dcl"), nullptr).qt();
  const std::optional<QString> text = readDcl(path);
  if (!text) return okIf(false);
  const auto parsed = parseDcl(*text, path);
  if (const auto* error = std::get_if<DclError>(&parsed)) {
    document_.host().ShowMessage(
        QString("%1:%2: %3").arg(error->path, QString::number(error->line), error->message));
    return okIf(false);
  }
  id = ++lastId_;
  files_[id] = std::get<DclFile>(parsed);
  return HostCode::Ok;
}

HostCode ConsoleDialogs::UnloadDialog(int id) { return okIf(files_.erase(id)); }

// The life of a dialog.

ConsoleDialogs::Action ConsoleDialogs::actionOf(DialogCallback callback) {
  if (!callback) return {};
  return [=, this](const dcl_callback_packetW& event) {
    const dlg_callback_packetW packet = classicPacket(event, event.tile);
    callback(&packet, &document_.engine());
  };
}

ConsoleDialogs::Action ConsoleDialogs::actionOf(DclCallback callback) {
  if (!callback) return {};
  return [=](const dcl_callback_packetW& packet) { callback(&packet); };
}

DialogView* ConsoleDialogs::open(const CVyString& name, int id, ScreenPoint position,
                                 Action defaultAction, bool readsAttributes) {
  const auto file = files_.find(id);
  if (file == files_.end() || !file->second.contains(name.qt())) return nullptr;
  const DclTile description = file->second.value(name.qt());
  if (description.kind != TileKind::Dialog) return nullptr;
  if (windows_.size() == kMostOpenDialogs) {
    document_.host().ShowMessage(u"Too many dialogs are open. (term_dialog) ends them all.");
    return nullptr;
  }
  Widgets* shown = widgets();
  if (!shown) {
    document_.host().ShowMessage(u"There is no display to show a dialog on.");
    return nullptr;
  }
  auto& made = windows_.emplace_back(
      shown->newDialog(description, newHandle(), std::move(defaultAction), readsAttributes));
  if (position.x != -1 || position.y != -1) {
    made->moveTo({std::clamp(position.x, INT16_MIN, INT16_MAX),
                  std::clamp(position.y, INT16_MIN, INT16_MAX)});
  }
  return made.get();
}

// Dialogs that were made inside this one and never started go with it.
void ConsoleDialogs::discard(DialogHandle dialog) {
  list_ = nullptr;
  image_ = nullptr;
  CVyLISP& engine = document_.engine();
  for (; window(dialog); windows_.pop_back()) {
    if (engine.GetActiveDialog() == windows_.back()->handle()) engine.RemoveActiveDialog();
  }
}

HostCode ConsoleDialogs::NewDialog(const CVyString& name, int id, DialogCallback callback,
                                   DialogHandle& dialog) {
  return NewPositionedDialog(name, id, callback, {}, dialog);
}

HostCode ConsoleDialogs::NewPositionedDialog(const CVyString& name, int id, DialogCallback callback,
                                             ScreenPoint position, DialogHandle& dialog) {
  const DialogView* made = open(name, id, position, actionOf(callback), false);
  if (made) dialog = made->handle();
  return okIf(made);
}

HostCode ConsoleDialogs::DclNewDialog(const CVyString& name, int id, DclCallback callback,
                                      DialogHandle& dialog) {
  return DclNewPositionedDialog(name, id, callback, {}, dialog);
}

HostCode ConsoleDialogs::DclNewPositionedDialog(const CVyString& name, int id, DclCallback callback,
                                                ScreenPoint position, DialogHandle& dialog) {
  const DialogView* made = open(name, id, position, actionOf(callback), true);
  if (!made) return okIf(false);
  dialog = made->handle();
  if (document_.engine().SetActiveDialog(dialog) == LispStatus::Ok) return HostCode::Ok;
  discard(dialog);
  return HostCode::NoMemory;
}

HostCode ConsoleDialogs::StartDialog(DialogHandle dialog, int& status, DialogInitCallback init) {
  DialogView* started = window(dialog);
  if (!started) return okIf(false);
  if (started->hasStarted()) {
    status = DialogStatus::AlreadyRunning;
    return okIf(false);
  }
  QTimer breakPoll;
  breakPoll.callOnTimeout([this] {
    if (document_.host().IsUserBreak()) TermDialog();
  });
  breakPoll.start(kBreakPollInterval);
  status = started->run([&] {
    if (init) init(dialog, &document_.engine());
  });
  discard(dialog);
  return HostCode::Ok;
}

// A failure would make the engine drop the dialog, so this family says "running" by the status.
HostCode ConsoleDialogs::DclStartDialog(DialogHandle dialog, int& status) {
  const HostCode code = StartDialog(dialog, status, nullptr);
  return status == DialogStatus::AlreadyRunning ? HostCode::Ok : code;
}

HostCode ConsoleDialogs::DoneDialog(DialogHandle dialog, int status, ScreenPoint& position) {
  DialogView* ending = window(dialog);
  if (!ending) return okIf(false);
  position = ending->position();
  ending->end(status);
  return HostCode::Ok;
}

// A running dialog is discarded by the call that started it, once its action has returned.
HostCode ConsoleDialogs::TermDialog() {
  list_ = nullptr;
  image_ = nullptr;
  std::erase_if(windows_, std::not_fn(&DialogView::hasStarted));
  for (const auto& running : windows_) running->end(DialogStatus::Terminated);
  document_.engine().RemoveAllDialogs();
  return HostCode::Ok;
}

// Tiles.

HostCode ConsoleDialogs::ActionTile(DialogHandle dialog, const CVyString& key,
                                    DialogCallback callback) {
  TileView* found = tile(dialog, key);
  if (found) found->action = actionOf(callback);
  return okIf(found);
}

HostCode ConsoleDialogs::DclActionTile(DialogHandle dialog, const CVyString& key,
                                       DclCallback callback) {
  TileView* found = tile(dialog, key);
  if (found) found->action = actionOf(callback);
  return okIf(found);
}

HostCode ConsoleDialogs::ClientDataTile(DialogHandle dialog, const CVyString& key,
                                        const CVyString& data) {
  TileView* found = tile(dialog, key);
  if (found) found->clientData = data;
  return okIf(found);
}

HostCode ConsoleDialogs::SetTile(DialogHandle dialog, const CVyString& key,
                                 const CVyString& value) {
  TileView* found = tile(dialog, key);
  return okIf(found && found->setValue(value.qt()));
}

HostCode ConsoleDialogs::GetTile(DialogHandle dialog, const CVyString& key, CVyString& value) {
  const TileView* found = tile(dialog, key);
  if (found) value = found->value();
  return okIf(found);
}

HostCode ConsoleDialogs::ModeTile(DialogHandle dialog, const CVyString& key, int mode) {
  TileView* found = tile(dialog, key);
  return okIf(found && found->setMode(mode));
}

HostCode ConsoleDialogs::DimensionsTile(DialogHandle dialog, const CVyString& key, TileSize& size) {
  const TileView* found = tile(dialog, key);
  if (found) size = found->dimensions();
  return okIf(found);
}

HostCode ConsoleDialogs::DclGetAttr(DialogHandle dialog, const CVyString& key,
                                    const CVyString& attribute, CVyString& value) {
  return okIf(readAttribute(tile(dialog, key), attribute, value));
}

HostCode ConsoleDialogs::DclGetAttrString(DialogHandle dialog, TileReference tile,
                                          const CVyString& attribute, CVyString& value) {
  return okIf(window(dialog) && readAttribute(window(dialog)->referredTo(tile), attribute, value));
}

HostCode ConsoleDialogs::DclGetTileKey(TileReference tile, CVyString& key) {
  key = tile;
  return HostCode::Ok;
}

HostCode ConsoleDialogs::GetSlider(DialogHandle dialog, const CVyString& key,
                                   SliderValues& values) {
  const SliderView* slider = tile<&TileView::asSlider>(dialog, key);
  if (slider) values = slider->values();
  return okIf(slider);
}

HostCode ConsoleDialogs::SetSlider(DialogHandle dialog, const CVyString& key,
                                   const SliderValues& values) {
  SliderView* slider = tile<&TileView::asSlider>(dialog, key);
  return okIf(slider && slider->setValues(values));
}

// Lists.

HostCode ConsoleDialogs::StartList(DialogHandle dialog, const CVyString& key, int operation,
                                   int index) {
  list_ = tile(dialog, key);
  if (list_ && !list_->asList()) list_ = nullptr;
  itemToReplace_.reset();
  if (!list_) return okIf(false);
  switch (ListChange(operation)) {
    case ListChange::Replace: itemToReplace_ = index; break;
    case ListChange::Append: break;
    case ListChange::Renew: list_->asList()->clear(); break;
    default: list_ = nullptr;
  }
  return okIf(list_);
}

HostCode ConsoleDialogs::AddList(const CVyString& item) {
  if (!list_) return okIf(false);
  ListView& items = *list_->asList();
  if (!itemToReplace_) {
    items.append(item.qt());
    return HostCode::Ok;
  }
  const bool exists = *itemToReplace_ >= 0 && *itemToReplace_ < items.count();
  if (exists) items.replace(*itemToReplace_, item.qt());
  return okIf(exists);
}

HostCode ConsoleDialogs::GetList(int& index, CVyString& item) {
  if (!list_ || list_->value().isEmpty()) return okIf(false);
  index = list_->value().section(' ', 0, 0).toInt();
  item = list_->asList()->item(index);
  return HostCode::Ok;
}

HostCode ConsoleDialogs::EndList() { return okIf(std::exchange(list_, nullptr)); }

// Images.

HostCode ConsoleDialogs::StartImage(DialogHandle dialog, const CVyString& key) {
  image_ = tile<&TileView::asImage>(dialog, key);
  return okIf(image_);
}

HostCode ConsoleDialogs::FillImage(const ImageCoordinates& area, int colour) {
  if (image_) image_->fill(area, colour);
  return okIf(image_);
}

HostCode ConsoleDialogs::VectorImage(const ImageCoordinates& ends, int colour) {
  if (image_) image_->drawVector(ends, colour);
  return okIf(image_);
}

HostCode ConsoleDialogs::BmpImage(const ImageCoordinates& area, const CVyString& file) {
  return okIf(image_ && image_->drawPicture(area, document_.host().FindFile(file, nullptr).qt()));
}

HostCode ConsoleDialogs::EndImage() { return okIf(std::exchange(image_, nullptr)); }
