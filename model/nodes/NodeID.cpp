#include "model/nodes/NodeID.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "foundation/text/PString.h"
#include "foundation/time/STime.h"
#include "model/attributes/DocumentSettings.h"
#include "model/document/Hypertext.h"

namespace weft {

// One creator name, and the value notes record it under, made on first use.
struct NodeID::Creator {
    explicit Creator(std::string name) : text(std::move(name)) {}

    std::string const text;
    mutable std::mutex lock;
    mutable ValueRef value;
    mutable int type = 0;
};

namespace {
constexpr std::uint32_t kWrapLimit = 0xFFFFFFF1u;

double SystemClock() {
    return STime::Now().SecondsSince1970();
}

struct Counter {
    std::mutex lock;
    std::function<double()> clock = SystemClock;
    // Changed under the lock only; read without it where a number is already below it.
    std::atomic<std::uint32_t> last{static_cast<std::uint32_t>(SystemClock())};
};

Counter& TheCounter() {
    static Counter counter;
    return counter;
}

std::string CreatorText(unsigned char const* creator) {
    return creator != nullptr ? std::string(PString(creator).c_str()) : std::string();
}

// Keeps the counter above a number that a document already uses. Numbers read from documents
// are mostly below it already, and until it wraps it only grows.
void RaiseAbove(std::uint32_t number) {
    Counter& counter = TheCounter();
    std::uint32_t last = counter.last.load(std::memory_order_acquire);
    if (number < last && last < kWrapLimit) return;
    std::lock_guard guard(counter.lock);
    if (counter.last >= kWrapLimit) counter.last = 0;
    if (number >= counter.last && number < kWrapLimit) counter.last = number + 1;
}
}  // namespace

// Creator names are few and an identity may outlive its document in undo records and
// histories, so each name is kept for the rest of the process. The table is never destroyed,
// so no identity or value outlives it at exit.
NodeID::Creator const* NodeID::Intern(std::string const& text) {
    struct Table {
        std::mutex lock;
        std::unordered_map<std::string_view, std::unique_ptr<Creator>> byName;
    };
    static auto* table = new Table;
    // The notes a thread makes or reads mostly share one creator.
    thread_local Creator const* recent = nullptr;
    if (recent != nullptr && recent->text == text) return recent;
    std::lock_guard guard(table->lock);
    auto found = table->byName.find(text);
    if (found != table->byName.end()) return recent = found->second.get();
    auto creator = std::make_unique<Creator>(text);
    recent = creator.get();
    table->byName.emplace(creator->text, std::move(creator));
    return recent;
}

NodeID::NodeID(std::uint32_t number, std::string const& creator)
    : number_(number), creator_(Intern(creator)) {
    RaiseAbove(number);
}

NodeID::NodeID(std::uint32_t number, unsigned char const* creator)
    : number_(number), creator_(Intern(CreatorText(creator))) {
    RaiseAbove(number);
}

// The settings' creator name is taken as it stands, even when empty; only a note made
// without settings is the system's.
NodeID::NodeID(Hypertext const* document) {
    if (document != nullptr && document->GetPreferences() != nullptr)
        creator_ = Intern(document->GetPreferences()->GetString("Creator"));
    else
        creator_ = Intern("system");
    MakeUnique(document);
}

std::string const& NodeID::GetCreator() const {
    return creator_->text;
}

ValueRef NodeID::CreatorValue(int type) const {
    std::lock_guard guard(creator_->lock);
    if (!creator_->value || creator_->type != type) {
        creator_->value = Value::Create(type, creator_->text);
        creator_->type = type;
    }
    return creator_->value;
}

void NodeID::MakeUnique(Hypertext const*) {
    Counter& counter = TheCounter();
    std::lock_guard guard(counter.lock);
    double now = counter.clock();
    if (now >= counter.last) counter.last = static_cast<std::uint32_t>(now + 1);
    number_ = counter.last++;
}

bool NodeID::Equal(std::uint32_t number, std::string const& creator) const {
    return number_ == number && creator_->text == creator;
}

bool NodeID::Equal(std::uint32_t number, unsigned char const* creator) const {
    return Equal(number, CreatorText(creator));
}

int NodeID::Compare(NodeID const& other) const {
    if (number_ != other.number_) return number_ > other.number_ ? 1 : -1;
    int order = creator_->text.compare(other.creator_->text);
    return order > 0 ? 1 : order < 0 ? -1 : 0;
}

std::uint32_t NodeID::NextID() {
    Counter& counter = TheCounter();
    std::lock_guard guard(counter.lock);
    return counter.last++;
}

std::uint32_t NodeID::LastID() {
    Counter& counter = TheCounter();
    std::lock_guard guard(counter.lock);
    return counter.last;
}

void NodeID::SetLastID(std::uint32_t number) {
    Counter& counter = TheCounter();
    std::lock_guard guard(counter.lock);
    counter.last = number;
}

void NodeID::SetClock(std::function<double()> secondsSince1970) {
    Counter& counter = TheCounter();
    std::lock_guard guard(counter.lock);
    counter.clock = secondsSince1970 ? std::move(secondsSince1970) : SystemClock;
}

}  // namespace weft
