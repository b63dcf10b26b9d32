#pragma once

#include <string>

namespace weft {

class Node;

// Exports one note through an export template note, as the document's HTML export would. The
// exporter installs its own at start-up; until then every export is the empty text.
class NoteExporter {
public:
    virtual ~NoteExporter() = default;
    // The note exported with the template note's text as its template.
    virtual std::string Export(Node const* note, Node const* templateNote) const { return {}; }

    // The installed exporter, else the empty default.
    static NoteExporter const& Installed();
    // Null puts the empty default back. The exporter must outlive its installation.
    static void Install(NoteExporter const* exporter);
};

}  // namespace weft
