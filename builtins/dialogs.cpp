// Loading, opening, running and ending dialogs, and the actions that their tiles set off. The
// builtins of the classic set and of the newer one, `f_dcl_*`, stand side by side.

#include "builtins/builtin.h"
#include "compiled/vlx_sessions.h"
#include "engine/dialog_stack.h"

namespace {

/// The engine whose dialog of the newer set is running: those callbacks have no context.
CVyLISPImpl* s_pLastLISPUsed = nullptr;

// Actions.

/// Evaluates an action. The texts of the packet never pass through the reader, so nothing that a
/// tile holds can run as code.
LispStatus LIIO_CallBack(CVyLISPImpl& engine, WideView action, const dlg_callback_packetW& packet) {
  const CVyString value = packet.value;
  VY_TRY(setVariable(engine, u"$VALUE", value.empty() ? std::nullopt : std::optional(value)));
  VY_TRY(setVariable(engine, u"$DATA", CVyString(packet.clientData)));
  VY_TRY(setVariable(engine, u"$KEY", WideView(packet.key)));
  VY_TRY(setVariable(engine, u"$REASON", packet.reason));
  VY_TRY(setVariable(engine, u"$X", packet.x));
  VY_TRY(setVariable(engine, u"$Y", packet.y));
  const InputScope input(engine, u"(progn nil " + CVyString(action) + u"\n)");
  Chain unwanted(engine);
  return engine.LILI_ProcessNext(unwanted.out());
}

/// Evaluates the action that `choose` finds in the innermost dialog, which must be the packet's.
/// A failure is kept for the builtin that started the dialog, and answered as false.
bool runAction(CVyLISPImpl& engine, const dlg_callback_packetW& packet, auto choose) {
  const LispStatus status = guarded([&] {
    const DialogCell dialog(engine);
    if (!dialog.is(packet.dialog)) return LispStatus::InvalidDialog;
    const std::optional<CVyString> action = std::invoke(choose, dialog);
    return action ? LIIO_CallBack(engine, *action, packet) : LispStatus::InvalidDialog;
  });
  if (status != LispStatus::Ok) engine.dialogError = status;
  return status == LispStatus::Ok;
}

bool runTileAction(CVyLISPImpl& engine, const dlg_callback_packetW& packet) {
  return runAction(engine, packet,
                   [&](DialogCell dialog) { return dialog.tileAction(packet.key); });
}

void LIEF_Def_CallBack(const dlg_callback_packetW* packet, CVyLISP* context) {
  runAction(static_cast<CVyLISPImpl&>(*context), *packet, &DialogCell::defaultAction);
}

void LIEF_Init_CallBack(DialogHandle dialog, CVyLISP* context) {
  runAction(static_cast<CVyLISPImpl&>(*context), {.dialog = dialog}, &DialogCell::initAction);
}

void LIEF_Norm_CallBack(const dlg_callback_packetW* packet, CVyLISP* context) {
  auto& engine = static_cast<CVyLISPImpl&>(*context);
  if (!runTileAction(engine, *packet)) api(engine).TermDialog();
}

dlg_callback_packetW withKey(CVyLISPImpl& engine, const dcl_callback_packetW& packet) {
  CVyString key;
  api(engine).DclGetTileKey(packet.tile, key);
  return classicPacket(packet, key);
}

void ac_default_callback(const dcl_callback_packetW* packet) {
  if (!s_pLastLISPUsed) return;
  CVyLISPImpl& engine = *s_pLastLISPUsed;
  runAction(engine, withKey(engine, *packet), [&](DialogCell dialog) {
    CVyString action = dialog.defaultAction();
    if (action.empty()) {
      api(engine).DclGetAttrString(packet->dialog, packet->tile, u"action", action);
    }
    return action;
  });
}

void ac_action_tile_callback(const dcl_callback_packetW* packet) {
  if (!s_pLastLISPUsed) return;
  CVyLISPImpl& engine = *s_pLastLISPUsed;
  if (!runTileAction(engine, withKey(engine, *packet))) api(engine).DclTermDialog();
}

/// The action is recorded only once the host has agreed, so a refusal changes nothing.
LispStatus attachAction(tagnode** result, const tagnode* args, CVyLISPImpl& engine, auto operation,
                        auto callback) {
  DialogCell dialog(engine);
  if (!dialog) return LispStatus::InvalidDialog;
  const HostCode code = (api(engine).*operation)(dialog.handle(), text(args), callback);
  if (code == HostCode::Ok) VY_TRY(dialog.setTileAction(text(args), text(args->cdr)));
  return answer(result, engine, code == HostCode::Ok);
}

// The life of a dialog.

/// Looks next to the file being loaded, then on the search path, then in the VLX containers.
CVyString findDclFile(CVyLISPImpl& engine, QString name) {
  if (name.isEmpty()) return {};
  if (QFileInfo(name).suffix().isEmpty()) name += ".dcl";
  const QString source = QString::fromStdString(engine.GetLispFilename(engine.currentSourceId()));
  if (!source.isEmpty()) {
    const QString neighbour = QFileInfo(source).absoluteDir().filePath(name);
    if (QFileInfo::exists(neighbour)) return QDir::toNativeSeparators(neighbour);
  }
  const CVyString found = GetVySystemServices()->FindFile(name, api(engine).GetDatabase());
  if (QFileInfo::exists(found.qt())) return found;
  const CVyString member = engine.vlxSessionManager().FindResource(CVyString(name));
  return member.empty() ? name : member.qt();
}

LispStatus load(tagnode** result, CVyLISPImpl& engine, auto operation, const CVyString& file) {
  int id = 0;
  switch ((api(engine).*operation)(file, id)) {
    case HostCode::Ok: return answer(result, engine, id);
    case HostCode::Error: return answer(result, engine, -1);
    default: return LispStatus::DialogError;
  }
}

/// The arguments of a builtin that opens a dialog.
struct Opening {
  explicit Opening(tagnode* args) : name(text(args)), id(integer(args->cdr)) {
    for (const tagnode* option : chain(args->cdr->cdr)) {
      if (isString(option)) {
        defaultAction = text(option);
      } else {
        const auto [x, y] = unpack<2>(firstElement(option));
        position = isInt(x) && isInt(y) ? ScreenPoint{integer(x), integer(y)} : ScreenPoint{};
      }
    }
  }

