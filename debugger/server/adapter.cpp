// The requests of the Debug Adapter Protocol. Their handlers run one at a time, on a thread of the
// protocol library.

#include "debugger/server/adapter.h"

#include <dap/protocol.h>

#include <QFileInfo>

#include "debugger/evaluation.h"
#include "debugger/server/arguments.h"
#include "debugger/variables.h"

namespace {

using When = CVyDAPDebugger::When;

constexpr int kThreadId = 100;

dap::InitializeResponse OnInitializeRequest(const dap::InitializeRequest&) {
  dap::InitializeResponse can;
  can.supportsConfigurationDoneRequest = true;
  can.supportsEvaluateForHovers = true;
  can.supportsExceptionInfoRequest = true;
  can.supportsValueFormattingOptions = true;
  can.supportsConditionalBreakpoints = false;
  can.supportsDataBreakpoints = false;
  can.supportsDisassembleRequest = false;
  can.supportsGotoTargetsRequest = false;
  can.supportsHitConditionalBreakpoints = false;
  can.supportsModulesRequest = false;
  can.supportsReadMemoryRequest = false;
  can.supportsSetVariable = false;
  return can;
}

dap::ThreadsResponse OnThreadsRequest(const dap::ThreadsRequest&) {
  return {.threads = {{.id = kThreadId, .name = "TheThread"}}};
}

dap::ResponseOrError<dap::StackTraceResponse> OnStackTraceRequest(
    const dap::StackTraceRequest& request) {
  if (request.threadId != kThreadId) {
    return dap::Error("Unknown threadId '%d'", int(request.threadId));
  }
  dap::StackTraceResponse response;
  for (const CVyDAPDebugger::Frame& frame : GetDAPDebugger().GetStackFrames()) {
    dap::StackFrame& shown =
        response.stackFrames.emplace_back(dap::StackFrame{.id = frame.id, .name = frame.name});
    // Code typed at the prompt has no place that a client could open.
    if (const auto path = GetDAPDebugger().GetFileName(frame.fileIndex)) {
      shown.column = frame.currentColumn;
      shown.line = frame.currentLine;
      shown.source = dap::Source{.path = *path};
    }
  }
  std::ranges::reverse(response.stackFrames);
  return response;
}

dap::ResponseOrError<dap::ScopesResponse> OnScopesRequest(const dap::ScopesRequest& request) {
  const CVyDAPDebugger::Reference id = request.frameId;
  if (!std::ranges::count(GetDAPDebugger().GetStackFrames(), id, &CVyDAPDebugger::Frame::id)) {
    return dap::Error("Unknown frameId '%d'", int(id));
  }
  const auto scope = [](const char* name, const char* hint, CVyDAPDebugger::Reference variables) {
    return dap::Scope{.name = name, .presentationHint = hint, .variablesReference = variables};
  };
  return dap::ScopesResponse{.scopes = {scope("Last Value", "last", CVyDAPDebugger::kLastValue),
                                        scope("Locals", "locals", id),
                                        scope("Parameters", "parameter", id + 1)}};
}

dap::VariablesResponse OnVariablesRequest(const dap::VariablesRequest& request) {
  const auto variables = GetDAPDebugger().onMainThread(When::Stopped, [request] {
    return GetDAPDebugger().GetVariables(request.variablesReference);
  });
  dap::VariablesResponse response;
  if (!variables) return response;
  for (const auto& [name, value, type, elementCount, elements] : *variables) {
    response.variables.push_back(
        {.name = name, .type = type, .value = value, .variablesReference = elements});
    if (elementCount > 0) response.variables.back().indexedVariables = std::int64_t(elementCount);
  }
  return response;
}

/// An engine knows a file by its real path, and an editor by the one it was opened with.
std::optional<int> fileIndexOf(const std::string& path) {
  if (const auto index = GetDAPDebugger().GetFileIndex(path)) return index;
  const QString real = QFileInfo(QString::fromStdString(path)).canonicalFilePath();
  return real.isEmpty() ? std::nullopt : GetDAPDebugger().GetFileIndex(real.toStdString());
}

dap::SetBreakpointsResponse OnSetBreakpointsRequest(const dap::SetBreakpointsRequest& request) {
  const std::string path = request.source.path.value("");
  const auto wanted = request.breakpoints.value({});
  std::optional<int> file = fileIndexOf(path);
  if (!file && !wanted.empty() && LoadLispFile(path).status == LoadStatus::Loaded) {
    file = fileIndexOf(path);
  }

  if (file) GetDAPDebugger().ClearBreakpoints(*file);
  dap::SetBreakpointsResponse response;
  for (const dap::SourceBreakpoint& point : wanted) {
    response.breakpoints.push_back(
        {.verified = file && GetDAPDebugger().AddBreakpoint(*file, point.line)});
  }
  return response;
}

dap::ResponseOrError<dap::EvaluateResponse> OnEvaluateRequest(const dap::EvaluateRequest& request) {
  const QString context = QString::fromStdString(request.context.value("")).toLower();
  std::optional<Evaluation> evaluated;
  if (context == "repl") {
    evaluated = Evaluate(request.expression);
  } else if (context == "hover" || context == "watch") {
    // Only during a stop, as a running program would keep the client waiting.
    const auto lookUp = [name = request.expression] { return LookUp(name); };
    evaluated = GetDAPDebugger().onMainThread(When::Stopped, lookUp).value_or(std::nullopt);
  }
  if (!evaluated) return dap::EvaluateResponse();
  if (evaluated->unreadable) return dap::Error(evaluated->result);
  return dap::EvaluateResponse{.result = evaluated->result, .type = evaluated->type};
}

// No frame shows a source by reference, so none that is asked for was given out.
dap::ResponseOrError<dap::SourceResponse> OnSourceRequest(const dap::SourceRequest& request) {
  return dap::Error("Unknown sourceReference '%d'", int(request.sourceReference));
}

dap::ExceptionInfoResponse OnExceptionInfoRequest(const dap::ExceptionInfoRequest&) {
  return {.breakMode = "never", .description = GetDAPDebugger().GetErrorMessage()};
}

/// Loads a file, and answers what to tell the user.
std::string loadFileHandler(const std::string& path) {
  switch (const auto [status, printed] = LoadLispFile(path); status) {
    case LoadStatus::Loaded: return path + " loaded successfully.\n" + printed;
    case LoadStatus::Busy: return "Unable to load " + path + " debugger is busy.";
    case LoadStatus::NotFound: return "Unable to locate " + path;
    default: return "Error loading " + path;
  }
}

const char* reasonOf(CVyDAPDebugger::Event event) {
  switch (event) {
    case CVyDAPDebugger::Event::Breakpoint: return "breakpoint";
    case CVyDAPDebugger::Event::Step: return "step";
    case CVyDAPDebugger::Event::Pause: return "pause";
    default: return "exception";
  }
}

/// Has a request answered with an empty response, after an action that needs nothing from it.
template <class Request>
void onRequest(
    dap::Session& session, std::function<void()> action = [] {}) {
  session.registerHandler([action](const Request&) {
    action();
    return typename Request::Response();
  });
}

}  // namespace

