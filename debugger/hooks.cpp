// The evaluator's hooks: each keeps the frames up to date, then decides whether the engine stops.

#include "debugger/debugger.h"
#include "debugger/input_watch.h"

namespace {

CVyInputWatch inputWatch;

void moveTo(CVyDAPDebugger::Frame& frame, const tagnode* cell) {
  frame.currentLine = sourcePlace(cell).line;
  frame.currentColumn = cell->column;
}

}  // namespace

void CVyDAPDebugger::OnEnterFunction(CVyLISPImpl& engine, const tagnode* callCell,
                                     const tagnode* parameters) {
  FrameValues values{.id = std::exchange(nextReference_, nextReference_ + 2)};
  for (const tagnode* name : elements(parameters)) {
    if (!isSymbol(name) || symbolName(name->car) == u"/") continue;
    values.locals.emplace_back(engine, symbolValue(name->car), name->car);
  }
  Frame frame{values.id, CVyString(symbolName(callCell->car)).utf8_str(), callCell,
              sourcePlace(callCell).sourceId};
  moveTo(frame, callCell);
  if (values_.empty()) inputWatch.Attach();
  values_.push_back(std::move(values));

  Lock lock(mutex_);
  // The client may have left since the engine asked. Nothing is to be shown to the next one then.
  if (runState == RunState::NoSession) return;
  frames_.push_back(std::move(frame));
  stopIfDue(lock);
}

void CVyDAPDebugger::OnLeaveFunction() {
  values_.pop_back();
  if (values_.empty()) inputWatch.Detach();

  Lock lock(mutex_);
  if (frames_.size() <= 1) return dropFrames();
  const void* left = frames_.back().callCell;
  frames_.pop_back();
  if (runState != RunState::StepOver && runState != RunState::StepOut) return stopIfDue(lock);
  if (left == stopTarget_ || frames_.back().callCell == stopTarget_) StopHere(lock, Event::Step);
}

void CVyDAPDebugger::OnBeforeForm(const tagnode* form) {
  renewLocals();
  Lock lock = lockForHook();
  if (!lock) return;
  Frame& frame = frames_.back();
  frame.fileIndex = sourcePlace(form).sourceId;
  moveTo(frame, form);
  if (runState == RunState::StepOver) {
    if (frame.callCell == stopTarget_) StopHere(lock, Event::Step);
    return;
  }
  moveTargetUp();
  stopIfDue(lock);
}

std::vector<CVyDAPDebugger::HeldValue> CVyDAPDebugger::argumentsOf(CVyLISPImpl& engine,
                                                                   const tagnode* head) {
  std::vector<HeldValue> arguments;
  for (tagnode* form : chain(head->cdr)) {
    if (isSymbol(form)) {
      arguments.emplace_back(engine, symbolValue(form->car), form->car);
    } else {
      arguments.emplace_back(engine, form);
    }
  }
  return arguments;
}

void CVyDAPDebugger::OnEvalList(CVyLISPImpl& engine, const tagnode* head) {
  if (values_.empty()) {
    if (runState == RunState::PauseRequested) pauseOutsideFunctions(engine, head);
    return;
  }
  renewLocals();
  values_.back().arguments = argumentsOf(engine, head);

  Lock lock = lockForHook();
  if (!lock) return;
  error_ = LispStatus::Ok;
  moveTo(frames_.back(), head);
  moveTargetUp();
  stopIfDue(lock);
}

