#pragma once

#include <memory>
#include <string>

namespace weft {

class Node;

// How inline export templates of expressions reach the exporter. The exporter installs its
// own at start-up; until then no markup compiles and every template renders as nothing.
class TemplateExport {
public:
    // Markup compiled once, rendered for any note.
    class Element {
    public:
        virtual ~Element() = default;
        // The markup's value for the note, rendered without an export template.
        virtual std::string ExportValue(Node const* note) const = 0;
    };

    virtual ~TemplateExport() = default;
    // None for markup that does not parse.
    virtual std::unique_ptr<Element> Compile(std::string const& markup) const { return nullptr; }

    // The installed exporter, else the empty default.
    static TemplateExport const& Installed();
    // Null puts the empty default back.
    static void Install(TemplateExport const* exporter);
};

}  // namespace weft
