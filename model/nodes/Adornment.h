#pragma once

#include <string>
#include <vector>

#include "foundation/graphics/SPoint.h"
#include "model/nodes/Node.h"

namespace weft {

// A flat note drawn behind the others on a map to group or label a region. It has no children
// and cannot be aliased. A sticky adornment carries the notes lying on it when it is resized;
// a smart one (with an agent query) arranges the notes it gathered in rows.
class Adornment : public Node {
public:
    // An unnamed adornment in parent after neighbour (first without one) at (x, y).
    static Adornment* Create(Node* parent, Node* neighbour, double x, double y, bool initialize);

    // A copy that is itself an adornment; an unnamed adornment's copy stays unnamed.
    Node* Clone(bool withLinks) const override;
    std::string XMLKind() const override { return "adornment"; }
    bool IsAdornment() const override { return true; }
    bool CanBeAliased() const override { return false; }
    bool CanReceiveChildren() const override { return false; }
    virtual bool IsSticky() const { return GetBoolean("Sticky"); }

    // Called before and after a resize: a sticky adornment keeps the centre of each note on it
    // at the same fraction of its width and height.
    virtual void WillResize();
    virtual void DidResize();
    // Arranges the notes gathered on a smart adornment whose agent priority is not negative.
    virtual void Cleanup(bool force);
    // The siblings, other than adornments, that lie on the adornment, in child order.
    virtual NodeVector NodesOnAdornment() const;
    // The picture in the encoded form it was stored in, kept as it came so that saving gives it
    // back byte for byte; empty for none.
    virtual std::string GetPicture() const;
    virtual void SetPicture(std::string encoded);

private:
    explicit Adornment(Hypertext* document) : Node(document) {}
    Adornment(Adornment const& source, bool withLinks);

    // A note on the adornment and its centre as fractions of the adornment's size.
    struct ResizeRecord {
        Node* note;
        SPoint centre;
    };
    std::vector<ResizeRecord> resizing_;
    std::string picture_;  // under the note's lock
};

}  // namespace weft
