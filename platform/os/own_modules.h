// Parts of the product that bring large libraries with them. Each is a module of its own, installed
// beside the product's libraries and loaded when a process first needs it, so that the many that
// never do are spared mapping those libraries.
#pragma once

/// The address of a function of such a module, loaded for good. Null, with a warning, when the
/// module or its function cannot be found.
void* ownModuleFunction(const char* module, const char* function);
