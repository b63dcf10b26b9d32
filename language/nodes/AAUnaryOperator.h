#pragma once

#include <memory>
#include <string>

#include "model/expressions/AAValue.h"

namespace weft {

// The base of the one-operand keyword nodes: a keyword and the owned head of its argument
// chain.
class AAUnaryOperator : public AAValue {
public:
    AAUnaryOperator(std::string keyword, AAValue* argument);

    // The argument's value; the empty text without one.
    std::string Value(Node const* note, MatchList& matches) override;
    int Priority() const override { return 9999; }
    AAValue* Right() const override { return argument_.get(); }
    // Both replace the argument, handing the previous one back to whoever took it over (the
    // parser moves operands between nodes while it composes a tree).
    void SetLeft(AAValue* node) override { Replace(node); }
    void SetRight(AAValue* node) override { Replace(node); }
    AAValue* GetArgument() const override { return argument_.get(); }

    // The note itself for an empty path, else the single note the path designates from it
    // (null when there is none).
    virtual Node* TargetNode(std::string const& path, Node const* note) const;

private:
    void Replace(AAValue* node) {
        (void)argument_.release();
        argument_.reset(node);
    }

    std::unique_ptr<AAValue> argument_;
};

}  // namespace weft
