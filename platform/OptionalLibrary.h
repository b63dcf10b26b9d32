#pragma once

#include <string>
#include <utility>

namespace weft::platform {

// A system library that only some commands use, opened when the first of them runs rather than
// with the program, whose start would otherwise map it and everything it needs in turn.
class SharedLibrary {
public:
    // Opens the library by the name the system gives it, or by its path; `unavailable` leads the
    // failure's text ("Speech is not available").
    SharedLibrary(std::string name, char const* unavailable);
    SharedLibrary(SharedLibrary const&) = delete;
    SharedLibrary& operator=(SharedLibrary const&) = delete;

    // Sets `function` to the library's function `name`; a missing one makes the library fail.
    template <typename Function>
    void Find(Function& function, char const* name) {
        function = reinterpret_cast<Function>(Symbol(name));
    }

    // Empty once the library and every function asked for were found; else what to tell the user.
    std::string const& Failure() const { return failure_; }

protected:
    // Logs the failure, if any; the library stays open for the program's life.
    void Report() const;

private:
    void* Symbol(char const* name);

    std::string name_;
    char const* unavailable_;
    void* handle_ = nullptr;
    std::string failure_;
};

// The functions a feature uses from a library, opened and found on construction. `Functions` is
// a struct of function pointers with `void Find(SharedLibrary&)`; keep one as a function's
// static, so that the library opens on the first call, once, whatever thread makes it.
template <typename Functions>
class OptionalLibrary : public SharedLibrary {
public:
    OptionalLibrary(std::string name, char const* unavailable) : SharedLibrary(std::move(name), unavailable) {
        functions_.Find(*this);
        Report();
    }

    // Null when the library or one of its functions is missing.
    Functions const* Get() const { return Failure().empty() ? &functions_ : nullptr; }

private:
    Functions functions_;
};

}  // namespace weft::platform

// In a struct of a library's functions: a pointer of the function's type, with its name.
#define WEFT_LIBRARY_FUNCTION(name) decltype(&::name) name = nullptr;
// In that struct's Find: the function looked up in the library.
#define WEFT_FIND_LIBRARY_FUNCTION(name) library.Find(name, #name);
