/*
 * Serves picture fills by name through Get, which Clone and Draw also use, so a new name gains an
 * entry there too.
 */
#include "views/map/drawing/Fills.h"

namespace weft {

std::unique_ptr<Fills> Fills::Clone() const {
    auto copy = std::make_unique<Fills>();
    for (auto const& [name, fill] : fills_) copy->Get(name);
    return copy;
}

Fill* Fills::Get(std::string const& name) {
    auto [found, made] = fills_.try_emplace(name);
    // A new entry holds null until this line.
    if (made) found->second = std::make_unique<Fill>(name);
    return found->second.get();
}

void Fills::Draw(DC* dc, std::string const& name, SRect const& rect) {
    Get(name)->Draw(dc, rect);
}

}  // namespace weft
