#pragma once

#include <memory>

#include "model/document/HypertextFacade.h"

namespace weft {

class SelectionPolicy;

// A document's selection, through its selection policy.
class HypertextSelection : public HypertextFacade {
public:
    using HypertextFacade::HypertextFacade;

    virtual void Clear() const;
    // The one selected note; none when none or several are selected.
    virtual Node* OnlySelectedNode() const;
    virtual Node* AnchorNode() const;
    virtual void SetAnchorNode(Node* note) const;
    virtual int SelectionCount() const;
    virtual bool empty() const { return SelectionCount() == 0; }
    virtual bool IsSelectingUp() const;
    virtual bool IsSelectingDown() const;
    virtual void IsSelectingUp(bool flag) const;
    virtual void IsSelectingDown(bool flag) const;
    // Replaces the selection with the notes.
    virtual void Select(NodeVector const& notes) const;
    virtual std::shared_ptr<SelectionPolicy> Policy() const;
    NodeVector SelectedNodes() const override;
    Node* SelectedNode() const override;
};

}  // namespace weft