template <class Event>
void DebugAdapter::send(const Event& event) {
  const std::lock_guard lock(sessionLock_);
  if (session_) session_->send(event);
}

void DebugAdapter::sendOutput(std::string text) {
  send(dap::OutputEvent{.category = "console", .output = std::move(text)});
}

DebugAdapter::DebugAdapter(const Registration& registration, const QString& logPath)
    : registration_(registration),
      log_(std::make_shared<ProtocolLog>(logPath)),
      defaultDebugConsoleOutput_(
          [this](const CVyString& text) {
            sendOutput(text.utf8_str());
            return false;
          },
          false) {
  GetDAPDebugger().SetEventHandler([this](CVyDAPDebugger::Event event) {
    send(dap::StoppedEvent{.reason = reasonOf(event), .threadId = kThreadId});
  });
}

DebugAdapter::~DebugAdapter() {
  endSession();
  GetDAPDebugger().Disconnect();
  GetDAPDebugger().SetEventHandler(nullptr);
}

void DebugAdapter::OnClientConnected(const std::shared_ptr<dap::ReaderWriter>& socket) {
  endSession();
  GetDAPDebugger().abandonRequests(false);
  const std::lock_guard lock(sessionLock_);
  const auto writer =
      std::make_shared<ClientWriter>(dap::spy(std::shared_ptr<dap::Writer>(socket), log_));
  // The library would take a part of the wrong type for one left out, and answer another request.
  const auto admit = [writer](const QJsonObject& message) {
    if (message["type"] != "request" || argumentsAreOfTheirTypes(message)) return true;
    writer->refuse(message, "Arguments not of the protocol's types");
    return false;
  };
  reader_ = std::make_shared<ClientReader>(
      dap::spy(std::shared_ptr<dap::Reader>(socket), log_),
      [] { GetDAPDebugger().abandonRequests(true); }, admit);
  readingEnded_ = {};
  session_ = dap::Session::create();
  // The library answers nothing to a request that it cannot read, and tells only us.
  session_->onError([this, reader = reader_, writer](const char* message) {
    if (const auto request = reader->requestBeingRead()) writer->refuse(*request, message);
    dap::writef(log_, "dap::Session error: %s\n", message);
    log_->close();
  });
  initSession(*session_);
  session_->bind(reader_, writer, [this] { readingEnded_.set_value(); });
}

