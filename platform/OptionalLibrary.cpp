/*
 * Opens a library at run time and keeps the first failure as text, which decides whether its
 * functions may be used.
 */
#include "platform/OptionalLibrary.h"

#include <dlfcn.h>

#include "platform/Log.h"

namespace weft::platform {

SharedLibrary::SharedLibrary(std::string name, char const* unavailable)
    : name_(std::move(name)), unavailable_(unavailable) {
    // RTLD_NOW makes a library with unresolved functions fail here rather than at a later call.
    handle_ = dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        char const* why = dlerror();
        failure_ = std::string(unavailable_) + ": " + (why != nullptr ? why : name_);
    }
}

void* SharedLibrary::Symbol(char const* name) {
    if (handle_ == nullptr) return nullptr;
    void* found = dlsym(handle_, name);
    // Only the first missing function is named; later ones leave the text alone.
    if (found == nullptr && failure_.empty())
        failure_ = std::string(unavailable_) + ": " + name_ + " lacks " + name;
    return found;
}

void SharedLibrary::Report() const {
    if (!failure_.empty()) Log(LogLevel::Warning, failure_);
}

}  // namespace weft::platform
