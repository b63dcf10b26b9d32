#pragma once

#include <memory>
#include <string>

#include "foundation/richtext/AttributedString.h"
#include "model/links/LinkHandle.h"

namespace weft {

class Link;
class Node;

// A link as the value of a text link run, or handed to views. It holds the link through a
// handle, so a wrapper that outlives its link answers none instead of a freed link.
class KlLink : public platform::LinkToken {
public:
    static std::shared_ptr<KlLink const> For(Link* link);
    explicit KlLink(Link* link);

    // None once the document no longer holds the link.
    Link* link() const { return handle_.Get(); }

    void setSourceRange(int start, int length) const;
    void setDestRange(int start, int length) const;
    bool isWebLink() const;
    Node* source() const;
    Node* dest() const;
    // Empty for no URL; a file URL whose path starts "/~" names a place in the home folder.
    std::string url() const;

private:
    LinkHandle handle_;
};

}  // namespace weft
