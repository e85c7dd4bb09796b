#include "console/api/input.h"

#include "console/api/api.h"
#include "console/gui.h"
#include "console/host.h"
#include "console/unit_notation.h"

namespace {

enum DeviceEvent { Key = 2, Pick = 3 };

/// The bit of a request for a file that asks for one to write, which need not exist.
constexpr std::uint16_t kNewFile = 1;

/// The suffixes of a text such as "lsp;txt". A "*" admits all files and proposes no suffix.
QStringList suffixesOf(const CVyString& extension) {
  return extension.qt().remove('.').remove('*').split(';', Qt::SkipEmptyParts);
}

/// The full paths of names with ";" between them, if `several`; empty when one is no good.
QString completePaths(const QString& names, const QString& suffix, bool several, bool mustExist) {
  QStringList paths;
  for (const QString& name : several ? names.split(';') : QStringList(names)) {
    QFileInfo file(name);
    if (file.suffix().isEmpty() && !suffix.isEmpty()) file.setFile(name + '.' + suffix);
    if (mustExist ? !file.isFile() : file.isDir() || !file.dir().exists()) return {};
    paths << file.absoluteFilePath();
  }
  return paths.join(';');
}

}  // namespace

HostCode ConsoleInput::Read(const CVyString& prompt, CVyString& line) {
  document_.GetCommandContext()->beginInput(InputRequest::String);
  Terminal& terminal = document_.host().terminal();
  std::optional<CVyString> typed =
      terminal.ask(terminal.isInteractive() ? prompt.DecodeHTML() : u"");
  if (!typed) return HostCode::Cancelled;
  line = std::move(*typed);
  return HostCode::Ok;
}

HostCode ConsoleInput::GetInput(CVyString& keyword) {
  keyword = keyword_;
  return keyword.empty() ? HostCode::NoResult : HostCode::Ok;
}

HostCode ConsoleInput::InitGet(std::uint16_t flags, const char16_t* keywords) {
  options_ = flags;
  keywords_ = keywords;
  return HostCode::Ok;
}

HostCode ConsoleInput::ask(InputRequest kind, const char16_t* prompt, Answer& answer,
                           const Point* base) {
  Question question{kind, prompt, std::exchange(options_, 0), std::exchange(keywords_, {})};
  if (base) question.base = *base;
  std::optional<Answer> given = document_.commands().askUser(question);

  const bool measures = kind == InputRequest::Distance || kind == InputRequest::Angle ||
                        kind == InputRequest::Orientation;
  if (given && measures && holds_alternative<Point>(*given)) {
    given = document_.commands().askUser(
        {.kind = kind,
         .prompt = u"Second point: ",
         .options = std::uint16_t(question.options | InputOption::NoEmpty),
         .base = get<Point>(*given)});
  }
  if (!given) return HostCode::Cancelled;
  answer = std::move(*given);
  if (const auto* keyword = get_if<KeywordAnswer>(&answer)) return answerKeyword(keyword->name);
  return holds_alternative<EmptyAnswer>(answer) ? HostCode::NoResult : HostCode::Ok;
}

template <class T>
HostCode ConsoleInput::askFor(InputRequest kind, const char16_t* prompt, T& value,
                              const Point* base) {
  Answer answer;
  const HostCode code = ask(kind, prompt, answer, base);
  if (code == HostCode::Ok) value = get<T>(answer);
  return code;
}

HostCode ConsoleInput::GetPoint(const Point* base, const char16_t* prompt, Point& point) {
  return askFor(InputRequest::Point, prompt, point, base);
}

HostCode ConsoleInput::GetCorner(const Point& base, const char16_t* prompt, Point& point) {
  return askFor(InputRequest::Corner, prompt, point, &base);
}

HostCode ConsoleInput::GetDist(const Point* base, const char16_t* prompt, double& distance) {
  return askFor(InputRequest::Distance, prompt, distance, base);
}

HostCode ConsoleInput::GetAngle(const Point* base, const char16_t* prompt, double& angle) {
  const HostCode code = askFor(InputRequest::Angle, prompt, angle, base);
  if (code == HostCode::Ok) {
    angle = normalAngle(angle - document_.variables().value<double>(u"ANGBASE"));
  }
  return code;
}

