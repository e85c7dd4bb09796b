// Compiled code, as the rest of the engine sees it.
#pragma once

#include "compiled/fas_vm.h"
#include "compiled/vlx_sessions.h"

/// Calls a FASFUNC cell, under the name of `symbol` if there is one. The values stay the caller's.
LispStatus callCompiled(const tagnode* symbol, const tagnode* function, tagnode* arguments,
                        tagnode** result);

/// Loads the FAS or VLX file that a name stands for, and gives what `load` answers for it. Empty
/// when there is no such file, so that the name may yet be that of a source.
std::optional<LispStatus> loadCompiled(CVyLISPImpl& engine, const CVyString& name,
                                       tagnode** result);
