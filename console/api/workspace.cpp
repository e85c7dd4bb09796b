#include "console/api/workspace.h"

#include <ranges>

#include "console/api/api.h"
#include "console/host.h"

namespace {

HostCode giveTexts(CVyBufferAPI& host, gxa_resbufW** out, std::ranges::range auto&& texts) {
  HostChain chain(host);
  for (const CVyString& text : texts) {
    if (!chain.appendText(text)) return HostCode::NoMemory;
  }
  *out = chain.take();
  return HostCode::Ok;
}

}  // namespace

HostCode ConsoleWorkspace::unsupported() { return document_.fail(HostError::Unsupported); }

// The console's settings are its one profile.
HostCode ConsoleWorkspace::GetProfilesList(CVyString& current, gxa_resbufW** names) {
  current = u"Default";
  return giveTexts(document_.api(), names, std::array{current});
}

HostCode ConsoleWorkspace::GetOrvNames(gxa_resbufW** pairs) {
  ConsoleHost& host = document_.host();
  HostChain chain(document_.api());
  for (int i = 0; i < host.GetDocumentCount(); ++i) {
    const auto name = std::get<CVyString>(host.GetDocument(i)->GetSysVar(u"DWGNAME")->value());
    gxa_resbufW* number = chain.append(GXA_SHORT);
    if (!number || !chain.appendText(name)) return HostCode::NoMemory;
    number->value.int16 = std::int16_t(i);
  }
  *pairs = chain.take();
  return HostCode::Ok;
}

ConsoleToolbars& ConsoleWorkspace::toolbars() { return document_.host().toolbars(); }

ConsoleToolbars::Member* ConsoleWorkspace::member(WideView name) {
  for (ConsoleToolbars::Member& member : toolbars().matrix) {
    if (equalsIgnoringCase(member.name, name)) return &member;
  }
  return nullptr;
}

HostCode ConsoleWorkspace::ToolbarGetState(const CVyString& name, int& state) {
  const auto found = toolbars().states.find(upperCased(name));
  if (found == toolbars().states.end()) return document_.fail(HostError::InvalidName);
  state = found->second;
  return HostCode::Ok;
}

HostCode ConsoleWorkspace::ToolbarSetState(const CVyString& name, int state) {
  toolbars().states[upperCased(name)] = state;
  return HostCode::Ok;
}

HostCode ConsoleWorkspace::ToolbarMatrixGetState(int& state) {
  state = toolbars().matrixState;
  return HostCode::Ok;
}

HostCode ConsoleWorkspace::ToolbarMatrixSetState(int state) {
  toolbars().matrixState = state;
  return HostCode::Ok;
}

HostCode ConsoleWorkspace::ToolbarMatrixGetNamesList(gxa_resbufW** names) {
  return giveTexts(document_.api(), names,
                   toolbars().matrix | std::views::transform(&ConsoleToolbars::Member::name));
}

HostCode ConsoleWorkspace::ToolbarMatrixToolbarAdd(const CVyString& name, int position) {
  auto& matrix = toolbars().matrix;
  if (member(name)) return document_.fail(HostError::InvalidName);
  if (position < -1 || position > std::ssize(matrix)) return document_.fail(HostError::OutOfRange);
  matrix.insert(position == -1 ? matrix.end() : matrix.begin() + position, {name});
  return HostCode::Ok;
}

HostCode ConsoleWorkspace::ToolbarMatrixToolbarRemove(const CVyString& name) {
  const auto isIt = [&](const auto& member) { return equalsIgnoringCase(member.name, name); };
  return std::erase_if(toolbars().matrix, isIt) ? HostCode::Ok
                                                : document_.fail(HostError::InvalidName);
}

HostCode ConsoleWorkspace::ToolbarMatrixToolbarGetState(const CVyString& name, int& state) {
  if (!member(name)) return document_.fail(HostError::InvalidName);
  state = member(name)->state;
  return HostCode::Ok;
}

HostCode ConsoleWorkspace::ToolbarMatrixToolbarSetState(const CVyString& name, int state) {
  if (!member(name)) return document_.fail(HostError::InvalidName);
  member(name)->state = state;
  return HostCode::Ok;
}
