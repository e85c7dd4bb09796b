// The libFuzzer targets, one for each kind of input that comes from outside:
//
//   vylisp-fuzz --target=NAME [libFuzzer's options and corpus folders]

#include <QRegularExpression>
#include <QTemporaryDir>

#include "console/api/buffers.h"
#include "console/dialogs/dcl.h"
#include "console/host.h"
#include "engine/engine.h"
#include "engine/protected_source.h"
#include "platform/sdk/dxf.h"
#include "platform/sdk/error.h"
#include "platform/sdk/vl_object.h"
#include "reactors/record_text.h"

namespace {

// `qFatal` aborts the process, which libFuzzer reports as a crash and keeps the input for.
void require(bool condition, const char* broken) {
  if (!condition) qFatal("%s", broken);
}

// A relative name lands in the temporary folder that is current during a run. Opening for writing
// truncates, so nothing of a longer earlier input remains, and the file is closed on return.
void writeInput(const CVyString& name, std::string_view bytes) {
  QFile file(name.qt());
  require(file.open(QIODevice::WriteOnly), "cannot write the input");
  file.write(bytes.data(), qint64(bytes.size()));
}

/// Nobody types, nobody reads, and after a short while the user keeps pressing Ctrl-C.
class ImpatientTerminal final : public Terminal {
 public:
  bool isInteractive() const override { return false; }
  bool atEnd() const override { return true; }
  // Once true it stays true, from the 2001st poll or after 250 milliseconds, whichever comes
  // first. An endless loop in the input thus ends only where the engine polls for a break.
  bool takeBreak() override { return ++polls_ > 2000 || Clock::now() > deadline_; }

 private:
  using Clock = std::chrono::steady_clock;

  void put(std::string_view) override {}
  std::optional<std::string> getLine() override { return std::nullopt; }

