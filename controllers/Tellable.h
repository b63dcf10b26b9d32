#pragma once

namespace weft {

class Typeaheader;

// What a typer tells as keys arrive and pause: it shows the prefix typed so far and, once
// the typing pauses, matches it (in practice the view controller).
class Tellable {
public:
    virtual ~Tellable() = default;
    // The joining object registers itself.
    virtual void setTypeahead(Typeaheader* typeahead) = 0;
    virtual void showTypeahead() = 0;
    virtual void doTypeahead() = 0;
    virtual void handleBackspace() = 0;
    virtual void clearTypeahead() = 0;
};

}  // namespace weft