  /// Has the host make the dialog, through whichever of the two operations fits.
  std::optional<DialogHandle> make(CVyAPI& host, auto plain, auto positioned, auto callback) const {
    DialogHandle dialog = nullptr;
    const HostCode code = position ? (host.*positioned)(name, id, callback, *position, dialog)
                                   : (host.*plain)(name, id, callback, dialog);
    return code == HostCode::Ok ? std::optional(dialog) : std::nullopt;
  }

  CVyString name;
  int id;
  std::optional<WideView> defaultAction;
  std::optional<ScreenPoint> position;
};

void notifyEnded(CVyLISPImpl& engine, int status) {
  CVyDocument* document = api(engine).GetDocument();
  if (CVyDatabase* database = document ? document->GetDatabase() : nullptr) {
    database->NotifyDialogEnded(status == DialogStatus::Accepted);
  }
}

/// The failure that a dialog's status stands for, if any.
LispStatus refusalOf(int status) {
  switch (status) {
    case DialogStatus::AlreadyRunning: return LispStatus::DialogExists;
    case DialogStatus::TooManyFiles: return LispStatus::TooManyDialogFiles;
    default: return LispStatus::Ok;
  }
}

LispStatus takeDialogError(CVyLISPImpl& engine) {
  return std::exchange(engine.dialogError, LispStatus::Ok);
}

LispStatus finish(tagnode** result, const tagnode* args, CVyLISPImpl& engine, auto operation) {
  const int status = integerOr(args, DialogStatus::Cancelled);
  ScreenPoint position;
  const HostCode code = (api(engine).*operation)(engine.GetActiveDialog(), status, position);
  notifyEnded(engine, status);
  if (code != HostCode::Ok) return answerNil(result, engine);
  return answerList(result, engine, std::array{position.x, position.y});
}

}  // namespace

LispStatus CLispImpl::f_load_dialog(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return load(result, *engine, &CVyAPI::LoadDialog, text(args));
}

