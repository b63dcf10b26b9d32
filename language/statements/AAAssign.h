#pragma once

#include <memory>
#include <string>

#include "language/action/AAToken.h"
#include "language/statements/AttributeToken.h"
#include "model/expressions/AAValue.h"

namespace weft {

// "target=expression": the expression, parsed once, is evaluated for the note the action runs
// on and written to each note the target designates.
class AAAssign : public AAToken {
public:
    AAAssign(std::string target, std::string expression);

    void Apply(Node* note, MatchList& matches) override;
    // False when the expression did not parse.
    bool IsValid(Node const* note) const override;
    // The expression's error, or the empty text.
    virtual std::string Error() const;
    // Whether the right side is an inline export template.
    virtual bool IsTemplateExpression() const;

protected:
    // Writes to one target. A read-only name (or one that is no attribute) takes a value only
    // when it is a variable bound earlier in the run.
    virtual void ApplyTo(Node* target, Node const* context, AttributeToken const& attribute,
                         MatchList& matches);

private:
    std::string const target_;
    std::string const expression_;
    AttributeToken const attribute_;
    std::unique_ptr<AAValue> const tree_;
};

}  // namespace weft
