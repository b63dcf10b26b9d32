#pragma once

#include <string>
#include <unordered_map>

#include "actions/bundles/NodeBundleAction.h"
#include "actions/attributes/OwnValue.h"

namespace weft {

// Takes every note's own value of an attribute away, so that the notes inherit it.
class BundleRemoveAttributeAction : public NodeBundleAction {
public:
    BundleRemoveAttributeAction(NodeVector const& notes, std::string const& attribute);

protected:
    void DoOne(Node* note) override;
    void UndoOne(Node* note) override;

private:
    void Changed(Node* note) const;

    std::string attribute_;
    std::unordered_map<Node const*, OwnCopy> old_;
};

}  // namespace weft
