// Loading and unloading VLX containers, and the builtins that ask about them.

#include "compiled/vlx_sessions.h"

#include <QScopeGuard>

#include "builtins/builtin.h"
#include "compiled/fas_loader.h"
#include "compiled/vlx_container.h"

namespace {

CVyString keyOf(WideView name) {
  constexpr WideView kSuffix = u".VLX";
  CVyString key = upperCased(name);
  if (key.ends_with(kSuffix)) key.resize(key.size() - kSuffix.size());
  return key;
}

/// Whether a member's name could reach out of its folder, on this system or on another.
bool escapesFolder(const VlxRecord& member) {
  const auto isSpecial = [](QChar c) { return c == '/' || c == '\\' || c == ':' || c.isNull(); };
  return member.name == ".." || std::ranges::any_of(member.name, isSpecial);
}

bool writeFile(const QString& path, std::string_view bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(bytes.data(), std::ssize(bytes)) == std::ssize(bytes) && file.flush();
}

}  // namespace

CVyVlxSessionManager::~CVyVlxSessionManager() {
  for (const auto& [key, session] : sessions_) close(session);
}

LispStatus CVyVlxSessionManager::LoadVlx(const CVyString& path) {
  if (!engine_.isLoadAllowed(path)) return LispStatus::LoadFailed;
  const CVyString key = upperCased(QFileInfo(path.qt()).completeBaseName());
  if (sessions_.contains(key) || loading_.contains(key)) return LispStatus::Ok;

  CVyVlxContainer container;
  if (!container.LoadFile(path.qt()) || container.records.empty() ||
      std::ranges::any_of(container.records, escapesFolder)) {
    return LispStatus::LoadFailed;
  }
  if (!root_ || !root_->isValid()) root_.emplace(QDir::temp().filePath("vylisp-XXXXXX"));
  if (!root_->isValid()) return LispStatus::OpenFailed;
  VlxSession session{.folder = root_->filePath("vylisp_vlx_" + key.qt())};
  QDir().mkdir(session.folder);

  std::set<CVyString> known;
  for (const auto& [identity, name] : engine_.functionNames()) known.insert(upperCased(name));
  loading_.insert(key);
  const auto loaded = qScopeGuard([&] { loading_.erase(key); });
  const LispStatus status = loadMembers(container.records, session);
  for (const auto& [identity, name] : engine_.functionNames()) {
    if (known.insert(upperCased(name)).second) session.functions.push_back(name);
  }
  sessions_.emplace(key, std::move(session));
  return status;
}

LispStatus CVyVlxSessionManager::loadMembers(const std::vector<VlxRecord>& members,
                                             VlxSession& session) {
  LispStatus status = LispStatus::Ok;
  for (const VlxRecord& member : members) {
    if (member.type == VlxType::Project) continue;
    const VlxType type = IsFasData(member.data) ? VlxType::Compiled : member.type;
    const QString file = member.name + '.' + CVyVlxContainer::TypeExtension(type);
    const QString path = QDir::toNativeSeparators(session.folder + '/' + file);

    if (type == VlxType::Dialog || type == VlxType::Text) {
      if (!writeFile(path, member.data)) continue;
      session.resources[lowerCased(member.name)] = session.resources[lowerCased(file)] = path;
    } else if (type == VlxType::Compiled || type == VlxType::Source) {
      if (!writeFile(path, member.data)) {
        status = LispStatus::OpenFailed;
        continue;
      }
      // A member that fails does not keep the others from loading, but the user can.
      const LispStatus outcome = runMember(path, type == VlxType::Compiled);
      if (outcome == LispStatus::UserBreak) return outcome;
      status = firstFailure(status, outcome);
    }
  }
  return status;
}

LispStatus CVyVlxSessionManager::runMember(const CVyString& path, bool compiled) {
  if (Chain value(engine_); compiled) return CVyFasLoader(engine_).LoadFile(path, value.out());
  const int code = engine_.LIEF_load_lisp(path.c_str());
  return code == GXA_OK ? LispStatus::Ok : LispStatus(code);
}

bool CVyVlxSessionManager::UnloadVlx(WideView name) {
  const auto unloaded = sessions_.extract(keyOf(name));
  if (unloaded) close(unloaded.mapped());
  return bool(unloaded);
}

// Only the functions of add-on modules go; compiled and source functions stay defined.
void CVyVlxSessionManager::close(const VlxSession& session) {
  for (const CVyString& name : session.functions) (void)engine_.LISV_UnregFunction(name);
  QDir(session.folder).removeRecursively();
}

bool CVyVlxSessionManager::IsLoaded(WideView name) const { return sessions_.contains(keyOf(name)); }

CVyVlxSessionManager::Names CVyVlxSessionManager::LoadedNames() const {
  const auto keys = std::views::keys(sessions_);
  return {keys.begin(), keys.end()};
}

CVyVlxSessionManager::Names CVyVlxSessionManager::ExportedFunctions(WideView name) const {
  const auto found = sessions_.find(keyOf(name));
  return found == sessions_.end() ? Names() : found->second.functions;
}

CVyString CVyVlxSessionManager::FindResource(WideView name) const {
  const CVyString wanted = lowerCased(name);
  for (const auto& [key, session] : sessions_) {
    if (session.resources.contains(wanted)) return session.resources.at(wanted);
  }
  return {};
}

// Each of the builtins answers nil for an empty name.

LispStatus CLispImpl::f_vl_vlx_loaded_p(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const WideView name = text(args);
  return answer(result, *engine, !name.empty() && engine->vlxSessionManager().IsLoaded(name));
}

LispStatus CLispImpl::f_vl_unload_vlx(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const WideView name = text(args);
  return answer(result, *engine, !name.empty() && engine->vlxSessionManager().UnloadVlx(name));
}

LispStatus CLispImpl::f_vl_list_loaded_vlx(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (text(args).empty()) return answerNil(result, *engine);
  return answerList(result, *engine, engine->vlxSessionManager().LoadedNames());
}

LispStatus CLispImpl::f_vl_list_exported_functions(tagnode** result, tagnode* args,
                                                   CVyLISPImpl* engine) {
  if (text(args).empty()) return answerNil(result, *engine);
  return answerList(result, *engine, engine->vlxSessionManager().ExportedFunctions(text(args)));
}

LispStatus CLispImpl::f_vl_get_resource(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const CVyString path = engine->vlxSessionManager().FindResource(text(args));
  if (text(args).empty() || path.empty()) return answerNil(result, *engine);
  return answer(result, *engine, path);
}