HostCode ConsoleInput::GetOrient(const Point* base, const char16_t* prompt, double& angle) {
  return askFor(InputRequest::Orientation, prompt, angle, base);
}

HostCode ConsoleInput::GetInt(const char16_t* prompt, std::int32_t& value) {
  return askFor(InputRequest::Integer, prompt, value);
}

HostCode ConsoleInput::GetReal(const char16_t* prompt, double& value) {
  return askFor(InputRequest::Real, prompt, value);
}

HostCode ConsoleInput::GetString(bool allowBlanks, const char16_t* prompt, CVyString& text) {
  const HostCode code = askFor(InputRequest::String, prompt, text);
  if (!allowBlanks) text = text.qt().section(' ', 0, 0, QString::SectionSkipEmpty);
  return code;
}

HostCode ConsoleInput::GetKword(const char16_t* prompt, CVyString& keyword) {
  Answer answer;
  const HostCode code = ask(InputRequest::Keyword, prompt, answer);
  return code == HostCode::Keyword ? GetInput(keyword) : code;
}

HostCode ConsoleInput::GrRead(int, int& kind, gxa_resbufW** value, bool) {
  std::optional<Point> point;
  if (unreadKeys_.empty()) {
    CVyString line;
    if (const HostCode code = Read({}, line); code != HostCode::Ok) return code;
    point = parsePoint(line.qt(), document_.variables());
    if (!point) unreadKeys_ = line + u'\r';
  }
  *value = document_.api().NewRb(point ? GXA_POINT_3D : GXA_LONG);
  if (!*value) return HostCode::NoMemory;
  kind = point ? Pick : Key;
  if (point) {
    std::ranges::copy(*point, (*value)->value.point);
  } else {
    (*value)->value.int32 = unreadKeys_.front();
    unreadKeys_.erase(0, 1);
  }
  return HostCode::Ok;
}

bool ConsoleInput::showsDialogs() const {
  return document_.variables().value<int>(u"FILEDIA") && widgets();
}

HostCode ConsoleInput::askForPath(InputRequest kind, const CVyString& title,
                                  const CVyString& proposal,
                                  const std::function<QString(const QString&)>& accept,
                                  CVyString& path) {
  const CVyString prompt = title + (proposal.empty() ? u": " : u" <" + proposal + u">: ");
  while (const std::optional<Answer> answer = document_.commands().askUser({kind, prompt})) {
    const auto* typed = get_if<CVyString>(&*answer);
    if (!typed && proposal.empty()) break;
    path = accept((typed ? *typed : proposal).qt());
    if (!path.empty()) return HostCode::Ok;
    document_.host().terminal().writeLine(u"No such file or folder.");
  }
  return HostCode::Cancelled;
}

HostCode ConsoleInput::GetFileD(const CVyString& title, const CVyString& proposal,
                                const CVyString& extension, std::uint16_t flags, CVyString& path) {
  const bool several = flags & FileRequest::SeveralFiles, isNew = flags & kNewFile;
  const InputRequest kind = several ? InputRequest::FileNames : InputRequest::FileName;
  const QStringList suffixes = suffixesOf(extension);
  if (!showsDialogs()) {
    const auto complete = [&](const QString& names) {
      return completePaths(names, suffixes.value(0), several, !isNew);
    };
    return askForPath(kind, title, proposal, complete, path);
  }

  document_.GetCommandContext()->beginInput(kind);
  const auto chosen = widgets()->chooseFiles({title.qt(), proposal.qt(), suffixes, isNew, several});
  if (!chosen) return HostCode::Cancelled;
  path = chosen->join(';');
  return HostCode::Ok;
}

CVyString ConsoleInput::GetExistingDirectory(const CVyString& title, const CVyString& start) {
  if (showsDialogs()) return widgets()->chooseFolder(title.qt(), start.qt());
  const auto complete = [](const QString& name) {
    return QDir(name).exists() ? QDir(name).absolutePath() : QString();
  };
  CVyString path;
  askForPath(InputRequest::FileName, title, start, complete, path);
  return path;
}
