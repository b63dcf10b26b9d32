#pragma once

#include <string>

#include "foundation/files/SFile.h"

namespace weft {

class Node;

// What a template asks of the exporter it works for: page names and addresses, files below
// the export folder, the host, the root path and the run's link options.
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
    // The file of that local name below the export folder, emptied; 0 when it can be written.
    virtual int OpenFileFor(std::string const& name, SFile& file) = 0;
    virtual SFile GetExportFolder() const = 0;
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
