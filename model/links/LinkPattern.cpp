#include "model/links/LinkPattern.h"

#include <boost/regex.hpp>
#include <mutex>
#include <unordered_map>

namespace weft {

struct LinkPattern::Compiled {
    boost::regex regex;
};

namespace {

// Patterns come from documents and from what users type; past this many the cache starts over.
constexpr std::size_t kCacheLimit = 256;

std::mutex sLock;

// A text that failed to compile is kept as none, so it is not compiled again.
std::unordered_map<std::string, std::shared_ptr<LinkPattern::Compiled const>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<LinkPattern::Compiled const>> cache;
    return cache;
}

std::shared_ptr<LinkPattern::Compiled const> Compile(std::string const& text) {
    try {
        return std::make_shared<LinkPattern::Compiled const>(LinkPattern::Compiled{boost::regex(text)});
    } catch (std::exception const&) {
        return nullptr;
    }
}

}  // namespace

std::optional<LinkPattern> LinkPattern::For(std::string const& text) {
    std::shared_ptr<Compiled const> regex;
    {
        std::lock_guard guard(sLock);
        auto found = Cache().find(text);
        if (found != Cache().end()) {
            regex = found->second;
            if (regex == nullptr) return std::nullopt;
            return LinkPattern(std::move(regex));
        }
    }
    regex = Compile(text);
    {
        std::lock_guard guard(sLock);
        if (Cache().size() >= kCacheLimit) Cache().clear();
        Cache().emplace(text, regex);
    }
    if (regex == nullptr) return std::nullopt;
    return LinkPattern(std::move(regex));
}

std::optional<bool> LinkPattern::Search(std::string const& text) const {
    try {
        return boost::regex_search(text, compiled_->regex);
    } catch (std::exception const&) {
        return std::nullopt;
    }
}

}  // namespace weft
