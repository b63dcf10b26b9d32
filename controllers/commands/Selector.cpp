/*
 * Interns command names so that equal names share one string address.
 */
#include "controllers/commands/Selector.h"

#include <mutex>

#include "absl/container/node_hash_set.h"

namespace weft {

Selector Selector::Named(std::string_view name) {
    if (name.empty()) return {};
    static std::mutex mutex;
    static auto* names = new absl::node_hash_set<std::string>;  // lives as long as the program
    std::lock_guard lock(mutex);
    // The node set keeps element addresses stable as it grows, so the returned pointer stays
    // valid.
    return Selector(&*names->emplace(name).first);
}

std::string const& Selector::name() const {
    static std::string const none;
    return name_ ? *name_ : none;
}

}  // namespace weft
