#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/expressions/QueryLook.h"
#include "model/values/Value.h"

namespace weft {

class AAAttributeValue;
class Attribute;
class Node;
class Props;

// An equality of an attribute's text with a quoted text ($Color=="red"), made ready for a
// pass: the definition and the shared type are found once, and a note is answered from the
// value a look finds, the default every note without its own shares being compared once. It
// stops answering as soon as the document's names or definitions change.
class TextEqualityLook : public QueryLook {
public:
    // None unless the reference reads the note's own text and the operands compare as texts
    // (type, found for the note's document).
    static std::unique_ptr<TextEqualityLook> For(AAAttributeValue const& reference, std::string text,
                                                 bool equal, int type, Node const* note);

    bool KeptBy(NoteHold const& hold) const override;
    void Look(NoteHold const& hold) override;
    std::optional<bool> Answer() override;

private:
    TextEqualityLook(Props const* registry, std::uint64_t names, std::uint64_t definitions,
                     Attribute const* attribute, std::string text, bool equal);

    Props const* const registry_;
    std::uint64_t const names_;
    std::uint64_t const definitions_;
    Attribute const* const attribute_;
    std::string const text_;
    // Whether the query holds for equal texts (==) or for different ones (!=).
    bool const equal_;
    // What the last look found, and the note's own value counted while it is used.
    Value const* looked_ = nullptr;
    ValueRef own_;
    // The default last compared and its answer; a default lasts as long as its definition.
    Value const* shared_ = nullptr;
    bool sharedAnswer_ = false;
};

}  // namespace weft
