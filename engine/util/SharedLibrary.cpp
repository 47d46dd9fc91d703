#include "engine/util/SharedLibrary.h"

#include <dlfcn.h>

namespace rt {

SharedLibrary::SharedLibrary(const char* file) : handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) error_ = dlerror();
}

void* SharedLibrary::Symbol(const char* name) {
    if (!handle_) return nullptr;
    void* symbol = dlsym(handle_, name);
    if (!symbol) error_ = std::string(name) + " is missing";
    return symbol;
}

}  // namespace rt
