#pragma once

#include <memory>

#include "export/TemplateMaker.h"
#include "foundation/graphics/SPoint.h"

namespace weft {

class ExportingDocument;
class MapPanels;
class Node;

// What a view's commands reach beyond the view and its window: the document's pop-over panels,
// its exports, its text windows and its built-in templates. Each answers empty until the
// subsystem behind it is there, so the commands that need it open nothing.
class CommandSupply {
public:
    virtual ~CommandSupply() = default;
    virtual MapPanels* panels() const { return nullptr; }
    virtual ExportingDocument* exportingDocument() const { return nullptr; }
    // Opens a text window for the note, cascaded from the point; answers where the next one
    // cascades from.
    virtual SPoint openTextWindow(Node* note, SPoint const& cascadeFrom) { return cascadeFrom; }
    virtual std::unique_ptr<TemplateMaker> builtInTemplates() const { return nullptr; }
};

}  // namespace weft
