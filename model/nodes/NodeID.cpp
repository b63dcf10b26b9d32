#include "model/nodes/NodeID.h"

#include <mutex>

#include "foundation/text/PString.h"
#include "foundation/time/STime.h"
#include "model/attributes/DocumentSettings.h"
#include "model/nodes/Hypertext.h"

namespace weft {

namespace {
constexpr std::uint32_t kWrapLimit = 0xFFFFFFF1u;

double SystemClock() {
    return STime::Now().SecondsSince1970();
}

struct Counter {
    std::mutex lock;
    std::function<double()> clock = SystemClock;
    std::uint32_t last = static_cast<std::uint32_t>(SystemClock());
};

Counter& TheCounter() {
    static Counter counter;
    return counter;
}

std::string CreatorText(unsigned char const* creator) {
    return creator != nullptr ? std::string(PString(creator).c_str()) : std::string();
}

// Keeps the counter above a number that a document already uses.
void RaiseAbove(std::uint32_t number) {
    Counter& counter = TheCounter();
    std::lock_guard guard(counter.lock);
    if (counter.last >= kWrapLimit) counter.last = 0;
    if (number >= counter.last && number < kWrapLimit) counter.last = number + 1;
}
}  // namespace

NodeID::NodeID(std::uint32_t number, std::string const& creator) : number_(number), creator_(creator) {
    RaiseAbove(number);
}

NodeID::NodeID(std::uint32_t number, unsigned char const* creator)
    : number_(number), creator_(CreatorText(creator)) {
    RaiseAbove(number);
}

// The settings' creator name is taken as it stands, even when empty; only a note made
// without settings is the system's.
NodeID::NodeID(Hypertext const* document) : creator_("system") {
    if (document != nullptr && document->GetPreferences() != nullptr)
        creator_ = document->GetPreferences()->GetString("Creator");
    MakeUnique(document);
}

void NodeID::MakeUnique(Hypertext const*) {
    Counter& counter = TheCounter();
    std::lock_guard guard(counter.lock);
    double now = counter.clock();
    if (now >= counter.last) counter.last = static_cast<std::uint32_t>(now + 1);
    number_ = counter.last++;
}

bool NodeID::Equal(std::uint32_t number, std::string const& creator) const {
    return number_ == number && creator_ == creator;
}

bool NodeID::Equal(std::uint32_t number, unsigned char const* creator) const {
    return Equal(number, CreatorText(creator));
}

int NodeID::Compare(NodeID const& other) const {
    if (number_ != other.number_) return number_ > other.number_ ? 1 : -1;
    int order = creator_.compare(other.creator_);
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