  int polls_ = 0;
  Clock::time_point deadline_ = Clock::now() + std::chrono::milliseconds(250);
};

/// A fresh engine that cannot reach files, processes or modules, and must leave nothing behind.
class ConfinedEngine {
 public:
  ConfinedEngine() {
    static const QRegularExpression reachesOut(
        "^(OPEN|STARTAPP|COMMAND|VL-CMDF|SETCFG|SETENV|VL-MKDIR|VL-FILE-.*|VL-REGISTRY-.*|"
        "VL-DIRECTORY-FILES|LAYERSTATE-(EX|IM)PORT.*|.*LOAD_DIALOG|.RXLOAD|XLOAD)$");
    // The table of builtins is matched once per process, but the names must be cleared again in
    // each new engine.
    static const std::vector<WideView> names = [] {
      std::vector<WideView> found;
      for (const tagFNCINFO& record : CLispImpl::fncTable) {
        if (reachesOut.match(toQString(record.name)).hasMatch()) found.push_back(record.name);
      }
      return found;
    }();
    // The symbol stays and only its value goes, so a call by that name no longer finds the
    // builtin.
    for (const WideView name : names) engine_.setValue(engine_.findSymbol(name), nullptr);
    host_.settings().loadPolicy = [](const CVyString& path) {
      // The slash keeps out a sibling whose name merely begins like the current folder's. Any ".."
      // refuses the path, even inside a file name.
      return path.qt().startsWith(QDir::currentPath() + '/') && !path.qt().contains("..");
    };
    engine_.limitCells(100'000);
  }

  ~ConfinedEngine() {
    // The order matters: symbols let go of their values before cells are counted, cells are
    // counted while the document is still open, and host buffers are counted after it has closed.
    engine_.LISV_clear_Symbols();
    require(engine_.valueCellCount() == 0, "cells were left behind");
    host_.closeAll();
    require(ConsoleBuffers::outstanding() == 0, "host buffers were left behind");
  }

  ConsoleDocument& document() { return document_; }

  void load(const CVyString& name, std::string_view bytes) {
    writeInput(name, bytes);
    document_.load(name);
  }

 private:
  // Members are initialised in this order, and each needs the one before: the host its terminal,
  // the document its host, the engine its document.
  ImpatientTerminal terminal_;
  ConsoleHost host_{terminal_};
  ConsoleDocument& document_ = host_.newDocument();
  CVyLISPImpl& engine_ = static_cast<CVyLISPImpl&>(document_.engine());
};

void fuzzProtectedSource(std::string_view bytes) {
  ConfinedEngine engine;
  // The header line is supplied here, so the fuzzer need not discover it and its bytes go straight
  // to what follows.
  engine.load(u"input.lsp", CVyString(protectedHeaderTag()).utf8_str() + '\n' + std::string(bytes));
}

void fuzzLispData(std::string_view bytes) {
  ConfinedEngine engine;
  // A valid item is stored first so that an object exists whose contents the input can replace.
  // Reading, copying and listing it then exercise the decoder and the encoder.
  engine.document().evaluate(u"(vlax-ldata-put \"data\" \"key\" 1)");
  OdDbDictionary& root = engine.document().database().namedObjects();
  const OdValue values[] = {1.5, root.objectId(), OdDbObjectId()};
  OdVLObject::cast(root.subdictionary(u"data").getAt(u"key")).value().set(bytes, values);
  engine.document().evaluate(
      u"(vlax-ldata-put \"data\" \"copy\" (vlax-ldata-get \"data\" \"key\")) (vlax-ldata-list "
      u"\"data\")");
}

void fuzzReactorRecord(std::string_view bytes) {
  static ImpatientTerminal terminal;
  // The host and its drawing serve all inputs of the process, and the host is never deleted. Only
  // the parser and the formatter run here, so no fresh engine is needed.
  static ConsoleHost& host = *new ConsoleHost(terminal);
  static const OdDbDatabase& drawing = host.newDocument().database();
  const auto reactors =
      ParsePersistentReactors({std::string(bytes), {drawing.namedObjects().objectId(), {}}});
  if (!reactors || reactors->empty()) return;
  require(ParsePersistentReactors(FormatPersistentReactors(*reactors, drawing)).has_value(),
          "what was written cannot be read");
}

void fuzzDcl(std::string_view bytes) {
  // An include would lead out of the folder.
  parseDcl(CVyString::fromUtf8(bytes).qt().remove(QRegularExpression("(?<=include)[^\\n]*/")),
           "input.dcl");
}

void fuzzDxf(std::string_view bytes) {
  writeInput(u"input.dxf", bytes);
  OdDbDatabase drawing, again;
  try {
    readDxf(drawing, u"input.dxf");
  } catch (const OdError&) {
    // A refused input is a normal outcome. The second reading stands outside the `try`, so an
    // error on a file written here escapes and counts as a crash.
    return;
  }
  writeDxf(drawing, u"output.dxf");
  readDxf(again, u"output.dxf");
}

using Target = void (*)(std::string_view bytes);

// In the lambdas the temporary engine dies at the end of the statement, so its checks for
// leftovers run after every input.
const std::map<std::string_view, Target> kTargets = {
    {"source", [](std::string_view bytes) { ConfinedEngine().load(u"input.lsp", bytes); }},
    {"protected", fuzzProtectedSource},
    {"fas", [](std::string_view bytes) { ConfinedEngine().load(u"input.fas", bytes); }},
    {"vlx", [](std::string_view bytes) { ConfinedEngine().load(u"input.vlx", bytes); }},
    {"ldata", fuzzLispData},
    {"reactors", fuzzReactorRecord},
    {"dcl", fuzzDcl},
    {"dxf", fuzzDxf},
};

Target target = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  constexpr std::string_view kOption = "--target=";
  for (const std::string_view argument : std::span(*argv, *argc)) {
    // An unknown name makes `at` throw, and of several options the last one counts.
    if (argument.starts_with(kOption)) target = kTargets.at(argument.substr(kOption.size()));
  }
  require(target, "name a target with --target=NAME");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QTemporaryDir home;
  static const QString started = QDir::currentPath();
  for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) qputenv(name, home.path().toUtf8());
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) qunsetenv(name);
  // This must come before the target runs, because input names are relative and the load policy
  // asks for the current folder.
  QDir::setCurrent(home.path());
  target({reinterpret_cast<const char*>(data), size});
  QDir::setCurrent(started);  // libFuzzer's own paths may be relative
  return 0;
}
