#pragma once

#include <memory>
#include <string>

#include "language/action/AAToken.h"
#include "model/expressions/AAValue.h"

namespace weft {

class Action;

// "list.each(variable){body}": runs the body on the note once for every item of the list,
// with the variable bound to the item. Bindings made in the body reach the items after it;
// once the loop ends, the variable and those bindings are gone.
class AAEach : public AAToken {
public:
    AAEach(std::unique_ptr<AAValue> list, std::string variable, std::shared_ptr<Action> body)
        : list_(std::move(list)), variable_(std::move(variable)), body_(std::move(body)) {}

    void Apply(Node* note, MatchList& matches) override;
    bool IsValid(Node const* note) const override { return true; }

private:
    std::unique_ptr<AAValue> const list_;
    std::string const variable_;
    std::shared_ptr<Action> const body_;
};

}  // namespace weft