// A session waits for its threads as it ends, so first they are freed of whatever they wait for.
void DebugAdapter::endSession() {
  if (!reader_) return;
  reader_->close();
  GetDAPDebugger().abandonRequests(true);
  // Or the session would drop what was read last, which may be the client's disconnect.
  readingEnded_.get_future().wait();
  std::unique_lock lock(sessionLock_);
  const auto ending = std::move(session_);
  lock.unlock();
}

void DebugAdapter::startDebugging() {
  GetDAPDebugger().SetConnected(false);
  registration_.UpdateDebugServerField("connected", "1");
  defaultDebugConsoleOutput_.Start();
}

void DebugAdapter::stopDebugging() {
  defaultDebugConsoleOutput_.Stop();
  GetDAPDebugger().Disconnect();
  registration_.UpdateDebugServerField("connected", "0");
}

void DebugAdapter::initSession(dap::Session& session) {
  session.registerHandler(&OnInitializeRequest);
  session.registerSentHandler([this](const dap::ResponseOrError<dap::InitializeResponse>&) {
    send(dap::InitializedEvent());
  });
  onRequest<dap::ConfigurationDoneRequest>(session);
  session.registerSentHandler([this](const dap::ResponseOrError<dap::ConfigurationDoneResponse>&) {
    send(dap::ThreadEvent{.reason = "started", .threadId = kThreadId});
  });

  session.registerHandler([this](const dap::LaunchRequest& request) {
    request.noDebug.value(false) ? GetDAPDebugger().SetConnected(true) : startDebugging();
    return dap::LaunchResponse();
  });
  onRequest<dap::AttachRequest>(session, [this] { startDebugging(); });
  onRequest<dap::DisconnectRequest>(session, [this] { stopDebugging(); });

  onRequest<dap::PauseRequest>(session, [] { GetDAPDebugger().Pause(); });
  onRequest<dap::ContinueRequest>(session, [] { GetDAPDebugger().Continue(); });
  onRequest<dap::NextRequest>(session, [] { GetDAPDebugger().Next(); });
  onRequest<dap::StepInRequest>(session, [] { GetDAPDebugger().StepIn(); });
  onRequest<dap::StepOutRequest>(session, [] { GetDAPDebugger().StepOut(); });
  onRequest<dap::SetExceptionBreakpointsRequest>(session);

  session.registerHandler(&OnThreadsRequest);
  session.registerHandler(&OnStackTraceRequest);
  session.registerHandler(&OnScopesRequest);
  session.registerHandler(&OnVariablesRequest);
  session.registerHandler(&OnSetBreakpointsRequest);
  session.registerHandler(&OnEvaluateRequest);
  session.registerHandler(&OnExceptionInfoRequest);
  session.registerHandler(&OnSourceRequest);

  // A request of our own. Its arguments are the bare path, and its response is as empty as any.
  static const dap::BasicTypeInfo<dap::string> loadFile("loadFile");
  session.registerHandler(&loadFile, [this](const void* path, const auto& respond, const auto&) {
    sendOutput('\n' + loadFileHandler(*static_cast<const dap::string*>(path)));
    const dap::NextResponse empty;
    respond(dap::TypeOf<dap::NextResponse>::type(), &empty);
  });
}
