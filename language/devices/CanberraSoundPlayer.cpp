/*
 * Plays theme sounds through libcanberra, which is looked up at run time, so a machine without it
 * stays silent. Play opens one context on first use and keeps it for later sounds, with the lock
 * guarding both the attempt and the context.
 */
#include "language/devices/CanberraSoundPlayer.h"

#include <canberra.h>

#include "platform/Log.h"
#include "platform/OptionalLibrary.h"

namespace weft {

namespace {

// The list is expanded twice in Canberra, to declare the functions and to find them, so a new
// function is added here only.
#define WEFT_CANBERRA_FUNCTIONS(X) \
    X(ca_context_create)           \
    X(ca_context_destroy)          \
    X(ca_context_play)             \
    X(ca_strerror)

struct Canberra {
    WEFT_CANBERRA_FUNCTIONS(WEFT_LIBRARY_FUNCTION)
    void Find(platform::SharedLibrary& library) { WEFT_CANBERRA_FUNCTIONS(WEFT_FIND_LIBRARY_FUNCTION) }
};

Canberra const* Library() {
    static platform::OptionalLibrary<Canberra> const library("libcanberra.so.0", "Sounds are not available");
    return library.Get();
}

}  // namespace

void CanberraSoundPlayer::ContextDeleter::operator()(ca_context* context) const {
    // A context exists only if Library() gave the functions, so the pointer needs no check.
    Library()->ca_context_destroy(context);
}

CanberraSoundPlayer::CanberraSoundPlayer() = default;

CanberraSoundPlayer::~CanberraSoundPlayer() = default;

void CanberraSoundPlayer::Play(std::string const& name) const {
    Canberra const* canberra = Library();
    if (canberra == nullptr) return;
    std::lock_guard guard(lock_);
    if (!tried_) {
        // Set before the attempt, so a failure is logged once and not retried for every sound.
        tried_ = true;
        ca_context* context = nullptr;
        if (canberra->ca_context_create(&context) == CA_SUCCESS)
            context_.reset(context);
        else
            platform::Log(platform::LogLevel::Warning, "Sounds are not available");
    }
    if (!context_) return;
    // The null ends the variadic list of property pairs.
    int const result = canberra->ca_context_play(context_.get(), 0, CA_PROP_EVENT_ID, name.c_str(), nullptr);
    if (result != CA_SUCCESS && result != CA_ERROR_NOTFOUND)
        platform::Log(platform::LogLevel::Warning,
                      "Cannot play " + name + ": " + canberra->ca_strerror(result));
}

}  // namespace weft
