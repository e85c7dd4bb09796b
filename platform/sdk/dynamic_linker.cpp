/*
 * Loads shared objects with dlopen and shares one OdRxModule among those who load the same one.
 * The linker keeps only weak pointers, so a module's life is up to its users; its destructor tells
 * the reactors and then closes the handle. Names and addresses are matched to a module by
 * comparing the loader's link maps.
 */
#include "platform/sdk/dynamic_linker.h"

#include <dlfcn.h>
#include <link.h>

#include <QFile>
#include <QFileInfo>

namespace {

/// The system's loader maps a file that was cut short without looking, and dies reading it.
bool isComplete(const QString& path) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
  const auto read = [&file](auto& record) {
    return file.read(reinterpret_cast<char*>(&record), sizeof record) == sizeof record;
  };
  const auto size = std::uint64_t(file.size());

  ElfW(Ehdr) header;
  if (!read(header) || header.e_phoff > size || !file.seek(qint64(header.e_phoff))) return false;
  for (int i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment;
    // The offset is compared first so that the subtraction cannot wrap, as a sum of offset and
    // length could. A segment of 8192 bytes at 4096 needs a file of at least 12288 bytes.
    if (!read(segment) || segment.p_offset > size || segment.p_filesz > size - segment.p_offset) {
      return false;
    }
  }
  return true;
}

}  // namespace

OdRxModule::~OdRxModule() {
  // The reactors hear of it before dlclose, while the module's code is still mapped.
  odrxDynamicLinker()->reactors_.notify(&OdRxDLinkerReactor::rxAppWillBeUnloaded, this);
  dlclose(handle_);
}

void* OdRxModule::find(const char* name) const {
  // dlsym also searches the libraries that the module depends on, hence the second check.
  void* address = dlsym(handle_, name);
  return address && contains(address) ? address : nullptr;
}

bool OdRxModule::contains(const void* address) const {
  Dl_info unused;
  void *own = nullptr, *found = nullptr;
  return dlinfo(handle_, RTLD_DI_LINKMAP, &own) == 0 &&
         dladdr1(address, &unused, &found, RTLD_DL_LINKMAP) != 0 && found == own;
}

OdSmartPtr<OdRxModule> OdRxDynamicLinker::loadModule(const CVyString& path) {
  const QString file = QFileInfo(path.qt()).absoluteFilePath();
  // RTLD_NOW makes an unresolved symbol fail here and not at some later call.
  void* handle = isComplete(file) ? dlopen(QFile::encodeName(file), RTLD_NOW) : nullptr;
  if (!handle) return nullptr;

  // The loop below uses each locked pointer without a null check and relies on this.
  std::erase_if(modules_, [](const auto& module) { return module.expired(); });
  for (const auto& known : modules_) {
    // dlopen returns the same handle for an object already loaded and counts one more use, which
    // dlclose gives back.
    if (OdSmartPtr<OdRxModule> module = known.lock(); module->handle_ == handle) {
      dlclose(handle);
      return module;
    }
  }
  OdSmartPtr<OdRxModule> module(new OdRxModule(file, handle));
  modules_.push_back(module);
  reactors_.notify(&OdRxDLinkerReactor::rxAppLoaded, module.get());
  return module;
}

OdSmartPtr<OdRxModule> OdRxDynamicLinker::moduleAt(const void* address) const {
  for (const auto& known : modules_) {
    if (auto module = known.lock(); module && module->contains(address)) return module;
  }
  return nullptr;
}

OdRxDynamicLinker* odrxDynamicLinker() {
  // Never destroyed: a module or a reactor may still be let go while the process ends.
  static auto* const linker = new OdRxDynamicLinker;
  return linker;
}

CVyString moduleKey(const CVyString& nameOrPath) {
  // Only the last suffix goes: "/opt/tools.v2.so" becomes "TOOLS.V2".
  return upperCased(QFileInfo(nameOrPath.qt()).completeBaseName());
}
