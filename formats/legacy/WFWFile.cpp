#include "formats/legacy/WFWFile.h"

#include "formats/legacy/WFWStyledText.h"
#include "formats/legacy/WFWTextFormat.h"
#include "model/links/LinkRecord.h"
#include "model/links/NodeLinks.h"
#include "model/changes/StChanges.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeText.h"
#include "platform/Log.h"

namespace weft {

bool WFWFile::Read(std::string_view bytes) {
    if (document_ == nullptr) return true;
    // What a file holds may run commands.
    document_->SetTrusted(false);
    if (bytes.empty()) return true;
    if (!records_.Read(bytes)) {
        error_ = records_.ErrorMessage();
        return false;
    }
    // The changes are told once, when every note is in place.
    StChanges batch(document_);
    ReadStructure();
    ReadLinks();
    return true;
}

Node* WFWFile::MakeNote(WFWCell const& cell, Node* elder) {
    // Every note starts under the root, so that one no parent record names is not lost.
    double const x = cell.x * 1.5, y = cell.y * 2;
    Node* note =
        nodes_.empty() ? document_->Root() : Node::Restore(std::string(), document_->Root(), elder, x, y);
    // Number 0 is no identity; the note keeps the fresh one it was made with.
    if (cell.id != 0) note->SetID(cell.id, std::string());
    note->SetName(WFWStyledText::FromMacRoman(cell.name));
    NodePosition position(note);
    position.SetPosition(x, y);
    note->SetDouble("Width", 3);
    note->SetDouble("Height", 2);
    NodeText text(note);
    text.SetText(WFWStyledText::FromMacRoman(cell.text));
    WFWStyledText styled(cell.text, cell.runs, WFWTextFormat());
    for (WFWPicture const& picture : cell.pictures)
        styled.InsertImage(picture.data, static_cast<std::size_t>(picture.descriptor.position));
    // A note with neither text nor pictures needs no rich text.
    platform::AttributedString rich = styled.Result();
    if (!rich.Empty()) text.SetRTFD(rich);
    return note;
}

Node* WFWFile::NoteFor(std::uint32_t id) const {
    auto found = index_.find(id);
    return found != index_.end() ? nodes_[found->second] : nullptr;
}

void WFWFile::ReadStructure() {
    std::vector<WFWCell> const& cells = records_.Cells();
    index_.reserve(cells.size());
    // The youngest child of each note moved into, kept here rather than walked to each time.
    std::unordered_map<Node*, Node*> youngest;
    Node* const root = document_->Root();
    youngest[root] = root->YoungestSon();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        index_[cells[i].id] = i;
        nodes_.push_back(MakeNote(cells[i], youngest[root]));
        if (i > 0) youngest[root] = nodes_.back();
    }
    for (WFWParent const& record : records_.Parents()) {
        Node* parent = NoteFor(record.parent);
        Node* child = NoteFor(record.child);
        if (parent == nullptr || child == nullptr) {
            platform::Log(platform::LogLevel::Warning, "error reading structure");
            continue;
        }
        // The same note twice, or a child that holds its new parent, would break the tree.
        if (parent == child || parent->IsDescendedFrom(child)) continue;
        auto [place, unknown] = youngest.try_emplace(parent);
        if (unknown) place->second = parent->YoungestSon();
        Node* elder = place->second;
        if (elder == child) continue;
        if (auto left = youngest.find(child->Father()); left != youngest.end() && left->second == child)
            left->second = child->ElderBrother();
        NodePosition(child).DoMoveToInternal(parent, elder, child->GetDouble("Xpos"),
                                             child->GetDouble("Ypos"));
        youngest[parent] = child;
    }
}

void WFWFile::ReadLinks() {
    for (WFWLinkRecord const& stored : records_.Links()) {
        Node* source = NoteFor(stored.source);
        Node* destination = NoteFor(stored.destination);
        if (source == nullptr || destination == nullptr) continue;
        LinkRecord record(source, destination);
        record.name = WFWStyledText::FromMacRoman(stored.type);
        if (!stored.guard.empty() && stored.guard != "Textlink")
            record.guard = "guard(" + WFWStyledText::FromMacRoman(stored.guard) + ")";
        record.sourceStart = stored.sourceStart;
        record.sourceLength = stored.sourceLength;
        record.destStart = stored.destStart;
        record.destLength = stored.destLength;
        NodeLinks(source).CreateLink(record);
    }
}

}  // namespace weft
