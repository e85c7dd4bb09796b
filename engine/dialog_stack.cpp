// The stack of the dialogs that a program has open, innermost first.

#include "engine/dialog_stack.h"

#include "engine/owners.h"

void* CVyLISPImpl::GetActiveDialog() { return dialogs_ ? dialogs_->as.dialog : nullptr; }

LispStatus CVyLISPImpl::SetActiveDialog(void* handle) {
  if (!isStarted()) return LispStatus::EnvironmentError;
  tagnode* dialog;
  VY_TRY(LISV_newNodeDlg(&dialog, handle));
  dialog->cdr = std::exchange(dialogs_, dialog);
  return LispStatus::Ok;
}

void CVyLISPImpl::RemoveActiveDialog() {
  if (dialogs_) release(std::exchange(dialogs_, std::exchange(dialogs_->cdr, nullptr)));
}

void CVyLISPImpl::RemoveAllDialogs() { LISV_clear_Result(&dialogs_); }

void CVyLISPImpl::removeDialog(DialogHandle handle) {
  const auto isIt = [&](const tagnode* dialog) { return dialog->as.dialog == handle; };
  while (std::ranges::any_of(chain(dialogs_), isIt)) RemoveActiveDialog();
}

LispStatus DialogCell::prepare(WideView defaultAction) {
  ListBuilder actions(engine_);
  VY_TRY(engine_.LISV_newNodeWString(actions.next(), defaultAction));
  VY_TRY(engine_.LISV_newNodeWString(actions.next(), {}));
  engine_.release(std::exchange(cell_->car, actions.take()));
  return LispStatus::Ok;
}

LispStatus DialogCell::setInitAction(WideView action) {
  tagnode* fresh;
  VY_TRY(engine_.LISV_newNodeWString(&fresh, action));
  tagnode* former = std::exchange(cell_->car->cdr, fresh);
  fresh->cdr = std::exchange(former->cdr, nullptr);
  engine_.release(former);
  return LispStatus::Ok;
}

LispStatus DialogCell::setTileAction(WideView key, WideView action) {
  Chain fresh(engine_);
  VY_TRY(engine_.LISV_newNodeWString(fresh.out(), action));
  tagnode** entry = tileEntry(key);
  if (!*entry) VY_TRY(engine_.LISV_newNodeWString(entry, key));
  engine_.release(std::exchange((*entry)->car, fresh.take()));
  return LispStatus::Ok;
}

std::optional<WideView> DialogCell::tileAction(WideView key) const {
  const tagnode* entry = *tileEntry(key);
  return entry ? std::optional(text(entry->car)) : std::nullopt;
}

// The slot that holds the entry, or the empty one behind the last.
tagnode** DialogCell::tileEntry(WideView key) const {
  tagnode** entry = &cell_->car->cdr->cdr;
  while (*entry && text(*entry) != key) entry = &(*entry)->cdr;
  return entry;
}
