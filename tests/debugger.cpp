// The debugger, driven over TCP: first in the real program, then in a host that has a window.

#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLockFile>
#include <QTcpServer>
#include <QThread>
#include <thread>

#include "debugger/console_output.h"
#include "host/editor.h"
#include "platform/os/own_modules.h"
#include "tests/support/debug_client.h"
#include "tests/support/engine_test.h"

using testing::AnyOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

// The tests name places in this text by line and column, counted from 1 at "(defun inner", so a
// line added or moved here shifts their expectations. For an argument a, outer prints "done" and
// returns 2a + 1: 41 for 20, 3 for 1. The variable halt is nobody's local, so a client can set it
// to end the loop of spin.
constexpr char kProgram[] = R"((defun inner (n / twice)
  (setq twice (* n 2))
  (+ twice 1))
(defun outer (a / b)
  (setq b (inner a))
  (princ "done")
  b)
(defun show (v)
  v)
(defun spin (/ i)
  (setq i 0)
  (princ "spinning")
  (while (not halt)
    (setq i (1+ i))))
(defun down (n)
  (if (> n 0) (down (1- n))
    (show n)))
(defun texts ()
  "ok"
  "a longer text"
  nil)
)";

const QString kExtensions = ".vscode/extensions/";
const QString kServers = kExtensions + "MorvaneSoft.qlisp-1.2/resources/debugservers.json";
const QJsonObject kThread = {{"threadId", 100}};

// Text that is no valid JSON gives an empty object, so a damaged or half-written file looks like
// one with no servers.
QJsonObject registrationFile() {
  return QJsonDocument::fromJson(Sandbox::readFile(kServers).c_str()).object();
}
QJsonArray servers() { return registrationFile()["Debuggers"].toArray(); }

/// `vylisp --debug`, which at the end must quit cleanly when its input does. It is no QProcess,
/// because ThreadSanitizer cannot follow the way that Qt starts one.
class Debuggee {
 public:
  // Starts the program with a socket pair for each standard stream, then waits for the line on its
  // error stream that tells the port. The port is not known beforehand, so no client can connect
  // earlier.
  explicit Debuggee(const QString& file = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int theirs[3];
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
      int ends[2];
      // Close-on-exec keeps these descriptors out of the child under their own numbers. The copies
      // that dup2 makes there lack the flag and so survive as its standard streams.
      socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
      streams_[stream] = ends[0];
      posix_spawn_file_actions_adddup2(&actions, theirs[stream] = ends[1], stream);
    }
    // This local must outlive the spawn, because arguments points into its bytes. With an empty
    // path the list simply ends after --debug.
    const QByteArray path = file.toUtf8();
    const char* arguments[] = {CONSOLE_PROGRAM, "--debug", path.isEmpty() ? nullptr : path.data(),
                               nullptr};
    posix_spawn(&id_, CONSOLE_PROGRAM, &actions, nullptr, const_cast<char**>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends must be closed here too, or reading its streams would never come to an end
    // after it exits.
    std::ranges::for_each(theirs, close);

    errors = readUntil(STDERR_FILENO, "listening on 127.0.0.1:");
    port = std::stoi(errors.substr(errors.rfind(':') + 1));
  }

  // The error stream is drained before the wait, so the child cannot block on writing to it and
  // the text is there for the failure message. A killed program has a status other than 0, so a
  // hang fails the test as well.
  ~Debuggee() {
    quit();
    while (readMore(STDERR_FILENO, errors)) continue;
    // Its streams have ended with it, unless it hangs.
    if (hangs_) kill(id_, SIGKILL);
    // The start value makes the check below fail even if waitpid yields no status.
    int status = -1;
    waitpid(id_, &status, 0);
    EXPECT_EQ(status, 0) << errors;
    std::ranges::for_each(streams_, close);
  }

  // Without MSG_NOSIGNAL, writing to a program that has already ended would kill the test run with
  // SIGPIPE instead of failing this one expectation.
  void type(QByteArray line) {
    line += '\n';
    EXPECT_EQ(send(streams_[STDIN_FILENO], line.data(), line.size(), MSG_NOSIGNAL), line.size());
  }

  /// Ends its input, on which it quits.
  void quit() { shutdown(streams_[STDIN_FILENO], SHUT_WR); }

  /// Waits for the console to print a text, and answers all that it has printed up to there.
  std::string awaitOutput(const std::string& text) { return readUntil(STDOUT_FILENO, text); }

  QString id() const { return QString::number(id_); }

  int port;
  std::string errors;

 private:
  // Returns false both at the end of the stream and after 60 seconds of silence; hangs_ tells the
  // two apart, and the destructor relies on it.
  bool readMore(int stream, std::string& text) {
    pollfd source = {streams_[stream], POLLIN};
    hangs_ = poll(&source, 1, 60'000) == 0;
    char bytes[4096];
    const ssize_t count = hangs_ ? 0 : read(source.fd, bytes, sizeof bytes);
    if (count > 0) text.append(bytes, count);
    return count > 0;
  }

  // Returns whatever was read, which may go beyond the wanted text. That surplus is not kept for
  // the next call, so a later wait must be for something printed later. If the stream ends or
  // stays silent first, the exception fails the test.
  std::string readUntil(int stream, const std::string& wanted) {
    std::string text;
    while (text.find(wanted) == text.npos) {
      if (!readMore(stream, text)) throw std::runtime_error("no " + wanted + " in " + text);
    }
    return text;
  }

  pid_t id_ = 0;
  int streams_[3];
  bool hangs_ = false;
};

// Each test starts with kProgram loaded, a client attached and no output left over. Both members
// are optional so that a test can replace or end either one. The client is declared last and is
// therefore destroyed first, so the program loses its client before its input ends.
class Debugger : public Sandbox {
 public:
  Debugger() {
    writeFile(source, kProgram);
    program.emplace(source);
    client.emplace(program->port);
    client->attach();
    // The console shows the printed text and then the value in quotes, hence ready"ready" below.
    program->type("(princ \"ready\")");
    client->event("output");
    program->awaitOutput("ready\"ready\"");
    // Output sent before the answer to this request has arrived by the time the answer does, so
    // the loop after it can discard all that is left of the start.
    client->request("threads");
    while (client->pending("output")) client->event("output");
  }

