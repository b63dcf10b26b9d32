#include "language/devices/CanberraSoundPlayer.h"

#include <canberra.h>

#include "platform/Log.h"

namespace weft {

void CanberraSoundPlayer::ContextDeleter::operator()(ca_context* context) const {
    ca_context_destroy(context);
}

CanberraSoundPlayer::CanberraSoundPlayer() {
    ca_context* context = nullptr;
    if (ca_context_create(&context) == CA_SUCCESS)
        context_.reset(context);
    else
        platform::Log(platform::LogLevel::Warning, "Sounds are not available");
}

CanberraSoundPlayer::~CanberraSoundPlayer() = default;

void CanberraSoundPlayer::Play(std::string const& name) const {
    std::lock_guard guard(lock_);
    if (!context_) return;
    int const result = ca_context_play(context_.get(), 0, CA_PROP_EVENT_ID, name.c_str(), nullptr);
    if (result != CA_SUCCESS && result != CA_ERROR_NOTFOUND)
        platform::Log(platform::LogLevel::Warning, "Cannot play " + name + ": " + ca_strerror(result));
}

}  // namespace weft
