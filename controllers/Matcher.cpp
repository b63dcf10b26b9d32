#include "controllers/Matcher.h"

#include <unicode/utf8.h>

#include <cctype>
#include <string_view>

#include "model/nodes/NodeText.h"

namespace weft {

namespace {

// The length in bytes of the UTF-8 character that begins the text; a stray byte counts alone.
std::size_t FirstCharacterLength(std::string_view text) {
    std::size_t const length = U8_COUNT_TRAIL_BYTES(static_cast<std::uint8_t>(text.front())) + 1;
    return length <= text.size() ? length : 1;
}

}  // namespace

std::string Matcher::Lowered(std::string text) {
    for (char& byte : text) byte = static_cast<char>(std::tolower(static_cast<unsigned char>(byte)));
    return text;
}

void Matcher::Add(Node* note) {
    std::string const name = Lowered(NodeText(note).DisplayName());
    if (notesByName_.contains(name)) return;
    Add(name) = note;
}

Node*& Matcher::Add(std::string const& name) {
    names_.push_back(name);
    Node*& entry = notesByName_[name];
    entry = nullptr;
    return entry;
}

void Matcher::Clear() {
    names_.clear();
    notesByName_.clear();
}

// Each typed character not found where the text goes on costs a jump: 100 unless it is the
// next byte, plus the distance. Computed as a loop over the typed characters.
std::uint32_t Matcher::Score(std::string const& candidate, std::string const& typed) {
    std::string_view c = candidate;
    std::string_view t = typed;
    std::uint32_t penalty = 0;
    for (;;) {
        if (t.empty()) return penalty + static_cast<std::uint32_t>(c.size());
        if (c.empty()) return penalty + kNoMatch;
        if (std::size_t const at = c.find(t); at != std::string_view::npos)
            return penalty + (at == 0 ? 0 : 100) + static_cast<std::uint32_t>(c.size() - t.size());
        std::size_t const length = FirstCharacterLength(t);
        std::size_t const at = c.find(t.substr(0, length));
        if (at == std::string_view::npos) return penalty + kNoMatch;
        penalty += (at == 0 ? 0 : 100) + static_cast<std::uint32_t>(at);
        c.remove_prefix(at + length);
        t.remove_prefix(length);
    }
}

std::string Matcher::Find(std::string const& typed) {
    confidentMatch_ = true;
    std::string best;
    std::uint32_t bestScore = kNoMatch;
    for (std::string const& candidate : names_) {
        if (typed.size() > candidate.size()) continue;
        std::uint32_t const score = Score(candidate, typed);
        if (score == 0) return candidate;
        if (score < bestScore) {
            best = candidate;
            bestScore = score;
            confidentMatch_ = true;
        } else if (score == bestScore) {
            confidentMatch_ = false;
        }
    }
    return best;
}

Node* Matcher::Choice(std::string const& typed) {
    if (typed.empty()) return nullptr;
    // Nothing matched: a note of the empty name is no choice.
    std::string const best = Find(typed);
    if (best.empty()) return nullptr;
    auto const found = notesByName_.find(best);
    return found != notesByName_.end() ? found->second : nullptr;
}

}  // namespace weft
