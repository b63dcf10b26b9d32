/*
 * Drives the list of a note's outgoing links: selecting, moving, deleting, editing and following
 * them. The fixture links a source note to three others and gives the controller that source.
 * Calls such as promoteLink, edited and setStyle name no link but act on the selected row, so the
 * tests select one first. They then check the rows, the enabled controls, the link itself, the
 * undo, the document's count of modifications, or the prototype of the link's destination.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "browsers/LinkViewController.h"
#include "model/links/Link.h"
#include "model/links/LinkRecord.h"
#include "model/nodes/Node.h"
#include "platform/UndoManager.h"
#include "tests/export/ExportNotes.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft::test {
namespace {

class LinkBrowserTest : public ExportNotes {
protected:
    LinkBrowserTest() {
        source = Make("Source");
        for (char const* name : {"One", "Two", "Three"}) LinkTo(Make(name));
        controller.forNote(source);
    }
    // Names each link "untitled", the type the controls are expected to show; a URL makes it a web
    // link.
    Link* LinkTo(Node* destination, std::string const& url = "") {
        LinkRecord record(source, destination);
        record.url = url;
        record.name = "untitled";
        return document->CreateLink(record);
    }
    std::string Names() {
        std::string names;
        // Puts a blank after each name, the last one included, so expected strings end with a
        // blank.
        for (int row = 0; row < controller.numberOfRows(); ++row) names += controller.cellAt(row).name + " ";
        return names;
    }

    Node* source = nullptr;
    std::shared_ptr<platform::UndoManager> undo = platform::UndoManager::Make();
    LinkViewController controller{undo};
};

TEST_F(LinkBrowserTest, UpIsOffOnTheFirstRowAndDownOnTheLast) {
    EXPECT_EQ(Names(), "One Two Three ");
    // Nothing is selected yet, so there is nothing to delete.
    EXPECT_FALSE(controller.enableButtons().deleteEnabled);
    controller.selectRow(0);
    LinkViewController::Controls first = controller.enableButtons();
    EXPECT_FALSE(first.upEnabled);
    EXPECT_TRUE(first.downEnabled);
    EXPECT_TRUE(first.fieldsEnabled);
    EXPECT_EQ(first.linkType, "untitled");
    controller.selectRow(2);
    EXPECT_TRUE(controller.enableButtons().upEnabled);
    EXPECT_FALSE(controller.enableButtons().downEnabled);
}

TEST_F(LinkBrowserTest, MovingARowKeepsItSelectedAndDeletingIsUndoable) {
    controller.selectRow(1);
    // The selection follows the link and not the row number: "Two" goes from row 1 to row 0 and
    // stays selected, so the deletion that follows removes it.
    controller.promoteLink();
    EXPECT_EQ(Names(), "Two One Three ");
    EXPECT_EQ(controller.selectedRow(), 0);
    controller.deleteLink();
    EXPECT_EQ(Names(), "One Three ");
    EXPECT_EQ(controller.selectedRow(), 0);
    controller.selectRow(1);
    // This removes "Three", the last row. No row takes its place, so the selection falls back to
    // row 0, the only one left.
    controller.forwardDelete();
    EXPECT_EQ(Names(), "One ");
    EXPECT_EQ(controller.selectedRow(), 0);
    // Both deletions of this turn of the main loop come back together; the move stays.
    EXPECT_EQ(undo->UndoActionName(), "Delete link");
    undo->Undo();
    EXPECT_EQ(Names(), "Two One Three ");
}

TEST_F(LinkBrowserTest, EditsChangeTheChosenLinkAndAWebLinkShowsAsSuch) {
    Link* web = LinkTo(Make("Page"), "https://example.org");
    // The link was made after the controller got its note, yet it has a row without a second
    // forNote. It shows as a web link and not by its destination's name, "Page".
    EXPECT_EQ(controller.cellAt(3).name, "(web link)");
    // A row past the end gives an empty cell, so a caller need not check the range first.
    EXPECT_EQ(controller.cellAt(9).name, "");
    controller.select(web);
    EXPECT_EQ(controller.selectedRow(), 3);
    controller.edited(LinkViewController::Field::kTitle, "A title");
    controller.setStyle(LinkViewController::Style::kBold, true);
    EXPECT_EQ(web->Title(), "A title");
    EXPECT_TRUE(controller.enableButtons().bold);
    // Returns the look to normal, which takes back the bold set above.
    controller.useDefault();
    EXPECT_TRUE(web->GetStyle().IsNormal());
    // Follows the link of the row it is given, not the selected one, which is row 3 here. A row
    // without a link gives null.
    EXPECT_EQ(controller.followLink(0)->Name(), "One");
    EXPECT_EQ(controller.followLink(7), nullptr);
}

// Closing the window offers to save only an edited document, and autosave takes only those.
TEST_F(LinkBrowserTest, EveryEditInTheBrowserMarksTheDocumentEdited) {
    // Stands in for the owning document and counts how often it is marked as modified.
    auto owner = std::make_shared<TestDocument>();
    document->SetDocument(owner);
    controller.selectRow(0);
    using Field = LinkViewController::Field;
    using Style = LinkViewController::Style;
    // The text only labels a failure; the function makes the edit on the selected link.
    struct Case {
        char const* edit;
        std::function<void()> make;
    };
    // The cases run in order on one link and build on each other. Moving down comes before moving
    // up because the link starts in the first row, from which it can only go down, and the default
    // look comes after styles that it can clear.
    Case const cases[] = {
        {"link type", [&] { controller.setLinkType("agree"); }},
        {"colour", [&] { controller.setColor("red"); }},
        {"bold", [&] { controller.setStyle(Style::kBold, true); }},
        {"dashed", [&] { controller.setStyle(Style::kDashed, true); }},
        {"dotted", [&] { controller.setStyle(Style::kDotted, true); }},
        {"linear", [&] { controller.setStyle(Style::kLinear, true); }},
        {"default look", [&] { controller.useDefault(); }},
        {"arrow", [&] { controller.setArrowType(1); }},
        {"URL", [&] { controller.edited(Field::kURL, "https://example.org"); }},
        {"target", [&] { controller.edited(Field::kTarget, "_blank"); }},
        {"title", [&] { controller.edited(Field::kTitle, "A title"); }},
        {"class", [&] { controller.edited(Field::kClass, "note"); }},
        {"guard", [&] { controller.edited(Field::kGuard, "$Checked"); }},
        {"moving down", [&] { controller.demoteLink(); }},
        {"moving up", [&] { controller.promoteLink(); }},
    };
    for (Case const& c : cases) {
        // Cleared before each edit, so that an earlier one cannot answer for it.
        owner->modified = 0;
        c.make();
        EXPECT_GT(owner->modified, 0) << c.edit;
    }
}

// As the link edit action does: the prototype type moves the destination's prototype with it.
TEST_F(LinkBrowserTest, ChoosingThePrototypeTypeMakesTheSourceTheDestinationsPrototype) {
    // A prototype unrelated to the link, which a change between two ordinary types must leave in
    // place.
    Node* other = Make("Other");
    controller.selectRow(0);
    Link* link = controller.chosenLink();
    ASSERT_NE(link, nullptr);
    Node* destination = link->DestNode();
    struct Case {
        char const* from;
        char const* to;
        Node* before;
        Node* after;
    };
    // Choosing the type sets the source as prototype, leaving it takes the prototype away, and
    // choosing it again changes nothing.
    for (Case const& test :
         {Case{"untitled", "prototype", nullptr, source}, Case{"prototype", "agree", source, nullptr},
          Case{"untitled", "agree", other, other}, Case{"prototype", "prototype", source, source}}) {
        // The starting state is set directly on the link and its destination, not through the
        // controller, so only the one call below is tested.
        link->SetName(test.from);
        destination->SetPrototype(test.before);
        controller.setLinkType(test.to);
        EXPECT_EQ(link->Name(), test.to);
        EXPECT_EQ(destination->GetPrototype(), test.after) << test.from << " to " << test.to;
    }
}

}  // namespace
}  // namespace weft::test
