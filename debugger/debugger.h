// The debugger as the engine sees it: one core for the process, shared by the host's main thread,
// which runs the hooks, and the protocol's thread, which gives the commands.
//
// Cells belong to the main thread. The hooks only hold on to them; whatever a client wants to know
// about one is worked out there, by the stopped engine.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/owners.h"

class CVyDAPDebugger {
 public:
  enum class RunState {
    NoSession,
    NoDebug,     // a client launched without debugging
    Evaluating,  // work for the client is under way, and nothing may stop it
    Running,     // from here on the debugger is active
    StepOver,
    StepIn,
    StepOut,
    PauseRequested,
  };
  enum class Event { Breakpoint, Step, Pause, Exception };

  /// What a client calls a frame, a scope or a list by. It is a serial number, never an address.
  using Reference = std::int64_t;
  static constexpr Reference kLastValue = 1, kLastValueElements = 2;

  /// A user function being evaluated.
  struct Frame {
    Reference id;  // also that of its locals; its arguments have the next one
    std::string name;
    const void* callCell;  // the function position of the call, by which steps tell frames apart
    int fileIndex, currentLine, currentColumn;
  };

  /// A value as the client sees it. All texts are UTF-8, as everywhere in the debugger.
  struct Variable {
    std::string name, value, type;
    std::size_t elementCount = 0;
    Reference elements = 0;
  };

  /// Whether a debugger is listening. All that a hook costs while none is.
  static bool IsActive() { return runState.load(std::memory_order_relaxed) >= RunState::Running; }

  /// Whether work for a client is under way.
  static bool IsEvaluating() { return runState == RunState::Evaluating; }

  /// While a program catches failures, none of them stops it. Main thread only.
  static inline bool catchAllActive = false;

  // ---- The engine's hooks, on the main thread (hooks.cpp). Those about a form need `IsActive`.

  /// Always in pairs, which `DebugFrame` sees to.
  void OnEnterFunction(CVyLISPImpl& engine, const tagnode* callCell, const tagnode* parameters);
  void OnLeaveFunction();
  void OnBeforeForm(const tagnode* form);
  void OnEvalList(CVyLISPImpl& engine, const tagnode* head);
  void OnValue(CVyLISPImpl& engine, const tagnode* value);
  void OnError(LispStatus status);
  /// Lets go of the last value, which may be a file that is due to close.
  void OnRequestEnd();
  /// Gives back what is still held of an engine's cells.
  void OnClearSymbols(const CVyLISPImpl& engine);

  // ---- Commands, on any thread (debugger.cpp)

  void SetEventHandler(std::function<void(Event)> handler);
  void SetConnected(bool noDebug);
  void Disconnect();
  void Continue() { resume(RunState::Running); }
  void Next() { resume(RunState::StepOver); }
  void StepIn() { resume(RunState::StepIn); }
  void StepOut() { resume(RunState::StepOut); }
  void Pause();

  void RegisterFile(int index, const std::string& path);
  /// Nothing for code that comes from no file.
  std::optional<std::string> GetFileName(int index);
  std::optional<int> GetFileIndex(const std::string& path);
  bool AddBreakpoint(int fileIndex, std::int64_t line);
  void ClearBreakpoints(int fileIndex);

  /// Outermost first.
  std::vector<Frame> GetStackFrames();
  /// Of the failure that stopped the engine.
  std::string GetErrorMessage();

  // ---- Work for the main thread, asked for on the protocol's (hand_over.cpp)

  enum class When { Stopped, NotStopped, Always };

  /// Has the main thread do the work, and waits for its result. There is none when the engine is
  /// not as `when` says, or when the request is abandoned; as the work may then outlive this call,
  /// it must own what it uses.
  template <class Work, class Result = std::invoke_result_t<Work>>
  std::optional<Result> onMainThread(When when, Work work) {
    const auto result = std::make_shared<std::optional<Result>>();
    return handOver(when, [=] { *result = work(); }) ? std::move(*result) : std::nullopt;
  }
  /// While set, no request waits for the main thread.
  void abandonRequests(bool abandon);

  // ---- Values, on the main thread during a stop (variables.cpp)

  /// What a scope or a list holds; nothing for a reference that stands for neither.
  std::vector<Variable> GetVariables(Reference reference);

 private:
  using Lock = std::unique_lock<std::mutex>;
  class Errand;

  /// A value, kept alive until it may be asked about.
  struct HeldValue {
    HeldValue(CVyLISPImpl& engine, tagnode* value, const tagnode* symbol = nullptr)
        : engine(&engine), cell(engine, share(value)), symbol(symbol) {}

    CVyLISPImpl* engine;
    Chain cell;
    const tagnode* symbol;  // that names it, if any
  };
  struct FrameValues {
    Reference id;
    std::vector<HeldValue> locals, arguments;
  };

  static constexpr std::size_t kLongestFormName = 80;

  std::vector<HeldValue> argumentsOf(CVyLISPImpl& engine, const tagnode* head);
  void pauseOutsideFunctions(CVyLISPImpl& engine, const tagnode* head);
  void resume(RunState state);
  void runOn(RunState state);
  void dropFrames();
  Lock lockForHook();
  void renewLocals();
  bool IsBreakpointHit(const Frame& frame) const;
  void moveTargetUp();
  void stopIfDue(Lock& lock);
  void StopHere(Lock& lock, Event event);
  bool handOver(When when, std::function<void()> work);
  void WaitWhilePaused(Lock& lock);
  std::vector<Variable> describeEach(std::span<const HeldValue> values);

  /// Read without the mutex, changed only under it. Hidden, so that a hook reaches it directly
  /// rather than through the library's symbol table.
  [[gnu::visibility("hidden")]] static inline std::atomic<RunState> runState = RunState::NoSession;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Frame> frames_;
  std::map<int, std::string> fileMap_;
  std::multimap<int, std::int64_t> breakpointMap_;
  std::function<void(Event)> stopHandler_;
  const void* stopTarget_ = nullptr;  // the call cell of the frame that a step is to end in
  LispStatus error_ = LispStatus::Ok;
  bool paused_ = false;
  bool abandoning_ = false;
  std::function<void()> handedOver_;

  // The main thread's alone. `values_` has an entry for each function entered and not yet left, so
  // those of `frames_`, which can be dropped at any time, are its last ones.
  std::deque<FrameValues> values_;
  std::optional<HeldValue> lastValue_;
  std::map<Reference, HeldValue> shownLists_;  // during a stop
  Reference nextReference_ = kLastValueElements + 1;
};

CVyDAPDebugger& GetDAPDebugger();

/// Shows a call of a user function to a listening debugger until the scope ends. A function that is
/// not called by name runs in the frame of its caller.
class DebugFrame {
 public:
  DebugFrame(CVyLISPImpl& engine, const tagnode* head, const tagnode* parameters)
      : entered_(CVyDAPDebugger::IsActive() && isSymbol(head)) {
    if (entered_) [[unlikely]] {
      GetDAPDebugger().OnEnterFunction(engine, head, parameters);
    }
  }
  DebugFrame(const DebugFrame&) = delete;
  ~DebugFrame() {
    if (entered_) [[unlikely]] {
      GetDAPDebugger().OnLeaveFunction();
    }
  }

 private:
  const bool entered_;
};

/// Has the host do the work on its main thread, when it is next idle.
void postToHost(std::function<void()> work);

/// Starts the server, unless it runs already. It ends when the host is about to quit.
void InitVSCodeDebugger();

/// Offers a printed text to the console hook. True when the host's console is not to show it.
bool consumedByConsoleHook(const CVyString& text);
