/*
 * Delivers named notices to registered observers on the thread that posts. Each registration is an
 * entry shared by the center's list, the Observation and any post under way, so it can outlive its
 * removal until a running call lets go. The center's lock guards the list and each entry's own
 * lock guards its calls; the center's lock is never held while waiting for an entry's.
 */
#include "platform/Notifications.h"

#include <algorithm>

#include "platform/Boundary.h"

namespace weft::platform {

// An observer and the lock its calls run under, so that removal can wait for a call under
// way; recursive, so that an observer may remove itself.
struct Observation::Entry {
    std::string name;
    NotificationCenter::Observer observer;
    NotificationCenter* center = nullptr;
    std::recursive_mutex calling;
    bool active = true;
};

std::string Notification::Text(std::string const& key) const {
    auto found = info.find(key);
    if (found == info.end()) return {};
    auto const* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : std::string();
}

std::int64_t Notification::Number(std::string const& key) const {
    auto found = info.find(key);
    if (found == info.end()) return 0;
    auto const* number = std::get_if<std::int64_t>(&found->second);
    return number != nullptr ? *number : 0;
}

Observation& Observation::operator=(Observation&& other) noexcept {
    if (this != &other) {
        Reset();
        entry_ = std::move(other.entry_);
    }
    return *this;
}

void Observation::Reset() {
    // Taking the pointer out first makes a second Reset do nothing. This local is released after
    // the center's lock, so the observer's captures are not destroyed under it.
    std::shared_ptr<Entry> entry = std::move(entry_);
    if (!entry) return;
    {
        // Waits for a call under way on another thread; inside the observer's own call the
        // recursive lock is simply taken again.
        std::lock_guard calling(entry->calling);
        entry->active = false;
    }
    NotificationCenter* center = entry->center;
    std::lock_guard guard(center->lock_);
    std::erase(center->entries_, entry);
}

NotificationCenter& NotificationCenter::Default() {
    static auto* center = new NotificationCenter;  // never destroyed: posts may come while the process ends
    return *center;
}

Observation NotificationCenter::Observe(std::string name, Observer observer) {
    auto entry = std::make_shared<Observation::Entry>();
    entry->name = std::move(name);
    entry->observer = std::move(observer);
    entry->center = this;
    std::lock_guard guard(lock_);
    entries_.push_back(entry);
    return Observation(std::move(entry));
}

void NotificationCenter::Post(Notification const& notification) {
    // Calling from a copy, with the center's lock released, lets an observer register, remove or
    // post from within its call. One registered meanwhile misses this notice.
    std::vector<std::shared_ptr<Observation::Entry>> observers;
    {
        std::lock_guard guard(lock_);
        for (auto const& entry : entries_)
            if (entry->name == notification.name) observers.push_back(entry);
    }
    for (auto const& entry : observers) {
        std::lock_guard calling(entry->calling);
        // Checked under the entry's lock, as a removal may have come after the list was copied.
        if (entry->active) RunAtBoundary(notification.name, [&] { entry->observer(notification); });
    }
}

}  // namespace weft::platform
