/*
 * Turns the exported notes into an outline of titles, one line each. ExportDocument walks the
 * nodes the chosen model yields, TitleString makes each line, and Indents and StyleFor split the
 * work of showing depth: tabs for plain text, paragraph indents for styled text. WriteResult then
 * stores the whole.
 */
#include "export/OutlineExporter.h"

#include "export/KlxExportModel.h"
#include "foundation/text/UnicodeString.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeLook.h"

namespace weft {

namespace {

// Indent per outline level: an OutlineDepth of 2 starts the title at 72.
constexpr double kIndentStep = 36;
constexpr double kOutlineText = 16;

}  // namespace

void OutlineExporter::ExportDocument() {
    if (Model() == nullptr) return;
    platform::AttributedString result;
    auto hold = HypertextFacade(GetHypertext()).Root()->ReadStructure();
    for (Node* note : ExportedNodes()) {
        result.Append(TitleString(note));
        result.Append("\n", {});
    }
    WriteResult(result);
}

platform::AttributedString OutlineExporter::TitleString(Node const* note) const {
    std::string const name = NodeFacade(note).DisplayName();
    // A name that is not valid UTF-8 yields an empty title, and ExportDocument still ends its
    // line.
    if (!IsUTF8(name)) return {};
    return platform::AttributedString(Indents(note) + name, StyleFor(note));
}

std::string OutlineExporter::Indents(Node const* note) const {
    std::string tabs;
    if (Model() == nullptr || !Model()->isText()) return tabs;
    // The root adds nothing: a child of a top-level note counts itself and its father, so it gets
    // two tabs.
    for (Node const* level = note; level != nullptr && !NodeFacade(level).IsRoot(); level = NodeFacade(level).Father())
        tabs += '\t';
    return tabs;
}

platform::TextAttributes OutlineExporter::StyleFor(Node const* note) const {
    if (Model() == nullptr || Model()->isText()) return {};
    NodeFacade const facade(note);
    platform::TextAttributes style;
    // RTF counts the first line's indent from the paragraph's, so both start at the same place.
    style.paragraph.headIndent = static_cast<double>(facade.GetLong("OutlineDepth")) * kIndentStep;
    style.paragraph.firstLineIndent = 0;
    style.fontFamily = facade.GetString("NameFont");
    style.fontSize = NodeLook(note).OutlineTextSize(kOutlineText);
    style.italic = facade.IsAlias();
    style.strikethrough = facade.GetBoolean("NameStrike");
    return style;
}

}  // namespace weft
