#pragma once

#include <string>

namespace weft {

class Node;

// Which notes the exporter writes, as the error checks need to know it. The exporter installs
// its own at start-up; until then no note is exported.
class ExportEligibility {
public:
    virtual ~ExportEligibility() = default;
    // The note will be written by the next export.
    virtual bool WillBeExported(Node const* note) const { return false; }
    // The note's settings allow it to be exported at all.
    virtual bool CanBeExported(Node const* note) const { return false; }
    // The note's kind allows a page (export paths stop only at such notes); any note until
    // the exporter answers.
    virtual bool IsExportable(Node const* note) const { return true; }
    // The note's page below the export folder, such as "/Note/Child.html"; empty until the
    // exporter answers.
    virtual std::string ExportPath(Node const* note) const { return {}; }

    // The installed exporter's answers, else the empty default.
    static ExportEligibility const& Installed();
    // Null puts the empty default back.
    static void Install(ExportEligibility const* exporter);
};

}  // namespace weft
