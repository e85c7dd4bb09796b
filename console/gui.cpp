/*
 * Looks up the widgets' entry point at most once, after the display check passes, and keeps that
 * result, even null, for later calls.
 */
#include "console/gui.h"

#include "platform/os/own_modules.h"

Widgets* widgets() {
  const bool chosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
  const auto displays = {"DISPLAY", "WAYLAND_DISPLAY"};
  if (!chosen && std::ranges::all_of(displays, qEnvironmentVariableIsEmpty)) return nullptr;
  using Start = Widgets*(bool platformChosen);
  static auto* const start =
      reinterpret_cast<Start*>(ownModuleFunction("vylisp-widgets.so", "vylispWidgets"));
  return start ? start(chosen) : nullptr;
}
