#pragma once

#include <string>

namespace weft {

class Node;

// What a template asks of the exporter it works for: page names and addresses, the host, the
// root path and the run's link options.
class Exporter {
public:
    virtual ~Exporter() = default;

    virtual std::string Host() const = 0;
    virtual std::string RelativeURL(Node const* note, Node const* page) const = 0;
    virtual std::string FileNameFor(Node const* note) const = 0;
    virtual std::string NameOfFile(Node const* note) const = 0;
    virtual std::string AuxFileName(Node const* note) = 0;
    virtual std::string ImageFileName(Node const* note, int index) const = 0;
    virtual std::string ImageLocalFileName(Node const* note, int index) const = 0;
    virtual std::string RootPath() const = 0;
    virtual void RootPath(std::string const& path) = 0;
    // The note whose page is being written.
    virtual Node const* Exporting() const = 0;
    virtual bool UseHTML() const = 0;
    virtual bool HasChildLinks() const = 0;
    virtual bool HasTextLinks() const = 0;
    virtual bool HasLinkNames() const = 0;
    virtual bool HasBasicLinks() const = 0;
};

}  // namespace weft