LispStatus CLispImpl::f_dcl_load_dialog(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return load(result, *engine, &CVyAPI::DclLoadDialog, findDclFile(*engine, toQString(text(args))));
}

LispStatus CLispImpl::f_unload_dialog(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  api(*engine).UnloadDialog(integer(args));
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_dcl_unload_dialog(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  api(*engine).DclUnloadDialog(integer(args));
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_new_dialog(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const Opening opening(args);
  const auto dialog = opening.make(api(*engine), &CVyAPI::NewDialog, &CVyAPI::NewPositionedDialog,
                                   opening.defaultAction ? LIEF_Def_CallBack : nullptr);
  if (!dialog) return answerNil(result, *engine);
  VY_TRY(engine->SetActiveDialog(*dialog));
  VY_TRY(DialogCell(*engine).prepare(opening.defaultAction.value_or(u"")));
  return answer(result, *engine, true);
}

LispStatus CLispImpl::f_dcl_new_dialog(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const Opening opening(args);
  const auto dialog = opening.make(api(*engine), &CVyAPI::DclNewDialog,
                                   &CVyAPI::DclNewPositionedDialog, ac_default_callback);
  if (!dialog) return answerNil(result, *engine);
  if (!*dialog || engine->GetActiveDialog() != *dialog) return LispStatus::InvalidDialog;
  VY_TRY(DialogCell(*engine).prepare(opening.defaultAction.value_or(u"")));
  return answer(result, *engine, true);
}

LispStatus CLispImpl::f_start_dialog(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  DialogCell innermost(*engine);
  if (!innermost) {
    engine->RemoveActiveDialog();
    return LispStatus::InvalidDialog;
  }
  VY_TRY(innermost.setInitAction(args ? text(args) : u""));
  const DialogHandle dialog = innermost.handle();
  int status = DialogStatus::Cancelled;
  const HostCode code =
      api(*engine).StartDialog(dialog, status, args ? LIEF_Init_CallBack : nullptr);
  notifyEnded(*engine, status);

  const LispStatus refusal = code == HostCode::Error ? refusalOf(status) : LispStatus::Ok;
  // A dialog that was running already is left to the call that started it.
  if (refusal != LispStatus::DialogExists) engine->removeDialog(dialog);
  VY_TRY(firstFailure(refusal, takeDialogError(*engine)));
  return answerOrNil(result, *engine, code, status);
}

LispStatus CLispImpl::f_dcl_start_dialog(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  const DialogHandle dialog = engine->GetActiveDialog();
  if (!dialog) return LispStatus::InvalidDialog;
  // Restored afterwards, for the dialog around this one may be another engine's.
  const ScopedValue running(s_pLastLISPUsed, engine);
  int status = DialogStatus::Cancelled;
  const HostCode code = api(*engine).DclStartDialog(dialog, status);
  notifyEnded(*engine, status);

  const LispStatus refusal = code == HostCode::Ok ? refusalOf(status) : LispStatus::Ok;
  if (code != HostCode::Ok) engine->removeDialog(dialog);
  VY_TRY(firstFailure(refusal, takeDialogError(*engine)));
  return answerOrNil(result, *engine, code, status);
}

LispStatus CLispImpl::f_done_dialog(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (!DialogCell(*engine)) return LispStatus::InvalidDialog;
  return finish(result, args, *engine, &CVyAPI::DoneDialog);
}

LispStatus CLispImpl::f_dcl_done_dialog(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (!DialogCell(*engine)) return answerNil(result, *engine);
  return finish(result, args, *engine, &CVyAPI::DclDoneDialog);
}

LispStatus CLispImpl::f_term_dialog(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  api(*engine).TermDialog();
  notifyEnded(*engine, DialogStatus::Terminated);
  engine->RemoveAllDialogs();
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_dcl_term_dialog(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  api(*engine).DclTermDialog();
  notifyEnded(*engine, DialogStatus::Terminated);
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_action_tile(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return attachAction(result, args, *engine, &CVyAPI::ActionTile, LIEF_Norm_CallBack);
}

LispStatus CLispImpl::f_dcl_action_tile(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return attachAction(result, args, *engine, &CVyAPI::DclActionTile, ac_action_tile_callback);
}
