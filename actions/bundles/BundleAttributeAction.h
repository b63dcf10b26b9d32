#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "actions/bundles/NodeBundleAction.h"
#include "actions/attributes/OwnValue.h"

namespace weft {

// Sets one attribute of every note to a text or a whole number; the texts "inherited" and
// "normal" take the notes' own values away instead, so that they inherit.
class BundleAttributeAction : public NodeBundleAction {
public:
    BundleAttributeAction(NodeVector const& notes, std::string const& attribute, std::string const& value);
    BundleAttributeAction(NodeVector const& notes, std::string const& attribute, std::int64_t number);

    std::unique_ptr<LAction> Clone() const override;

protected:
    BundleAttributeAction(BundleAttributeAction const&) = default;
    void DoOne(Node* note) override;
    void UndoOne(Node* note) override;

private:
    void Record();

    std::string attribute_;
    std::string value_;
    std::int64_t number_ = 0;
    bool isNumber_ = false;
    std::unordered_map<Node const*, OwnCopy> old_;
};

class BundlePatternStyleAction : public BundleAttributeAction {
public:
    BundlePatternStyleAction(NodeVector const& notes, std::string const& value)
        : BundleAttributeAction(notes, "Pattern", value) {}
};

class BundleBadgeAction : public BundleAttributeAction {
public:
    BundleBadgeAction(NodeVector const& notes, std::string const& value)
        : BundleAttributeAction(notes, "Badge", value) {}
};

}  // namespace weft
