#include "language/collections/AAEach.h"

#include "model/expressions/Action.h"
#include "model/expressions/ArgList.h"
#include "model/expressions/MatchList.h"

namespace weft {

namespace {

// Puts the bindings back as they were before the loop, also when the body abandons the action.
class RestoredBindings {
public:
    explicit RestoredBindings(MatchList& matches) : matches_(matches), saved_(matches) {}
    ~RestoredBindings() { matches_ = saved_; }
    RestoredBindings(RestoredBindings const&) = delete;
    RestoredBindings& operator=(RestoredBindings const&) = delete;

private:
    MatchList& matches_;
    MatchList const saved_;
};

}  // namespace

void AAEach::Apply(Node* note, MatchList& matches) {
    if (!list_) return;
    ArgList const items(list_->Value(note, matches), ';');
    RestoredBindings restore(matches);
    for (std::string const& item : items) {
        matches.Bind(variable_, item, AAValue::kAnyType);
        if (body_) body_->Apply(note, matches);
    }
}

}  // namespace weft
