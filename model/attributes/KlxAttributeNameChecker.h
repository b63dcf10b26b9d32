#pragma once

#include <string>

namespace weft {

class Hypertext;

// Judges a name proposed for a new or renamed user attribute against a document's registry,
// and gives the reason to show when it is refused. It changes nothing.
class KlxAttributeNameChecker {
public:
    enum Reason { kAcceptable = 0, kEmpty = 1, kHasSpaces = 2, kNotLetterFirst = 3, kInUse = 4 };

    explicit KlxAttributeNameChecker(Hypertext* document) : hypertext_(document) {}
    virtual ~KlxAttributeNameChecker() = default;

    Hypertext* hypertext() const { return hypertext_; }
    void setHypertext(Hypertext* document) { hypertext_ = document; }

    // current names the attribute being renamed; for a new one, a name of no attribute.
    virtual int InvalidAttributeName(std::string const& name, std::string const& current) const;
    // The translated message for a reason; empty for 0 and unknown codes.
    virtual std::string InvalidAttributeReason(int code) const;

private:
    Hypertext* hypertext_;
};

}  // namespace weft
