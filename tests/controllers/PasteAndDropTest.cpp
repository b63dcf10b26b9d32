/*
 * Exercises dropping onto a map, reading pasteboard data, copying a view's link and translating
 * pasteboard kinds. In the drop tests the fixture makes three sibling notes, and a KlxMapDrop
 * turns DropData into an importer and a new note whose place depends on what the fake geometry
 * says lies under the pointer. The outcome is read back from the node tree, the undo name, the
 * call log and the fakes, which the steps of a test share, so the order of steps matters. The
 * later tests need no document: they fill a PasteboardData by hand and question KlxMapDrag,
 * KlxMapPaste or Pasteboard about it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "controllers/KlxMapDrag.h"
#include "controllers/KlxMapDrop.h"
#include "controllers/KlxMapPaste.h"
#include "exchange/import/ImportManager.h"
#include "exchange/import/ImportableFiles.h"
#include "exchange/import/ImportableText.h"
#include "exchange/import/PasteboardKinds.h"
#include "model/document/ActionContext.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/NodeMaker.h"
#include "tests/controllers/commands/ClipboardFixture.h"
#include "tests/exchange/import/ImportPictures.h"
#include "tests/support/TestSupport.h"
#include "views/framework/URLMaker.h"

namespace weft {
namespace {

class Dropping : public test::ClipboardTest {
protected:
    void SetUp() override {
        ClipboardTest::SetUp();
        a = Make("A", Root(), 10, 10);
        b = Make("B", Root(), 100, 10);
        c = Make("C", Root(), 200, 10);
        // The drop takes the runner, so it is held in an optional and built here, after the base
        // SetUp, rather than with the fixture's other members.
        drop.emplace(runner.get());
    }
    static DropData Text(std::string const& text, SPoint const& at = SPoint(900, 900)) {
        return DropData{"text/plain;charset=utf-8", text, at};
    }
    // Reads the document's own record of the drag through a new facade. That record is separate
    // from what the drop answers in isDragging and dragging, so tests can check that the two
    // agree.
    NodeVector Dragged() const { return HypertextFacade(document.get()).CurrentContext()->IsDragging(); }

    std::optional<KlxMapDrop> drop;
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
};

TEST_F(Dropping, ADropOnANoteFollowsItOnAnAdornmentOrTheBackgroundTheLastChild) {
    Node* adornment = NodeMaker(Root()).MakeAdornment("Band", Root(), c);
    struct Case {
        char const* name;
        Node* under;
        bool followsIt;  // else it follows the last child
    };
    for (Case const& one : std::vector<Case>{
             {"a note", b, true}, {"an adornment", adornment, false}, {"the background", nullptr, false}}) {
        SCOPED_TRACE(one.name);
        geometry->under = one.under;
        // Read before the drop, because each drop adds a sibling and changes which child is last.
        // For the background case the last child is the note made by the adornment case.
        Node* const elder = one.followsIt ? one.under : Root()->YoungestSon();
        EXPECT_EQ(drop->draggingEntered(Text("")), KlxMapDrop::kGenericOperation);
        // With the log emptied after draggingEntered, a highlighter.remove found below must come
        // from performDragOperation.
        log.clear();
        EXPECT_TRUE(drop->performDragOperation(Text(one.name)));
        Node* made = elder->Brother();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Name(), one.name);
        EXPECT_EQ(UndoName(), "Create note");
        EXPECT_NE(std::find(log.begin(), log.end(), "highlighter.remove"), log.end());
        EndTurn();
    }
}

TEST_F(Dropping, TheNoteLandsAtTheMapPointOfTheDropAndAnEmptyContainerTakesItFirst) {
    // The drop at (700, 500) plus this offset gives the map point (700 - 50, 500 + 20) = (650,
    // 520), which the new note's Xpos and Ypos must hold.
    geometry->offset = SPoint(-50, 20);
    // C has no children yet, so there is no last child to follow and the dropped note has to
    // become its first son.
    map->setParent(c);
    drop->performDragOperation(Text("Inside", SPoint(700, 500)));
    ASSERT_NE(c->Son(), nullptr);
    EXPECT_EQ(c->Son()->Name(), "Inside");
    EXPECT_EQ(NodeFacade(c->Son()).GetDouble("Xpos"), 650);
    EXPECT_EQ(NodeFacade(c->Son()).GetDouble("Ypos"), 520);
    // Adornments are allowed in maps only.
    EXPECT_TRUE(fakes.sourceAllowedAdornments);
    // The fake importer factory stores the source's answer each time an importer is made. The flag
    // was true after the map drop, so false below can come only from this second import.
    map->beOutline();
    drop->import(Text("Listed"), c, nullptr);
    EXPECT_FALSE(fakes.sourceAllowedAdornments);
}

TEST_F(Dropping, WhatCannotBeImportedIsOfferedTheGenericOperationAndRecordsNothing) {
    DropData const picture{"image/png", "\x89PNG", SPoint(900, 900)};
    EXPECT_EQ(drop->draggingEntered(picture), KlxMapDrop::kGenericOperation);
    // The factory reads this flag when it makes an importer, so setting it just before the drop is
    // enough. The importer then reports DontCreate, and no undo step may remain.
    fakes.dontCreate = true;
    drop->performDragOperation(picture);
    EXPECT_FALSE(runner->undo->CanUndo());
}

TEST_F(Dropping, TheDraggedNoteIsToldToTheDocumentOnceAndEndsWithTheDrop) {
    EXPECT_FALSE(drop->isDragging(a));
    // Dragging one selected note carries the whole selection: A is the note named, yet A and B are
    // recorded.
    Select(NodeVector({a, b}));
    drop->setDragging(a);
    EXPECT_TRUE(drop->isDragging(a));
    EXPECT_EQ(Dragged(), NodeVector({a, b}));
    // The same note again leaves the document's record alone.
    Select(NodeVector(c));
    drop->setDragging(a);
    EXPECT_EQ(Dragged(), NodeVector({a, b}));
    log.clear();
    drop->concludeDragOperation(Text(""));
    EXPECT_EQ(drop->dragging(), nullptr);
    EXPECT_TRUE(Dragged().empty());
    // Items held back during the drag take their values.
    EXPECT_NE(std::find(log.begin(), log.end(), "valet.redrawOwedItems"), log.end());
}

TEST_F(Dropping, DragScrollingFollowsThePointerFromItsLastStep) {
    map->setVisibleRect(SRect(300, 200, 1100, 800));
    KlxMapDrag& drag = drop->dragPolicy();
    // The step from (40, 40) to (50, 30) is +10 and -10, and the visible origin moves the opposite
    // way: (300 - 10, 200 + 10) = (290, 210).
    drag.startDrag(SPoint(40, 40));
    EXPECT_EQ(drop->dragDistance(SPoint(40, 40)), 0);
    // 10 points right and 10 up.
    EXPECT_EQ(drop->drag(SPoint(50, 30), map.get()), SPoint(290, 210));
    EXPECT_EQ(drag.dragPoint(), SPoint(50, 30));
    // Distance is still measured from where the drag started, not from the last step: (43, 44) is
    // 3 and 4 away from (40, 40), which gives 5. From (50, 30) it would be more than 15.
    EXPECT_EQ(drop->dragDistance(SPoint(43, 44)), 5);
}

TEST_F(Dropping, AnItemReadsItsDropsThroughTheMapsDragPolicy) {
    ItemWidgets widgets;
    widgets.surface = std::make_unique<test::RecordingItemSurface>(&log);
    widgets.name = std::make_unique<test::FakeField>();
    widgets.subtitle = std::make_unique<test::FakeField>();
    widgets.caption = std::make_unique<test::FakeField>();
    map->beOutline();
    // The body runs from (164, 164) to (336, 236).
    MapItemController& item =
        Item(b, SRect(100, 100, 400, 300),
             MapItemController::Make(std::move(widgets), std::make_unique<KlxMapDrag>()));
    // Below the middle of the body and left of it, the drop follows the note.
    DropData const dropped = Text("On B", SPoint(200, 220));
    EXPECT_TRUE(item.performDragOperation(DragInfo{dropped, dropped.location}));
    ASSERT_EQ(commands->imports.size(), 1u);
    // The pair is the container and the sibling to follow, so the note goes into the root right
    // after B.
    EXPECT_EQ(commands->imports[0], std::make_pair(Root(), b));
    EXPECT_EQ(commands->drops[0].data, "On B");
    // The item put the dropped data into the KlxMapDrag it was built with, so the text can still
    // be read from that policy after the drop.
    EXPECT_EQ(static_cast<KlxMapDrag*>(item.dragPolicy())->stringForType(Clipping::kTextType), "On B");
}

TEST_F(Dropping, CopyURLPutsTheViewsLinkAsPlainText) {
    class Links : public URLMaker {
    public:
        std::string forViewState(ViewState const&) const override { return "kelpforge://doc/view"; }
    };
    URLMaker::Install(std::make_shared<Links>());
    EXPECT_FALSE(Enabled("copyURL:"));
    Select(NodeVector(a));
    ASSERT_TRUE(Enabled("copyURL:"));
    Run("copyURL:");
    // The maker is installed for the whole program, so it is taken out again to keep later tests
    // from getting this link.
    URLMaker::Install(nullptr);
    EXPECT_EQ(fakes.pasteboard->held.Types(), std::vector<std::string>{Clipping::kTextType});
    EXPECT_EQ(fakes.pasteboard->held.StringForType(Clipping::kTextType), "kelpforge://doc/view");
}

TEST_F(Dropping, ADroppedOPMLFileMakesItsOutlineAndOneUndoRemovesIt) {
    std::filesystem::path const file = test::TemporaryFolder() / "plan.opml";
    // The stream is a temporary, so it closes at the end of this statement and the file is
    // complete before the drop reads it.
    std::ofstream(file) << "<opml version=\"2.0\"><body><outline text=\"Tides\"><outline text=\"Neap\"/>"
                           "</outline><outline text=\"Winds\"/></body></opml>";
    // Replaces the text importer that the fakes installed, because this test needs a real import
    // that reads the file.
    Importer::Install(ImportManager::Maker());
    EXPECT_TRUE(drop->performDragOperation(DropData{"text/uri-list", "file://" + file.string() + "\r\n", {900, 900}}));
    Node* made = c->Brother();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "plan.opml");
    ASSERT_NE(made->Son(), nullptr);
    EXPECT_EQ(made->Son()->Name(), "Tides");
    EXPECT_EQ(made->Son()->Brother()->Name(), "Winds");
    EXPECT_EQ(UndoName(), "Create note");
    EndTurn();
    // The imported note and its outline go together in a single undo, which leaves C as the last
    // child again.
    runner->undo->Undo();
    EXPECT_EQ(c->Brother(), nullptr);
}

TEST(PasteboardHolder, MakesItemsAndPicturesOfWhatWasRead) {
    std::filesystem::path const file = test::TemporaryFolder() / "list.opml";
    std::ofstream(file) << "<opml/>";
    PasteboardData read;
    // Each line of the URI list becomes an item of its own. The second names a remote host, so it
    // still counts as an item but yields no importable file.
    read.Put("text/uri-list", "file://" + file.string() + "\nfile://far.example/list.opml\n");
    read.Put(Clipping::kTextType, "words");
    read.Put("image/png", test::PNG(3, 2));
    KlxMapDrag drag;
    drag.setPasteboard(read);
    std::vector<PasteboardData const*> const items = drag.pasteboardItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_NE(dynamic_cast<ImportableOPMLFile*>(drag.importableForItem(*items[0], PasteboardKinds::kFileURL).get()),
              nullptr);
    EXPECT_EQ(drag.importableForItem(*items[1], PasteboardKinds::kFileURL), nullptr);
    // The plain text is reached through the first item, which therefore carries the other kinds
    // read along with its file URL.
    EXPECT_NE(dynamic_cast<ImportableText*>(drag.importableForItem(*items[0], PasteboardKinds::kPlainText).get()),
              nullptr);
    ASSERT_TRUE(drag.image());
    EXPECT_EQ(drag.image()->Width(), 3);
}

TEST(PasteboardHolder, AnswersOnlyForKindsOffered) {
    KlxMapPaste paste;
    EXPECT_FALSE(paste.has(Clipping::kTextType));
    EXPECT_TRUE(paste.pasteboardItems().empty());
    PasteboardData offered;
    // Offered without data: the kind is known but has no string, so stringForType answers nullopt
    // just as it does for text/rtf, which was not offered at all.
    offered.Offer("image/png");
    offered.Put(Clipping::kTextType, "words");
    paste.setPasteboard(offered);
    EXPECT_EQ(paste.stringForType(Clipping::kTextType), "words");
    EXPECT_EQ(paste.stringForType("text/rtf"), std::nullopt);
    EXPECT_EQ(paste.stringForType("image/png"), std::nullopt);
    ASSERT_EQ(paste.pasteboardItems().size(), 1u);
    EXPECT_EQ(paste.stringForItem(*paste.pasteboardItems()[0], Clipping::kTextType), "words");
    // Without a valid document there is no clipping kind.
    EXPECT_EQ(paste.scrapType(), "");
    // A new drag holds no pasteboard until setPasteboard is called, while adornments are allowed
    // from the start.
    EXPECT_FALSE(KlxMapDrag().pasteboard() != nullptr);
    EXPECT_TRUE(KlxMapDrag().allowAdornments());
}

TEST(Pasteboard, TheProgramsKindsBecomePrivateMimeTypesAndBack) {
    // The first two kinds gain the application/x- prefix and lose it on the way back; the last two
    // are already MIME types and pass through unchanged both ways.
    for (auto [kind, mime] : std::vector<std::pair<char const*, char const*>>{
             {"org.weftwander.scrap", "application/x-org.weftwander.scrap"},
             {"org.weftwander.metadata", "application/x-org.weftwander.metadata"},
             {"text/plain;charset=utf-8", "text/plain;charset=utf-8"},
             {"application/pdf", "application/pdf"}}) {
        EXPECT_EQ(Pasteboard::MimeTypeFor(kind), mime);
        EXPECT_EQ(Pasteboard::KindFor(mime), kind);
    }
    // The prefix alone does not mark a kind as the program's own: another program's type must come
    // back whole, not cut down to other.scrap.
    EXPECT_EQ(Pasteboard::KindFor("application/x-other.scrap"), "application/x-other.scrap");
}

}  // namespace
}  // namespace weft
