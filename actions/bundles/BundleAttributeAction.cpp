/*
 * Sets one attribute on many notes, recording each note's earlier value at construction so that
 * undo works note by note. A text that means "inherit" leads to a removal in either direction.
 */
#include "actions/bundles/BundleAttributeAction.h"

#include "model/nodes/Node.h"

namespace weft {

namespace {

// The words that stand for a note's inherited value.
bool MeansInherited(std::string const& text) {
    return text == "inherited" || text == "normal";
}

}  // namespace

BundleAttributeAction::BundleAttributeAction(NodeVector const& notes, std::string const& attribute,
                                             std::string const& value)
    : NodeBundleAction(notes, false, Aliases::kOriginals), attribute_(attribute), value_(value) {
    Record();
}

BundleAttributeAction::BundleAttributeAction(NodeVector const& notes, std::string const& attribute,
                                             std::int64_t number)
    : NodeBundleAction(notes, false, Aliases::kOriginals),
      attribute_(attribute),
      number_(number),
      isNumber_(true) {
    Record();
}

void BundleAttributeAction::Record() {
    for (auto const& handle : Notes())
        if (Node* note = handle.Get()) old_[note] = OwnCopy::Take(note, attribute_);
}

std::unique_ptr<LAction> BundleAttributeAction::Clone() const {
    // The clone takes the recorded values along, so its undo returns to the state before the
    // original action was made.
    return std::unique_ptr<LAction>(new BundleAttributeAction(*this));
}

void BundleAttributeAction::DoOne(Node* note) {
    // For a number value_ is empty, so this test fails and the number is written.
    if (MeansInherited(value_))
        note->Remove(attribute_);
    else if (isNumber_)
        note->SetLong(attribute_, number_);
    else
        note->Set(attribute_, value_);
}

void BundleAttributeAction::UndoOne(Node* note) {
    // Uses find, because operator[] would add an empty copy marked as not own, and restoring that
    // would remove the note's value.
    auto old = old_.find(note);
    if (old == old_.end()) return;
    // An own value whose text was itself "inherited" or "normal" is removed rather than written
    // back as a word; after a number edit it is written back.
    if (old->second.own && MeansInherited(old->second.text) && !isNumber_)
        note->Remove(attribute_);
    else
        old->second.Restore(note, attribute_);
}

}  // namespace weft
