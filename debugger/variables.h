#pragma once

#include "debugger/debugger.h"

/// The value of a symbol in the active document, as the engine prints it. Nothing when there is no
/// such symbol. Main thread only.
std::optional<CVyDAPDebugger::Variable> GetVariableValue(const QString& name);

/// Null when no document is open.
CVyLISPImpl* activeEngine();
