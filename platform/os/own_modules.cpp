/*
 * Finds a function in a module that lies in the same folder as the library holding this code.
 */
#include "platform/os/own_modules.h"

#include <dlfcn.h>

#include <QFile>
#include <QFileInfo>

void* ownModuleFunction(const char* module, const char* function) {
  Dl_info library{};
  if (!dladdr(reinterpret_cast<void*>(&ownModuleFunction), &library) || !library.dli_fname) {
    return nullptr;
  }
  const QString folder = QFileInfo(QFile::decodeName(library.dli_fname)).absolutePath();
  // With a full path, dlopen does not search the usual library folders.
  void* handle = dlopen(QFile::encodeName(folder + '/' + module), RTLD_NOW | RTLD_LOCAL);
  void* found = handle ? dlsym(handle, function) : nullptr;
  if (!found) qWarning("%s", dlerror());
  return found;
}
