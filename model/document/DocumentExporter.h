#pragma once

#include <memory>

namespace weft {

class Node;
class StampProgress;

// One run of an exporter, as the document that keeps it sees it.
class DocumentExporter {
public:
    virtual ~DocumentExporter() = default;
    // The note the export starts from; answers the note it replaces.
    virtual Node const* IsExporting(Node const* note) = 0;
    // Asks for the options and destination when told to, then writes on the document's work
    // queue. May throw.
    virtual void Export(bool askForOptions) = 0;
    virtual bool HasBeenStopped() const = 0;
    // Takes effect between notes.
    virtual void Stop() = 0;
    // Where the run shows its progress; null shows none.
    virtual void UseProgressBar(std::shared_ptr<StampProgress> bar) = 0;
};

}  // namespace weft
