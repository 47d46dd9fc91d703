#include "engine/util/SharedLibrary.h"

#include <dlfcn.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace rt {

namespace {

void* Load(const char* file) {
#if defined(__SANITIZE_ADDRESS__)
    // What a library allocates as it starts is its own to keep; once the library is closed the
    // leak checker could no longer name it to leave it out.
    __lsan::ScopedDisabler startUpAllocations;
#endif
    return dlopen(file, RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

SharedLibrary::SharedLibrary(const char* file) : handle_(Load(file)) {
    if (!handle_) error_ = dlerror();
}

void* SharedLibrary::Symbol(const char* name) {
    if (!handle_) return nullptr;
    void* symbol = dlsym(handle_, name);
    if (!symbol) error_ = std::string(name) + " is missing";
    return symbol;
}

void SharedLibrary::Close() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
}

}  // namespace rt
