#pragma once

#include <memory>
#include <string>

#include "views/map/MapParts.h"

namespace weft {

class Tellable;
class Typer;

// Joins a target to a typer of its own: the target is shown the prefix and asked to match it.
class Typeaheader {
public:
    // Registers itself with the target, whose typer it makes.
    Typeaheader(Tellable* target, MapServices services);
    virtual ~Typeaheader();
    Typeaheader(Typeaheader const&) = delete;
    Typeaheader& operator=(Typeaheader const&) = delete;

    // The prefix typed so far.
    virtual std::string Get() const;
    virtual bool empty() const;
    virtual void Clear();
    virtual void Update();
    // Answers whether the typer took the key's character.
    virtual bool Typeahead(char32_t character);

private:
    std::unique_ptr<Typer> typer_;
};

}  // namespace weft
