#pragma once

#include <string>

namespace weft {

class Hypertext;
class NodeVector;

// A link type seen as a route through the document: it accepts links by name and lists the
// notes it passes through.
class Path {
public:
    // The name shown for the path of untitled links.
    static constexpr char untitled[] = "<untitled>";

    explicit Path(std::string const& name = std::string()) : name_(name) {}
    virtual ~Path() = default;

    // The name, or "<untitled>" for the empty one.
    virtual std::string Name() const { return name_.empty() ? untitled : name_; }
    virtual std::string ActualName() const { return name_; }
    // "<untitled>" stores the empty name.
    virtual void SetName(std::string const& name) { name_ = name == untitled ? std::string() : name; }
    virtual bool IsNamed(std::string const& name) const;
    // The notes the document's visible links on this path join, each link's source placed
    // before its destination.
    virtual void NodesOnPath(Hypertext* document, NodeVector& notes) const;

private:
    std::string name_;
};

}  // namespace weft
