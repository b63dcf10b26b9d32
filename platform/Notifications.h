#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace weft::platform {

// The prefix of every notification name the program posts.
inline constexpr char kIdentifierPrefix[] = "org.weftwander";

// One posted notice: its name and what the poster tells with it, by key.
struct Notification {
    using Item = std::variant<std::string, std::int64_t>;

    std::string name;
    std::map<std::string, Item> info;

    // The text or number under the key; empty or 0 when it is missing or of the other kind.
    std::string Text(std::string const& key) const;
    std::int64_t Number(std::string const& key) const;
};

class NotificationCenter;

// Keeps one observer registered; destroying or resetting it removes the observer. Once
// Reset returns, the observer is never called again, even by a post under way on another
// thread (that call is waited for); an observer may reset its own registration.
class Observation {
public:
    Observation() = default;
    ~Observation() { Reset(); }
    Observation(Observation&&) noexcept = default;
    Observation& operator=(Observation&& other) noexcept;
    Observation(Observation const&) = delete;
    Observation& operator=(Observation const&) = delete;

    void Reset();

private:
    friend class NotificationCenter;
    struct Entry;
    explicit Observation(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}

    std::shared_ptr<Entry> entry_;
};

// The program's observer bus: observers register for a name and hear every notice posted
// under it, on the posting thread, in the order they registered. Observers that touch
// windows hop to the main thread themselves.
class NotificationCenter {
public:
    using Observer = std::function<void(Notification const&)>;

    // The center every part of the program posts to.
    static NotificationCenter& Default();

    [[nodiscard]] Observation Observe(std::string name, Observer observer);
    // Calls each observer of the name; an observer that throws is logged and the others
    // still hear the notice.
    void Post(Notification const& notification);

private:
    friend class Observation;

    std::mutex lock_;
    std::vector<std::shared_ptr<Observation::Entry>> entries_;
};

}  // namespace weft::platform
