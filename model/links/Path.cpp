#include "model/links/Path.h"

#include <algorithm>
#include <vector>

#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/collections/NodeVector.h"

namespace weft {

bool Path::IsNamed(std::string const& name) const {
    return name == untitled ? name_.empty() : name_ == name;
}

// A source not yet met goes just before its destination (or last); a destination not yet met
// goes just after a source that was already there (or last).
void Path::NodesOnPath(Hypertext* document, NodeVector& notes) const {
    std::vector<Node*> order;
    auto place = [&](Node* note) { return std::find(order.begin(), order.end(), note); };
    for (Link* link : NodeLinks::ForHypertext(document).LinksOnPath(this)) {
        Node* source = link->SourceNode();
        Node* dest = link->DestNode();
        bool sourceWasThere = place(source) != order.end();
        if (!sourceWasThere) order.insert(place(dest), source);
        if (place(dest) == order.end()) {
            if (sourceWasThere)
                order.insert(place(source) + 1, dest);
            else
                order.push_back(dest);
        }
    }
    notes.clear();
    for (Node* note : order) notes.Add(note);
}

}  // namespace weft
