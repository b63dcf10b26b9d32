#pragma once

#include <memory>
#include <utility>

#include "formats/document/Veska.h"
#include "model/collections/SelectionPolicy.h"
#include "model/nodes/NodeFacade.h"
#include "tests/controllers/PasteFakes.h"
#include "tests/controllers/commands/CommandsFixture.h"
#include "tests/formats/keyring/FakeKeyring.h"

namespace weft::test {

// The document's selection, which selecting a list changes too.
class ListSelector : public DocumentSelector {
public:
    ListSelector(CallLog* log, Hypertext* document) : DocumentSelector(log, document), document_(document) {}
    void selectNodes(NodeVector const& notes, bool extend) override {
        DocumentSelector::selectNodes(notes, extend);
        if (!extend) document_->Selection()->ClearSelection();
        for (Node* note : notes) NodeSelection(note).Select(true);
    }

private:
    Hypertext* document_;
};

// Where the test says: a note under every point, and map points shifted by an offset.
class PlacedGeometry : public MapGeometry {
public:
    SPoint mapPointFor(SPoint const& point) const override { return point + offset; }
    SPoint screenPointFor(SPoint const& point) const override { return point - offset; }
    Node* nodeAtScreen(SPoint const&, NodeVector const&) const override { return under; }
    Node* linkableNodeAtScreen(SPoint const&, Node*) const override { return under; }
    Node* potentialContainerAt(SPoint const&, NodeVector const&) const override { return nullptr; }

    SPoint offset;
    Node* under = nullptr;
};

// A map view over a document of the program's own kind, which pastes clips, with a fake
// general pasteboard and an importer of plain text.
class ClipboardTest : public CommandsTest {
protected:
    ClipboardTest() {
        // Made while the test services are installed, the document has the test attributes;
        // those the views read are added again as the view fixtures did.
        document = std::make_unique<Veska>(std::make_shared<FakeKeyring>());
        document->SetDocument(owner);
        using T = AttributeType;
        Props* props = document->AttributeStorage();
        props->CreateNameAttribute("Name", "General");
        props->CreatePrototypeAttribute("Prototype", "General");
        for (char const* name : {"Caption", "TableExpression", "CaptionAlignment", "NameAlignment",
                                 "NameFont", "Shape", "Badge", "CaptionFont", "TextFont"})
            props->CreateBasicAttribute(name, "General", true, T::kString);
        for (char const* name : {"SubtitleColor", "CaptionColor", "OutlineBackgroundColor", "NameColor",
                                 "MapBackgroundColor", "BorderColor"})
            props->CreateBasicAttribute(name, "General", true, T::kColor);
        for (char const* name : {"SubtitleOpacity", "CaptionOpacity", "MapScrollX", "MapScrollY", "Border",
                                 "NameLeading", "SubtitleSize", "CaptionSize", "Opacity", "TitleOpacity",
                                 "TextFontSize", "MapBodyTextSize", "OutlineTextSize"})
            props->CreateBasicAttribute(name, "General", true, T::kNumber);
        for (char const* name : {"NameBold", "NameStrike"})
            props->CreateBasicAttribute(name, "General", true, T::kBoolean);
        document->SetPreferences(settings);
    }

    void SetUp() override {
        MapParts parts;
        parts.selector = std::make_unique<ListSelector>(&log, document.get());
        auto placed = std::make_unique<PlacedGeometry>();
        geometry = placed.get();
        parts.geometry = std::move(placed);
        MakeMap(std::move(parts));
        runner = std::make_unique<MapRunner>(map.get());
        actions.registerActions(runner.get());
    }

    Node* Root() const { return document->Root(); }
    Node* Make(char const* name, Node* container, double x = 0, double y = 0) {
        Node* note = Node::Create(name, container, container->YoungestSon(), x, y);
        NodeFacade(note).SetDouble("Width", 40);
        return note;
    }
    // Selects exactly the notes.
    void Select(NodeVector const& notes) { map->selectNodes(notes, false); }
    // Puts the clipping of the notes on the pasteboard, as copy does.
    void CopyClipping(NodeVector const& notes) {
        Select(notes);
        Run("copy:");
    }
    // Runs paste and delivers the pasteboard's data.
    void Paste() {
        Run("paste:");
        fakes.pasteboard->deliver();
    }

    StPasteFakes fakes;
    PlacedGeometry* geometry = nullptr;
};

}  // namespace weft::test