// Code at the top level, or in functions that were entered before the client came, has no frame.
// One for the list at hand stands in for the time of the stop.
void CVyDAPDebugger::pauseOutsideFunctions(CVyLISPImpl& engine, const tagnode* head) {
  tagnode list{.type = Node_Type::LIST};
  list.car = const_cast<tagnode*>(head);
  CVyString form;
  (void)engine.LIIO_Print2String(form, &list, kLongestFormName, PrintForm::Quoted);
  FrameValues values{.id = std::exchange(nextReference_, nextReference_ + 2),
                     .arguments = argumentsOf(engine, head)};
  Frame frame{values.id, form.utf8_str(), head, sourcePlace(head).sourceId};
  moveTo(frame, head);
  values_.push_back(std::move(values));

  Lock lock(mutex_);
  if (runState == RunState::PauseRequested) {
    frames_.push_back(std::move(frame));
    StopHere(lock, Event::Pause);
    dropFrames();
  }
  lock.unlock();
  values_.pop_back();
}

void CVyDAPDebugger::OnValue(CVyLISPImpl& engine, const tagnode* value) {
  // The cell itself is yet to be linked into a chain, so it cannot be shared.
  Chain copy(engine);
  if (isSymbol(value)) {
    lastValue_.emplace(engine, symbolValue(value->car), value->car);
  } else if (engine.LISV_newNodeCopyTyp(copy.out(), value) == LispStatus::Ok) {
    lastValue_.emplace(engine, copy);
  }
}

void CVyDAPDebugger::OnError(LispStatus status) {
  if (catchAllActive) return;
  Lock lock = lockForHook();
  if (!lock) return;
  error_ = status;
  runState = RunState::PauseRequested;
  StopHere(lock, Event::Exception);
  // Without frames, the lists around this one let the failure pass.
  dropFrames();
}

void CVyDAPDebugger::OnRequestEnd() {
  if (values_.empty()) lastValue_.reset();
}

void CVyDAPDebugger::OnClearSymbols(const CVyLISPImpl& engine) {
  std::erase_if(shownLists_, [&](const auto& shown) { return shown.second.engine == &engine; });
  if (lastValue_ && lastValue_->engine == &engine) lastValue_.reset();
  // What another document evaluates during a call leaves its arguments in the caller's frame.
  for (FrameValues& frame : values_) {
    if (!frame.arguments.empty() && frame.arguments[0].engine == &engine) frame.arguments.clear();
  }
}

/// The lock is held only if the hook has a frame to work on.
CVyDAPDebugger::Lock CVyDAPDebugger::lockForHook() {
  Lock lock(mutex_);
  if (!IsActive() || frames_.empty()) lock.unlock();
  return lock;
}

// A function's variables can only be read while it is the innermost: others may bind them anew.
void CVyDAPDebugger::renewLocals() {
  if (values_.empty()) return;
  for (HeldValue& local : values_.back().locals) {
    local.cell = Chain(*local.engine, share(symbolValue(local.symbol)));
  }
}

bool CVyDAPDebugger::IsBreakpointHit(const Frame& frame) const {
  const auto [first, last] = breakpointMap_.equal_range(frame.fileIndex);
  return std::any_of(first, last, [&](auto& point) { return point.second == frame.currentLine; });
}

void CVyDAPDebugger::moveTargetUp() {
  if (runState == RunState::StepOut && frames_.size() > 1 &&
      frames_.back().callCell == stopTarget_) {
    stopTarget_ = frames_.end()[-2].callCell;
  }
}

void CVyDAPDebugger::stopIfDue(Lock& lock) {
  if (runState == RunState::StepIn) {
    StopHere(lock, Event::Step);
  } else if (runState == RunState::PauseRequested) {
    StopHere(lock, Event::Pause);
  } else if (IsActive() && IsBreakpointHit(frames_.back())) {
    StopHere(lock, Event::Breakpoint);
  }
}

void CVyDAPDebugger::StopHere(Lock& lock, Event event) {
  stopTarget_ = frames_.back().callCell;
  // Before the client hears of it, so that its first request already finds the engine stopped.
  paused_ = true;
  const auto announce = stopHandler_;
  lock.unlock();
  (void)guarded([&] {
    announce(event);
    return LispStatus::Ok;
  });
  lock.lock();
  WaitWhilePaused(lock);
  lock.unlock();
  shownLists_.clear();
  lock.lock();
}
