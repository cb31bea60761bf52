// Libraries opened at first use, through the system loader.
#include "common/shared_library.h"

#include <dlfcn.h>

namespace flumen {

// Opened for the program's whole life: the functions found stay valid, and no command pays the
// opening twice.
SharedLibrary::SharedLibrary(const char* soname)
    : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)), complete_(handle_ != nullptr) {}

void* SharedLibrary::Symbol(const char* name) {
  void* symbol = handle_ ? dlsym(handle_, name) : nullptr;
  if (!symbol) complete_ = false;
  return symbol;
}

}  // namespace flumen