  // Sets a breakpoint, types the call and returns the first stop as the reason followed by the
  // frames, innermost first, each as name:line:column. The breakpoint is taken out again at once,
  // because otherwise the other hooks on that line would stop the program too.
  std::string breakAt(int line, const QByteArray& call) {
    EXPECT_EQ(client->setBreakpoints(source, {line}), 1);
    program->type(call);
    const std::string place = client->stop();
    client->setBreakpoints(source, {});
    return place;
  }

  void runOn() { client->request("continue", kThread); }

  // Success means only that the request was accepted; whether the file loaded is told by the next
  // output event. A missing file, too, gives success and then "Unable to locate".
  std::string loadFile(const QString& path) {
    EXPECT_TRUE(client->exchange("loadFile", path)["success"].toBool());
    return client->event("output")["output"].toString().toStdString();
  }

  // The path is canonical because the frames report it so and the tests compare the two. The
  // umlaut, the space and the euro sign take it through every conversion of encodings.
  const QString source = QFileInfo(folder()).canonicalFilePath() + "/größe €.lsp";
  std::optional<Debuggee> program;
  std::optional<DebugClient> client;
};

TEST_F(Debugger, GreetsAClient) {
  EXPECT_EQ(client->event("thread"), (QJsonObject{{"reason", "started"}, {"threadId", 100}}));
  EXPECT_EQ(client->request("threads")["threads"].toArray().at(0)["name"], "TheThread");
  // A thread other than 100 must be refused with a message, not answered with an empty stack.
  EXPECT_EQ(client->exchange("stackTrace", QJsonObject{{"threadId", 7}})["message"],
            "Unknown threadId '7'");
}

TEST_F(Debugger, StopsAtEveryHookOnTheLineOfABreakpoint) {
  EXPECT_EQ(client->setBreakpoints(source, {5}), 1);
  program->type("(outer 20)");
  EXPECT_EQ(client->stop(), "breakpoint OUTER:5:3");
  EXPECT_EQ(client->frames().at(0)["source"]["path"], source);
  EXPECT_EQ(client->step("continue"), "breakpoint OUTER:5:4");
  EXPECT_EQ(client->step("continue"), "breakpoint OUTER:5:12");
  EXPECT_EQ(client->step("continue"), "breakpoint INNER:5:12 OUTER:5:12");
  EXPECT_EQ(client->step("continue"), "breakpoint OUTER:5:12");
  // Frame ids hold for one stop only. The id is kept here to show below that it is unknown once
  // the program has run on.
  const QJsonValue frame = client->frames().at(0)["id"];
  runOn();
  program->awaitOutput("done41");
  EXPECT_EQ(client->event("output"), (QJsonObject{{"category", "console"}, {"output", "done"}}));
  EXPECT_EQ(client->exchange("scopes", QJsonObject{{"frameId", frame}})["message"],
            QString("Unknown frameId '%1'").arg(frame.toInt()));
}

TEST_F(Debugger, StepsInOverAndOut) {
  EXPECT_EQ(breakAt(5, "(outer 1)"), "breakpoint OUTER:5:3");
  EXPECT_EQ(client->step("stepIn"), "step OUTER:5:4");
  EXPECT_EQ(client->step("stepIn"), "step OUTER:5:12");
  EXPECT_EQ(client->step("stepIn"), "step INNER:5:12 OUTER:5:12");
  // From the entry of inner, next goes to its first expression, whereas at the call in outer it
  // would have passed over the whole function.
  EXPECT_EQ(client->step("next"), "step INNER:2:3 OUTER:5:12");
  EXPECT_EQ(client->step("stepOut"), "step OUTER:5:12");
  EXPECT_EQ(client->step("next"), "step OUTER:6:3");
  // Outer has no caller to stop in, so the call runs to its end. A plain request is used because
  // no stop follows.
  client->request("stepOut", kThread);
  program->awaitOutput("done3");

  runOn();
  EXPECT_EQ(breakAt(3, "(outer 2)"), "breakpoint INNER:3:3 OUTER:5:12");
  // Stepping over the last expression of a function must land in the caller and not let the
  // program run away.
  EXPECT_EQ(client->step("next"), "step OUTER:5:12");
  runOn();
}

// A short text lies in its cell, where the place of a longer one would be; nil is copied anew.
TEST_F(Debugger, StopsAtTextsOfEveryLength) {
  EXPECT_EQ(breakAt(19, "(texts)"), "breakpoint TEXTS:19:3");
  EXPECT_EQ(client->step("next"), "step TEXTS:20:3");
  EXPECT_EQ(client->step("next"), "step TEXTS:21:3");
  runOn();
}

TEST_F(Debugger, PausesALoopAndShowsItsPresentValues) {
  program->type("(spin)");
  client->event("output");
  EXPECT_THAT(client->step("pause"), StartsWith("pause SPIN:1"));
  // Eight steps carry the loop past at least one increment, so i is no longer 0 even if the pause
  // came before the first round.
  for (int i = 0; i < 8; ++i) client->step("stepIn");
  const std::string count = client->evaluate("i", "hover");
  EXPECT_NE(count, "0");
  EXPECT_EQ(client->shown(client->scope("Locals")), "I=" + count + ":int");
  client->evaluate("(setq halt T)");
  runOn();
}

TEST_F(Debugger, StopsOnceAtAFailureThatNobodyCatches) {
  // This fails outside any function, and the next line fails twice inside vl-catch-all-apply.
  // Neither may stop the program, so the first stop must come from (outer "y").
  program->type("(+ 1 \"top level\")");
  program->type("(vl-catch-all-apply '(lambda () (vl-catch-all-apply '+ nil) (inner \"x\")) nil)");
  program->type("(outer \"y\")");
  EXPECT_EQ(client->stop(), "exception INNER:2:16 OUTER:5:12");
  // The scope shows the parameter of inner and also the unnamed arguments of the failing call (* n
  // 2), of which 2 is the one not seen under a name.
  EXPECT_EQ(client->shown(client->scope("Parameters")), "N=y:string =2:int");
  const QJsonObject info = client->request("exceptionInfo", kThread);
  EXPECT_EQ(info["description"], "Error: Invalid parameter.");
  EXPECT_EQ(info["breakMode"], "never");
  runOn();
  EXPECT_EQ(breakAt(9, "(show 1)"), "breakpoint SHOW:9:3");
  runOn();
}

TEST_F(Debugger, KeepsTheFramesOfARecursionAndOfALambdaApart) {
  EXPECT_EQ(breakAt(9, "(down 2)"), "breakpoint SHOW:9:3 DOWN:17:6 DOWN:16:22 DOWN:16:22");
  // Frame 0 is SHOW, and the frames above it belong to down, called with 2, then 1, then 0. So
  // frame n + 1 must show the value n, which would fail if all of them read the present binding.
  for (const int n : {0, 1, 2}) {
    EXPECT_EQ(client->shown(client->scope("Locals", n + 1)), "N=" + std::to_string(n) + ":int");
  }
  runOn();
  program->type("(defun mapper () (mapcar '(lambda (x) x) '(1 2)) (show 0))");
  // The frame of the lambda must be gone once mapcar is done. MAPPER was typed at the console and
  // has no file, hence its place 0:0.
  EXPECT_EQ(breakAt(9, "(mapper)"), "breakpoint SHOW:9:3 MAPPER:0:0");
  runOn();
}

TEST_F(Debugger, DescribesValuesAndOpensLists) {
  breakAt(
      9, "(show (list '((1 2) x) '(a . 2) 2.0 -0.5 -1e-12 \"é€\" \"longer: é€ж\" T nil show car))");
  const QJsonValue local = client->variables(client->scope("Locals")).at(0);
  EXPECT_EQ(local["indexedVariables"], 11);
  EXPECT_EQ(client->shown(local["variablesReference"]),
            "=((1 2) X):list =(A . 2):list =2.0:float =-0.5:float =-1.0e-12:float =é€:string "
            "=longer: é€ж:string =T:bool =nil:nil =(defun):list =CAR:vfun");

  // The list that was just computed is also reachable as the last value, under the reference 2,
  // which the next line asks for directly.
  EXPECT_EQ(client->variables(client->scope("Last Value")).at(0)["variablesReference"], 2);
  const QJsonArray parts = client->variables(2);
  // The element 9 is the function show. It is described as a list, but the reference 0 tells the
  // client that there is nothing to open.
  EXPECT_EQ(parts.at(9)["variablesReference"], 0);
  const QJsonValue nested = parts.at(0)["variablesReference"];
  EXPECT_EQ(client->shown(nested), "=(1 2):list =X:var");
  EXPECT_EQ(client->shown(client->variables(nested).at(0)["variablesReference"]), "=1:int =2:int");

  // The client may free what it is looking at, and ask for what never was.
  client->evaluate("(setq v nil)");
  EXPECT_EQ(client->shown(nested), "=(1 2):list =X:var");
  // A number that was never handed out must find nothing; it must not be taken for the address of
  // a cell.
  EXPECT_EQ(client->shown(qint64(0x7fff'1234'5678)), "");
  runOn();
  // References end with the stop, as frame ids do.
  EXPECT_EQ(client->shown(nested), "");
}

TEST_F(Debugger, CutsShortAValueWithoutEnd) {
  // The list wide shares its halves, so 200 rounds cost 200 small lists but would print as 2^200
  // leaves. The list deep nests 100,000 levels, which tests recursion instead of length. Both
  // expressions end in 0 so that the console does not print the lists themselves.
  program->type("(progn (repeat 200 (setq wide (list wide wide))) 0)");
  program->type("(progn (repeat 100000 (setq deep (list deep))) 0)");
  for (const char* name : {"wide", "deep"}) {
    // The null around the call makes the console print just nil, for the same reason.
    breakAt(9, QByteArray("(null (show ") + name + "))");
    EXPECT_THAT(client->shown(client->scope("Locals")), EndsWith("...:list"));
    EXPECT_THAT(client->evaluate(name, "hover"), EndsWith("..."));
    runOn();
  }
}

TEST_F(Debugger, EvaluatesWhileIdleAndWhileStopped) {
  // The answer consists of the printed text, a line break and the value, so a silent expression
  // begins with the break. For a list the break comes after the value.
  EXPECT_EQ(client->evaluate("(progn (princ \"secret é\") (setq g \"ж\") (+ 1 2))"), "secret é\n3");
  EXPECT_EQ(client->evaluate(" !g "), "\n\"ж\"");
  EXPECT_EQ(client->evaluate("unheard-of"), "\nnil");
  EXPECT_EQ(client->evaluate("(list 'a 1)"), "(A 1)\n");
  EXPECT_EQ(client->evaluate("two words"), "");
  // While nothing is stopped there is no frame to look into, so a hover gets an empty answer, even
  // for a variable that has a value.
  EXPECT_EQ(client->evaluate("g", "hover"), "");
  EXPECT_THAT(client->evaluate("(/ 1 0)"), HasSubstr("Division by zero"));

  breakAt(3, "(outer 20)");
  EXPECT_EQ(client->request("evaluate", {{"expression", "twice"}, {"context", "Watch"}}),
            (QJsonObject{{"result", "40"}, {"type", "int"}, {"variablesReference", 0}}));
  EXPECT_EQ(client->evaluate("unheard-of", "hover"), "");
  EXPECT_EQ(client->evaluate("twice", "clipboard"), "");
  client->setBreakpoints(source, {2});
  // Inner of 20 gives 41, which is stored in the stopped frame's own variable. When the program
  // runs on, (+ twice 1) therefore gives 42 instead of 41.
  EXPECT_EQ(client->evaluate("(setq twice (inner n))"), "\n41");
  EXPECT_EQ(client->frames().size(), 2);
  runOn();
  // All console output since the start is compared, so "secret é" and the other results must have
  // gone to the client alone.
  EXPECT_EQ(program->awaitOutput("done42"), "done42\n");
}

TEST_F(Debugger, LoadsFiles) {
  writeFile("good.lsp", "(princ \"hello\")\n(defun later ()\n 1)");
  writeFile("bad.lsp", "(no-such-function)");
  EXPECT_THAT(loadFile("good.lsp"), StartsWith("\ngood.lsp loaded successfully.\nhello"));
  program->awaitOutput("hello");
  EXPECT_EQ(loadFile("bad.lsp"), "\nError loading bad.lsp");
  EXPECT_EQ(loadFile("nöne.lsp"), "\nUnable to locate nöne.lsp");

  writeFile("new.lsp", "(defun fresh ()\n 1)");
  QFile::link("new.lsp", "link.lsp");
  breakAt(9, "(show 1)");
  EXPECT_EQ(loadFile("good.lsp"), "\nUnable to load good.lsp debugger is busy.");
  // The file is not loaded yet and cannot be while the program is stopped, so no breakpoint is
  // set. After running on, the same request gives 1 and even defines fresh, which no test line
  // loads. The path of the link must lead to the file behind it.
  EXPECT_EQ(client->setBreakpoints(folder() + "/link.lsp", {2}), 0);
  runOn();
  EXPECT_EQ(client->setBreakpoints(folder() + "/link.lsp", {2}), 1);
  program->type("(fresh)");
  EXPECT_EQ(client->stop(), "breakpoint FRESH:2:2");
  runOn();
}

TEST_F(Debugger, RunsOnWhenTheClientDisconnectsOrVanishes) {
  breakAt(2, "(outer 1)");
  client->request("disconnect");
  program->awaitOutput("done3");
  // After a disconnect, breakpoints are no longer accepted, and the "done" of the released call is
  // not reported to this client.
  EXPECT_EQ(client->setBreakpoints(source, {2}), 0);
  EXPECT_EQ(client->pending("output"), 0);

  client.emplace(program->port);
  client->attach();
  breakAt(2, "(outer 2)");
  // This closes the connection without a disconnect request, and the stopped call must still be
  // released: 2 * 2 + 1 is 5.
  client.reset();
  program->awaitOutput("done5");
}

TEST_F(Debugger, LetsASecondClientTakeOver) {
  breakAt(2, "(outer 1)");
  DebugClient second(program->port);
  EXPECT_TRUE(client->isDropped());
  // The stop outlives the change of clients: the second one finds both frames of the call that the
  // first one stopped.
  EXPECT_EQ(second.frames().size(), 2);
  // A launch without debugging releases the stopped call and turns breakpoints off until a launch
  // asks for them again.
  second.request("launch", {{"noDebug", true}});
  program->awaitOutput("done3");
  EXPECT_EQ(second.setBreakpoints(source, {2}), 0);
  second.request("launch", {{"noDebug", false}});
  EXPECT_EQ(second.setBreakpoints(source, {2}), 1);
}

TEST_F(Debugger, SurvivesHostileClients) {
  const auto framed = DebugClient::framed;
  // Each of these breaks the transport itself: text that is no JSON object, half a surrogate pair,
  // a byte that UTF-8 never uses, deep nesting, a length that is negative or beyond 32 bits, a
  // header without an end, and an HTTP request in front of a well-formed message. Each must cost
  // the sender its connection.
  for (const QByteArray& bytes : {
           framed("{not json"),
           framed("[1]"),
           framed(R"({"seq":"\ud800"})"),
           framed("{\"seq\":\"\xff\"}"),
           framed("{\"a\":" + QByteArray(1001, '[') + QByteArray(1001, ']') + '}'),
           QByteArray("Content-Length: 99999999999\r\n\r\n"),
           QByteArray("Content-Length: -1\r\n\r\n"),
           QByteArray(5000, 'x'),
           "POST / HTTP/1.1\r\n" + framed("{}"),
       }) {
    DebugClient hostile(program->port);
    hostile.sendBytes(bytes);
    EXPECT_TRUE(hostile.isDropped()) << bytes.left(40).toStdString();
  }

  client.emplace(program->port);
  // These are properly framed JSON objects that merely make no sense. They must not end the
  // connection, so the attach and the evaluation that follow use the same one.
  for (const char* senseless : {
           R"({})",
           R"({"seq":"\ud800","seq":900,"type":5})",
           R"({"seq":900,"type":"response","request_seq":9,"success":true})",
           R"({"seq":900,"type":"event","event":"x"})",
           R"({"seq":900,"type":"request","command":"unheard-of"})",
           R"({"seq":900,"type":"request","command":"loadFile","arguments":[]})",
           R"({"seq":900,"type":"request","command":"scopes","arguments":5})",
           R"({"seq":900,"type":"request","command":"scopes","arguments":{"frameId":1e300}})",
           R"({"seq":900,"type":"request","command":"setBreakpoints","arguments":{"source":[]}})",
           R"({"seq":900,"type":"request","arguments":{}})",
       }) {
    client->sendBytes(framed(senseless));
  }
  client->attach();
  EXPECT_EQ(client->evaluate("(+ 1 2)"), "\n3");
}

TEST_F(Debugger, AnswersEveryRequestOnceAndGoesOn) {
  // Nothing is stopped here, so no frame has this id.
  const QJsonObject frameless = {{"frameId", 1}};
  const std::vector<std::pair<QString, QJsonValue>> refused = {
      {"frobnicate", QJsonObject()},
      {"stackTrace", QJsonObject{{"threadId", "abc"}}},
      {"stackTrace", QJsonObject{{"threadId", 7}}},
      {"scopes", frameless},
      {"variables", QJsonObject()},
      {"evaluate", QJsonObject{{"expression", 5}}},
      {"setBreakpoints", QJsonObject{{"source", "file.lsp"}}},
      {"evaluate", QJsonObject{{"expression", "(+ 1"}, {"context", "repl"}}},
      // Parts of the wrong type, where the protocol lets them be left out.
      {"setBreakpoints", QJsonObject{{"source", QJsonObject{{"path", "file.lsp"}}},
                                     {"breakpoints", QJsonArray{QJsonObject{{"line", "3"}}}}}},
      {"setBreakpoints", QJsonObject{{"source", QJsonObject{{"path", 5}}}}},
      {"evaluate", QJsonObject{{"expression", "(+ 1 2)"}, {"context", 7}}},
      {"launch", QJsonObject{{"noDebug", "yes"}}},
      // No frame gives a reference to ask for.
      {"source", QJsonObject{{"sourceReference", 1}}},
  };
  for (const auto& [command, arguments] : refused) {
    // Each refusal must name its command and carry the same message twice, at the top and in
    // body.error, along with a numeric id.
    const QJsonObject response = client->exchange(command, arguments);
    EXPECT_EQ(response["command"], command);
    EXPECT_FALSE(response["success"].toBool()) << command.toStdString();
    EXPECT_FALSE(response["message"].toString().isEmpty());
    const QJsonObject error = response["body"]["error"].toObject();
    EXPECT_TRUE(error["id"].isDouble());
    EXPECT_EQ(error["format"], response["message"]);
  }
  EXPECT_EQ(client->evaluate("(+ 1 2)"), "\n3");
  // An answer sent twice would still be waiting here.
  EXPECT_EQ(client->pendingResponses(), 0);
}

TEST_F(Debugger, ReadsAnEvaluationFromItsOwnTextAlone) {
  // Gives the message of a refusal, or an empty text when the request succeeded.
  const auto refusal = [&](const QString& text, const QString& context) {
    const QJsonObject response =
        client->exchange("evaluate", QJsonObject{{"expression", text}, {"context", context}});
    return response["success"].toBool() ? "" : response["message"].toString().toStdString();
  };
  // In the last three the first expression is complete and could run. The whole text has to be
  // read before any of it is evaluated, and the variable ran would betray an early start.
  const std::vector<std::pair<QString, std::string>> unreadable = {
      {"(+ 1", "Error: Incomplete LISP expression."},
      {"(setq ran T) (+ 2", "Error: Incomplete LISP expression."},
      {"(setq ran T) (1 . )", "Error: No dotted pair."},
      {"(setq ran T))", "Opening parenthesis missing."},
  };
  for (const auto& [text, message] : unreadable) EXPECT_EQ(refusal(text, "repl"), message);
  // While idle a watch is answered with success before its text matters; at a stop, further down,
  // the same text is refused.
  EXPECT_EQ(refusal("(+ 1", "watch"), "");

  breakAt(3, "(outer 20)");
  for (const auto& [text, message] : unreadable) {
    EXPECT_EQ(refusal(text, "repl"), message);
    EXPECT_EQ(refusal(text, "watch"), message);
  }
  EXPECT_EQ(client->evaluate("twice", "watch"), "40");
  // Unset after all the refusals, so none of the leading (setq ran T) was carried out.
  EXPECT_EQ(client->evaluate("ran"), "\nnil");
  runOn();
  EXPECT_EQ(program->awaitOutput("done41"), "done41\n");
}

TEST_F(Debugger, PausesWhatRanBeforeTheClientCame) {
  writeFile("loop.lsp", "(defun looping ()\n  (while (not halt)\n    (setq i (1+ i))))");
  // The program is well under way by the time that a new client comes.
  const auto attachWhileRunning = [&](const char* setup, const char* loop) {
    // The loop has to start with no client attached, and the half second lets it get going before
    // the new one connects.
    client->request("disconnect");
    program->type(setup);
    program->type(loop);
    QThread::msleep(500);
    client.emplace(program->port);
    client->attach();
  };
  attachWhileRunning("(setq i 0)", "(while (not halt) (setq i (1+ i)))");
  // No function is running, so the frame is named after the expression at work, and it has no
  // source.
  EXPECT_THAT(client->step("pause"), StartsWith("pause ("));
  const QJsonObject top = client->frames().at(0).toObject();
  EXPECT_FALSE(top.contains("source"));
  EXPECT_NE(client->evaluate("i", "watch"), "0");
  client->evaluate("(setq halt T)");
  runOn();
  program->type("(princ \"over\")");
  program->awaitOutput("over");

  attachWhileRunning("(setq halt nil)", "(load \"loop.lsp\") (looping)");
  // Looping was loaded without a client, so its frames too are named after expressions, but they
  // know their file. Which of the three is met depends on the moment of the pause.
  EXPECT_THAT(client->step("pause"),
              AnyOf(StartsWith("pause (NOT HALT):2:"), StartsWith("pause (SETQ I (1+ I)):3:"),
                    StartsWith("pause (1+ I):3:")));
  EXPECT_THAT(client->frames().at(0)["source"]["path"].toString().toStdString(),
              EndsWith("/loop.lsp"));
  client->evaluate("(setq halt T)");
  runOn();
  // The loop has to be over before the next pause, or that pause could find it still going.
  program->type("(princ \"looped\")");
  program->awaitOutput("looped\"looped\"");

  // Typed at the prompt, it has no file to show.
  program->type("(defun typed () (while (not halt) (setq j 1)))");
  program->type("(setq halt nil)");
  program->type("(typed)");
  // This function was defined while a client was attached, so its frame bears its name.
  EXPECT_EQ(client->step("pause"), "pause TYPED:0:0");
  EXPECT_FALSE(client->frames().at(0).toObject().contains("source"));
  client->evaluate("(setq halt T)");
  runOn();
}

TEST_F(Debugger, GoesOnWhileTheClientStopsReading) {
  // Far more than the system holds for a client that does not read.
  const QByteArray flood = "(repeat 20000 (princ \"" + QByteArray(500, 'x') + "\"))";
  // A small receive buffer of 256 KB makes the connection fill up early, compared with the 10
  // million characters of the flood. The program must reach "end" all the same and not wait for
  // the client.
  client->receiveAtMost(256 << 10);
  program->type(flood);
  program->type("(princ \"end\")");
  program->awaitOutput("end\"end\"");

  // Once it reads again, it hears once what it missed.
  std::string notice;
  // Output from before the gap still arrives first, so the events are read until one speaks of the
  // loss.
  while (notice.empty()) {
    const std::string text = client->event("output")["output"].toString().toStdString();
    if (text.find("lost") != text.npos) notice = text;
  }
  EXPECT_THAT(notice, HasSubstr("characters of output were lost"));
  program->type("(princ \"later\")");
  while (client->event("output")["output"] != "later") continue;
  EXPECT_EQ(client->evaluate("(+ 1 2)"), "\n3");

  program->type(flood);
  program->type("(princ \"again\")");
  program->awaitOutput("again\"again\"");
  // The old client still has unread output when this one connects; that backlog must neither delay
  // the newcomer nor reach it.
  DebugClient next(program->port);
  next.attach();
  EXPECT_EQ(next.evaluate("(+ 1 2)"), "\n3");
}

TEST_F(Debugger, OutlivesAClientThatLeavesWhileItIsWrittenTo) {
  // The 42 is printed only when the whole loop is done, so waiting for it proves that the lost
  // connection did not end the program.
  program->type("(progn (repeat 20000 (princ \"x\")) (+ 20 22))");
  client->event("output");
  client.reset();
  program->awaitOutput("42");
}

TEST_F(Debugger, ServesTheNextClientAndQuitsWhileARequestWaits) {
  const QJsonObject waiting = {{"expression", "(princ \"too late\")"}, {"context", "repl"}};
  program->type("(progn (princ \"asking\") (read-line))");
  program->awaitOutput("asking");
  // The program is busy in read-line, so this request can only be queued, and post does not wait
  // for its answer.
  client->post("evaluate", waiting);
  // A new client gets its answer even while the program waits for a line. It also displaces the
  // first one, whose queued request must be dropped and not run later.
  DebugClient(program->port).request("initialize", {{"adapterID", "leaves early"}});

  client.emplace(program->port);
  client->attach();
  program->type("an answer");
  EXPECT_EQ(client->evaluate("(+ 1 2)"), "\n3");
  program->type("(progn (princ \"again\") (read-line))");
  EXPECT_THAT(program->awaitOutput("again"), Not(HasSubstr("too late")));
  client->post("evaluate", waiting);
  // Once the server has it, the log holds both requests. A request that never comes fails the
  // test, after as long as a read of the console waits.
  QElapsedTimer waited;
  waited.start();
  while (QByteArray::fromStdString(readFile("out.log")).count("too late") < 2) {
    ASSERT_LT(waited.elapsed(), 60'000) << "the server never logged the second request";
    QThread::msleep(5);
  }
  // Quits with the second request still queued. The destructor expects exit status 0, so a
  // deadlock or crash at this point fails the test.
  program.reset();
}

using DebugRegistration = Sandbox;

TEST_F(DebugRegistration, ListsEachRunningHost) {
  // Neither old entry belongs to a running process: one pid is far beyond what Linux hands out,
  // the other is no number. Both must be cleared away, while the foreign key "Other" has to
  // survive to the last line.
  writeFile(kServers, R"({"Other": "ü", "Debuggers": [{"pid": "2147483646"}, {"pid": "none"}]})");
  writeFile("relative.lsp", "(princ \"found\")");
  {
    Debuggee first("relative.lsp");
    first.awaitOutput("found");
    ASSERT_EQ(servers().size(), 1);
    const QJsonObject entry = servers().at(0).toObject();
    EXPECT_EQ(entry["pid"], first.id());
    EXPECT_EQ(entry["port"], QString::number(first.port));
    EXPECT_EQ(entry["path"], QFileInfo(CONSOLE_PROGRAM).canonicalFilePath());
    EXPECT_EQ(entry["name"], "vylisp");
    EXPECT_EQ(entry["product"], "VyLISP");
    EXPECT_TRUE(QDateTime::fromString(entry["timestamp"].toString(), "ddMMyyyyhhmmss").isValid());

    const Debuggee second;
    DebugClient client(first.port);
    {
      // While another host changes the file, this one waits its turn.
      QLockFile other(kServers + ".lock");
      ASSERT_TRUE(other.lock());
      // The request is only posted, because its effect on the file has to wait for the lock held
      // here.
      client.post("attach");
      QThread::msleep(200);
      EXPECT_EQ(servers().at(0)["connected"], "0");
    }
    // The answer comes after the attach has been dealt with, so the entry can be checked without a
    // pause.
    client.request("threads");
    EXPECT_EQ(servers().at(0)["connected"], "1");
    EXPECT_EQ(servers().at(1)["connected"], "0");
    client.request("disconnect");
    EXPECT_EQ(servers().at(0)["connected"], "0");
  }
  EXPECT_EQ(registrationFile(), (QJsonObject{{"Other", "ü"}, {"Debuggers", QJsonArray()}}));
}

// The editor reads the file whenever it likes, and takes no lock for it.
TEST_F(DebugRegistration, IsNeverSeenHalfWritten) {
  writeFile(kServers, R"({"Debuggers": []})");
  const Debuggee program;
  DebugClient client(program.port);
  client.attach();
  std::atomic<bool> done = false;
  std::atomic<int> reads = 0, damaged = 0;
  std::thread editor([&] {
    // Exactly one host is registered, so any other count means that the reader met the file in an
    // unfinished state.
    for (; !done; ++reads) damaged += servers().size() != 1;
  });
  // Each round changes the "connected" value twice, which gives the reader 200 rewrites to run
  // into.
  for (int i = 0; i < 100; ++i) {
    client.request("disconnect");
    client.request("attach");
  }
  done = true;
  editor.join();
  // Without this the test could pass with a reader that never got to run.
  EXPECT_GT(reads, 0);
  EXPECT_EQ(damaged, 0);
}

TEST_F(DebugRegistration, LeavesADamagedFileAloneAndKeepsItsLogPrivate) {
  const QString log = kExtensions + "out.log";
  writeFile(kServers, "{damaged");
  writeFile("precious", "kept");
  // The link sits where the log will be created. Its target is absolute, since a relative one
  // would be resolved from the folder of the log, and that folder exists only because kServers was
  // written first.
  QFile::link(folder() + "/precious", log);
  Debuggee program;
  DebugClient(program.port).attach();

  EXPECT_THAT(program.awaitOutput("Parse error at "), HasSubstr("Parse error at "));
  EXPECT_EQ(readFile(kServers), "{damaged");
  // The log must replace the link and not write through it.
  EXPECT_EQ(readFile("precious"), "kept");
  EXPECT_THAT(readFile(log), StartsWith("\n->Content-Length"));
  EXPECT_THAT(readFile(log), HasSubstr("\n<-"));
  EXPECT_FALSE(QFile::permissions(log) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(DebugRegistration, StopsItsLogAtItsLimit) {
  const QString log = kExtensions + "out.log";
  writeFile(kServers, R"({"Debuggers": []})");
  const Debuggee program;
  DebugClient client(program.port);
  client.attach();
  const QString longName(4'000'000, 'a');
  // Five names of 4 million characters make 20 million, more than the 16,777,216 bytes allowed.
  // The evaluations must keep working after the log has stopped.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(client.evaluate(longName), "\nnil");
  const std::string written = readFile(log);
  // The closing notice counts towards the limit too.
  EXPECT_LE(written.size(), 16u << 20);
  EXPECT_THAT(written.substr(written.size() - 100),
              EndsWith("-- The log stops here, at 16 MB. --\n"));
}

// An editor that reads the file as the host quits finds a host that still listens on that port.
TEST_F(DebugRegistration, LeavesTheFileBeforeItStopsListening) {
  writeFile(kServers, R"({"Debuggers": []})");
  {
    Debuggee program;
    // Another host changes the file, so this one waits to take its entry out.
    QLockFile other(kServers + ".lock");
    ASSERT_TRUE(other.lock());
    program.quit();
    QThread::msleep(500);
    // The entry is still listed because of the lock, so the port must still accept a connection.
    // At the end of the block the lock is released first, and then the destructor waits for the
    // program to finish.
    ASSERT_EQ(servers().size(), 1);
    QTcpSocket editor;
    editor.connectToHost(QHostAddress::LocalHost, quint16(program.port));
    EXPECT_TRUE(editor.waitForConnected(5000)) << editor.errorString().toStdString();
  }
  EXPECT_EQ(servers().size(), 0);
}

// Runs the debugger inside the test process and plays the main window itself, which lets a test
// change the title and count how often the window is raised.
class DebuggedHost : public EngineTest, public CVyMainFrame {
 public:
  DebuggedHost() { host->mainFrame = this; }

  // Opening a document is what starts the server, so the settings must be in place before it.
  // Returns 0 when no server runs, which is the case unless both flags are set.
  int startServer(bool interactive = true, bool enabled = true) {
    host->settings().interactive = interactive;
    host->settings().debuggerEnabled = enabled;
    host->newDocument();
    return GetDebugServerPort();
  }

  CVyString GetTitle() override { return title; }
  void MaximizeAndRaise() override { ++raised; }

  CVyString title = u"First";
  int raised = 0;
};

TEST_F(DebuggedHost, ServesOnlyWhenAskedAndKeepsItsTitleCurrent) {
  writeFile(kServers, "{}");
  EXPECT_EQ(startServer(false, true), 0);
  EXPECT_EQ(startServer(true, false), 0);
  const int port = startServer();
  EXPECT_EQ(servers().at(0)["title"], "First");

  title = u"Größe ж";
  // Neither a LINE command nor a finished save renews the title; only the end of SAVEAS does.
  odedEditor()->notify(&OdEditorReactor::commandEnded, u"LINE");
  odedEditor()->notify(&OdEditorReactor::saveComplete, document().GetDatabase(), u"x.dxf");
  EXPECT_EQ(servers().at(0)["title"], "First");
  odedEditor()->notify(&OdEditorReactor::commandEnded, u"SAVEAS");
  EXPECT_EQ(servers().at(0)["title"], "Größe ж");

  title = u"Next";
  // A second document keeps the server and its single entry, and just puts its own title there.
  EXPECT_EQ(startServer(), port);
  EXPECT_EQ(servers().size(), 1);
  EXPECT_EQ(servers().at(0)["title"], "Next");
}

// A port that another program holds: the host runs on without a server, and says so once.
TEST_F(DebuggedHost, RegistersNothingWhenItCannotListen) {
  const std::string file = R"({"Debuggers": [], "Other": 1})";
  writeFile(kServers, file);
  QTcpServer otherProgram;
  ASSERT_TRUE(otherProgram.listen(QHostAddress::LocalHost));
  constexpr char kModule[] = "vylisp-debug-server.so";
  // The function is looked up by name, which carries no type, so the cast has to state its
  // signature. The port passed in is already taken by the listener above.
  reinterpret_cast<void (*)(int)>(ownModuleFunction(kModule, "vylispStartDebugServer"))(
      otherProgram.serverPort());

  EXPECT_EQ(reinterpret_cast<int (*)()>(ownModuleFunction(kModule, "vylispDebugServerPort"))(), 0);
  EXPECT_EQ(readFile(kServers), file);
  // The message is printed by a queued task, so it is not there before the tasks have run.
  host->runTasks();
  EXPECT_EQ(terminal.output, "Failed to open socket\n");
  EXPECT_FALSE(otherProgram.hasPendingConnections());
  host->newDocument();  // whose activation would renew the title of an entry
  EXPECT_EQ(readFile(kServers), file);
}

TEST_F(DebuggedHost, RaisesItsWindowWhenADebuggedFunctionAsksForInput) {
  DebugClient client(startServer());
  // Each getint takes the next answer. The first call has no client and the second runs outside
  // any function, so neither raises the window; the third meets both conditions and gets the 3.
  terminal.input = {"1", "2", "3"};
  eval("(defun ask () (list (getint)))");
  eval("(ask)");
  client.attach();
  eval("(getint)");
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(eval("(ask)"), "(3)");
  EXPECT_EQ(raised, 1);
}

TEST_F(DebuggedHost, KeepsNoFileOpen) {
  DebugClient client(startServer());
  client.attach();
  eval("(setq f (open \"notes.txt\" \"w\"))");
  eval("(princ \"stored\" f)");
  // This drops the last reference of the program to the file, which closes it. A debugger that
  // still held the value would keep it open, and the text might not be in the file yet.
  eval("(setq f nil)");
  EXPECT_EQ(readFile("notes.txt"), "stored");
}

TEST_F(DebuggedHost, HoldsNoCellsOfADocumentThatClosesDuringACall) {
  // Taken before startServer opens a second document, so this is the one that is closed while a
  // call runs in the other.
  ConsoleDocument& other = document();
  DebugClient client(startServer());
  client.attach();
  auto& closing = static_cast<CVyLISPImpl&>(other.engine());

  struct Closer : OdEditorReactor {
    std::function<void()> close;
    void sysVarChanged(Database, Text) override { close(); }
  } closer;
  closer.close = [&] {
    // Leaves the debugger with fresh values from the document about to close. Once its symbols are
    // cleared, any cell still counted would be one that the debugger holds.
    other.EvaluateLisp(u"(length '(1 2 3))");
    closing.LISV_clear_Symbols();
    EXPECT_EQ(closing.valueCellCount(), 0);
    host->close(other);
  };
  odedEditor()->addReactor(&closer);
  eval("(defun change () (setvar \"osmode\" 1)) (change)");
  // The reactor is a local, so it has to be unregistered before it goes out of scope.
  odedEditor()->removeReactor(&closer);
  EXPECT_EQ(host->GetDocumentCount(), 1);
}

TEST_F(DebuggedHost, ConsoleHooksNest) {
  CVyString seen;
  // Makes a hook that records its mark and the text. Returning true swallows the output, so eval
  // gives an empty text; returning false lets it through.
  const auto sink = [&](char16_t mark, bool consume) {
    return [=, &seen](const CVyString& text) {
      seen += mark + text;
      return consume;
    };
  };
  {
    const CVyDebugOutput outer(sink(u'o', false), true);
    {
      const CVyDebugOutput inner(sink(u'i', true), true);
      EXPECT_EQ(eval("(+ 1)"), "");
    }
    EXPECT_EQ(eval("(+ 2)"), "2");
  }
  EXPECT_EQ(eval("(+ 3)"), "3");
  CVyLISPImpl::SetDebugConsoleOutput(sink(u'h', true));
  EXPECT_EQ(eval("(+ 4)"), "");
  CVyLISPImpl::SetDebugConsoleOutput(nullptr);
  // The inner hook consumed the 1, so the outer one never saw it and took over again for the 2.
  // The 3 passed with no hook in place, and the 4 went to the one set by hand.
  EXPECT_EQ(seen.utf8_str(), "i1o2h4");
}

}  // namespace
