#pragma once

#include <QTemporaryDir>
#include <set>

#include "engine/engine.h"

struct VlxRecord;

/// The VLX containers that an engine has loaded. A container goes by the base name of its file, in
/// any case and with or without ".vlx". Its members lie in a folder until it is unloaded.
class CVyVlxSessionManager {
 public:
  using Names = std::vector<CVyString>;

  explicit CVyVlxSessionManager(CVyLISPImpl& engine) : engine_(engine) {}
  ~CVyVlxSessionManager();

  /// Does nothing for a container that is loaded. One whose members fail counts as loaded too.
  LispStatus LoadVlx(const CVyString& path);
  /// False when no container of that name is loaded.
  bool UnloadVlx(WideView name);

  bool IsLoaded(WideView name) const;
  Names LoadedNames() const;
  /// The functions that the container defined while it was being loaded.
  Names ExportedFunctions(WideView name) const;
  /// The file of a dialog or text member, named with or without its extension; else an empty text.
  CVyString FindResource(WideView name) const;

 private:
  struct VlxSession {
    QString folder;
    Names functions;
    std::map<CVyString, CVyString> resources;
  };

  LispStatus loadMembers(const std::vector<VlxRecord>& members, VlxSession& session);
  LispStatus runMember(const CVyString& path, bool compiled);
  void close(const VlxSession& session);

  CVyLISPImpl& engine_;
  std::map<CVyString, VlxSession> sessions_;
  std::set<CVyString> loading_;
  /// Holds the containers' folders, so that no other user or engine can reach them.
  std::optional<QTemporaryDir> root_;
};
