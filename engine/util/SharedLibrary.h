#pragma once

#include <string>

namespace rt {

// A library opened while the program runs, for one that only some runs need: the loader then
// does not map it, and all it depends on, before `main`. It stays open to the process's end
// unless closed.
class SharedLibrary final {
public:
    explicit SharedLibrary(const char* file);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool Opened() const { return handle_ != nullptr; }
    // Why the library or the last function could not be found.
    const std::string& Error() const { return error_; }

    // Points `function` at the library's `name`; false (and `function` null) if it lacks it.
    template <class Function>
    bool Bind(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(Symbol(name));
        return function != nullptr;
    }

    // Lets the library go, so the loader can unmap it and what only it needed; nothing bound
    // from it may be called afterwards.
    void Close();

private:
    void* Symbol(const char* name);

    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace rt
