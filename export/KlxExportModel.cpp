/*
 * Turns the chosen format and scope into a file extension, a document type, a list of notes and a
 * title font. Each answer is worked out afresh from the option fields, and a format string that no
 * test matches is treated as RTF.
 */
#include "export/KlxExportModel.h"

#include "model/document/HypertextFacade.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

namespace {

constexpr char kTitleFace[] = "HelveticaNeue";
constexpr int kSmallestTitle = 12;

platform::TextAttributes Face(double size) {
    platform::TextAttributes font;
    font.fontFamily = kTitleFace;
    font.fontSize = size;
    return font;
}

}  // namespace

std::string KlxExportModel::extension() const {
    if (exportKind == "doc") return ".doc";
    if (isText()) return ".txt";
    if (isOPML() || isScrivener()) return ".opml";
    return ".rtf";
}

KlxExportModel::DocumentType KlxExportModel::documentType() const {
    if (exportKind == "doc") return DocumentType::kWord;
    if (isText()) return DocumentType::kPlainText;
    if (isOPML() || isScrivener()) return DocumentType::kNone;
    return DocumentType::kRTF;
}

NodeVector KlxExportModel::exportedNodes(Hypertext* document) const {
    if (exportDocument()) return HypertextFacade(document).Nodes();
    if (exportSelectedNotes()) return HypertextFacade(document).SelectedNodes();
    return {};
}

// With the defaults of 16 and 2 the size starts at 18, so a top-level note gets 16, its child 14,
// and deeper notes 12. The root or a null note skips the loop and gets 18.
platform::TextAttributes KlxExportModel::titleFontFor(Node const* note) const {
    int size = titleSize + subsectionSize;
    for (Node const* level = note; level != nullptr && !NodeFacade(level).IsRoot(); level = NodeFacade(level).Father()) {
        if (size - subsectionSize < kSmallestTitle) {
            size = kSmallestTitle;
            break;
        }
        size -= subsectionSize;
    }
    return Face(size);
}

}  // namespace weft
