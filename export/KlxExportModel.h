#pragma once

#include <string>

#include "foundation/richtext/AttributedString.h"
#include "model/collections/NodeVector.h"

namespace weft {

class Hypertext;
class Node;

// The options of a text export as the options sheet sets them, and what follows from them:
// the file's extension and document type, the notes exported, the title font of each note.
// Set on the main thread; read by the run on the work queue once the sheet has closed.
class KlxExportModel {
public:
    // How the styled result is stored.
    enum class DocumentType { kRTF, kWord, kPlainText, kNone };

    bool includeTitles = true;
    bool outline = false;
    // "RTF", "doc", "text", "OPML" or "Scrivener".
    std::string exportKind = "RTF";
    // 0 the whole document, 1 the selected notes.
    int exportScope = 0;
    int titleSize = 16;
    int subsectionSize = 2;

    bool isText() const { return exportKind == "text"; }
    bool isOPML() const { return exportKind == "OPML"; }
    bool isScrivener() const { return exportKind == "Scrivener"; }
    bool exportDocument() const { return exportScope == 0; }
    bool exportSelectedNotes() const { return exportScope == 1; }
    std::string extension() const;
    DocumentType documentType() const;
    // The whole document in document order, or its selected notes.
    NodeVector exportedNodes(Hypertext* document) const;
    // Smaller by the subsection step for each level below the top, never below 12 points.
    platform::TextAttributes titleFontFor(Node const* note) const;
};

}  // namespace weft
