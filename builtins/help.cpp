// Opening help files, and naming the help of a program's commands.

#include "host/help.h"

#include <QDir>

#include "builtins/builtin.h"

namespace {

using enum WinHelpCommand;

/// By the number that a program gives, from 1.
constexpr WinHelpCommand kHelpCommands[] = {
    Context,      Quit,      Contents, Contents, HelpOnHelp, SetContents, SetContents,
    ContextPopup, ForceFile, Key,      Command,  PartialKey, MultiKey,    SetWindowPosition};

// HelpVorb sets all three members. An empty topic means that none was given.
struct HelpRequest {
  CVyString file, topic;
  WinHelpCommand command;
};

/// The host's own help file stands in for a missing name, and gives the default folder and suffix.
std::optional<CVyString> findHelpFile(CVyLISPImpl& engine, QString name) {
  const CVyString ownPath = GetVySystemServices()->GetFilePaths()->GetHelpFile();
  if (name.isEmpty()) return ownPath;
  const QFileInfo own(ownPath.qt());
  // If the host's own file is host.chm, the name "guide" becomes "guide.chm"; a name with a suffix
  // stays as it is.
  if (QFileInfo(name).suffix().isEmpty() && !own.completeSuffix().isEmpty()) {
    name += '.' + own.completeSuffix();
  }
  const QFileInfo given(name);
  // An absolute path is taken or refused as it stands and never searched for elsewhere.
  if (given.isAbsolute()) return given.exists() ? std::optional<CVyString>(name) : std::nullopt;
  // Only the file name is looked for beside the host's own file, so a relative folder in front of
  // it is dropped here. The search after this uses the name with its folder.
  if (!ownPath.empty() && own.absoluteDir().exists(given.fileName())) {
    return own.absoluteDir().filePath(given.fileName());
  }
  if (CVyString found; api(engine).FindFile(name, found) == HostCode::Ok) return found;
  return std::nullopt;
}

/// Makes a request of a file, a topic and a command. Empty when the file is not found.
std::optional<HelpRequest> HelpVorb(CVyLISPImpl& engine, tagnode* args) {
  const auto [name, topic, command] = unpack<3>(args);
  const std::optional<CVyString> file = findHelpFile(engine, CVyString(textOrNull(name)).qt());
  if (!file) return std::nullopt;
  HelpRequest request{*file, textOrNull(topic), Contents};
  if (command) {
    // Text that is no number gives 0, as does "0" itself, and subtracting 1 wraps it to the
    // largest unsigned value. The bounds test rejects that along with numbers above 14, and
    // Contents stays. "10" gives index 9, which is Key.
    const unsigned index = toQString(text(command)).toUInt() - 1;
    if (index < std::size(kHelpCommands)) request.command = kHelpCommands[index];
  } else if (!request.topic.empty()) {
    request.command = PartialKey;
  }
  return request;
}

/// Whether a file is HTML help, rather than of the older format.
bool LILI_fnCheckHelpType(const CVyString& file) {
  // Every suffix but hlp counts as HTML help, and so does a name without one.
  return QFileInfo(file.qt()).suffix().compare("hlp", Qt::CaseInsensitive) != 0;
}

// Only sees commands that show has already reduced, so the default case covers Command,
// PartialKey, HelpOnHelp and ForceFile.
HtmlHelpCommand htmlCommand(WinHelpCommand command) {
  switch (command) {
    case Key: return HtmlHelpCommand::Context;
    case Quit: return HtmlHelpCommand::CloseAll;
    case Contents: return HtmlHelpCommand::DisplayTopic;
    default: return HtmlHelpCommand::DisplayContents;
  }
}

bool show(CVyHelpViewer& viewer, const HelpRequest& request) {
  WinHelpCommand command = request.command;
  const char16_t* topic = nullptr;
  // The topic is passed on for the three commands that search by text. Three more go through
  // without it, and the rest, such as Context or MultiKey, are turned into Contents.
  switch (command) {
    case Key:
    case Command:
    case PartialKey: topic = request.topic.c_str(); break;
    case Quit:
    case HelpOnHelp:
    case ForceFile: break;
    default: command = Contents;
  }
  return LILI_fnCheckHelpType(request.file)
             ? viewer.HtmlHelp(request.file, htmlCommand(command), topic)
             : viewer.WinHelp(request.file, command, topic);
}

}  // namespace

LispStatus CLispImpl::f_help(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const std::optional<HelpRequest> request = HelpVorb(*engine, args);
  CVyHelpViewer* viewer = GetVySystemServices()->GetHelpViewer();
  // A file that is not found, a missing viewer and a viewer that refuses all give nil. The order
  // matters, as the last test uses what the first two have checked.
  if (!request || !viewer || !show(*viewer, *request)) return answerNil(result, *engine);
  return answer(result, *engine, request->file);
}

LispStatus CLispImpl::f_setfunhelp(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // The prefix is required in either case of letter and then cut off: "c:foo" registers and
  // answers "foo".
  if (!equalsIgnoringCase(text(args).substr(0, 2), u"C:")) return LispStatus::InvalidParameter;
  const WideView name = text(args).substr(2);
  // The remaining arguments are read just as f_help reads its own, so the same defaults apply to
  // the file. The command is not used here.
  const std::optional<HelpRequest> request = HelpVorb(*engine, args->cdr);
  // The kernel reports success with 0.
  if (!request || engine->GetKernel()->SetFunctionHelp(name, request->file, request->topic) != 0) {
    return answerNil(result, *engine);
  }
  return answer(result, *engine, name);
}
