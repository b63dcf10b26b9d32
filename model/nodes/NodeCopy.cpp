/*
 * Builds a copy of a note in the same document: content and properties are taken under the
 * source's lock, then the copy gets its own identity, name and dates. The document learns of it
 * last, once those are in place.
 */
#include <memory>

#include "foundation/time/STime.h"
#include "model/document/Hypertext.h"
#include "model/links/Link.h"
#include "model/links/LinkBundle.h"
#include "model/links/LinkManager.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeName.h"
#include "model/text/Content.h"

namespace weft {

Node* Node::Clone(bool withLinks) const {
    return new Node(*this, withLinks);
}

Node::Node(Node const& source, bool withLinks) : document_(source.document_) {
    newlyCreated_ = source.NewlyCreated();
    {
        std::lock_guard guard(source.Lock());
        if (source.content_) content_ = std::make_unique<Content>(*source.content_);
        // Copies the source's own values, identity and dates included, which the steps below
        // replace.
        properties_.CloneFrom(source.properties_);
    }
    // The copied identity values would hide the fresh identity, which SetID records only
    // where none stands.
    for (char const* name : {"ID", "Creator"})
        if (Attribute const* attribute = GetAttribute(name)) properties_.Remove(attribute);
    RequestPrototype(source.GetPrototypeRequest());
    SetName(NodeName(&source).MakeNameForCopy(source.Name()));
    // One value serves both dates, so a fresh copy has equal Created and Modified.
    ValueRef now = Value::ForDate(STime::Now());
    Set("Created", now);
    Set("Modified", now);
    if (withLinks && document_ != nullptr) {
        // Clone may give no link, hence the test before the copy's source is set.
        for (Link* link : document_->Links()->ListLinksFrom(&source, true).OmitPrototypes())
            if (Link* copy = link->Clone(this)) copy->SetSource(this);
    }
    SetID(GetID());
    if (document_ != nullptr) document_->AddNode(this);
}

}  // namespace weft
