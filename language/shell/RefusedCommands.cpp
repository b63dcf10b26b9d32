/*
 * Logs each refusal first, then passes it to the one installed listener, which a mutex guards
 * against being replaced from another thread.
 */
#include "language/shell/RefusedCommands.h"

#include <mutex>

#include "platform/Log.h"

namespace weft {

namespace {

std::mutex gLock;

std::shared_ptr<RefusedCommands>& Listener() {
    static std::shared_ptr<RefusedCommands> listener;
    return listener;
}

}  // namespace

void RefusedCommands::Tell(Hypertext const* document, std::string const& command) {
    platform::Log(platform::LogLevel::Warning, "Command not run for an untrusted document: " + command);
    if (document == nullptr) return;
    // The copy keeps the listener alive and lets it be called without the lock, so it may itself
    // call Install.
    std::shared_ptr<RefusedCommands> listener;
    {
        std::lock_guard guard(gLock);
        listener = Listener();
    }
    if (listener) listener->Refused(*document, command);
}

void RefusedCommands::Install(std::shared_ptr<RefusedCommands> listener) {
    std::lock_guard guard(gLock);
    Listener() = std::move(listener);
}

}  // namespace weft
