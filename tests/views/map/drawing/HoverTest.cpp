/*
 * Drives a HoverController with a recording box and a fake clock, so waits and fades pass without
 * real time. A test calls displayAt, moves the clock on with Wait, then reads the box's list of
 * calls or the controller's own state. The pointer and button are plain fields of the box, changed
 * in the middle of a wait.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "language/Language.h"
#include "model/expressions/Action.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "tests/views/ViewsFixture.h"
#include "tests/views/map/MapFakes.h"
#include "views/map/drawing/HoverController.h"

namespace weft {
namespace {

// A box that notes what it is told, with a pointer and button the test moves.
class RecordingBox : public HoverController::Box {
public:
    void show(SRect const& location, std::string const& message, SFont const&) override {
        calls.push_back("show " + message);
        shownAt = location;
        showing = true;
    }
    void fadeTo(double alpha, double) override { calls.push_back(alpha > 0 ? "fade in" : "fade out"); }
    void hide() override {
        calls.push_back("hide");
        showing = false;
    }
    bool isShowing() const override { return showing; }
    SPoint pointer() const override { return at; }
    bool mouseButtonDown() const override { return down; }

    std::vector<std::string> calls;
    SRect shownAt;
    bool showing = false;
    SPoint at;
    bool down = false;
};

class Hover : public test::ViewsTest {
protected:
    Hover() {
        InstallLanguage();
        document->AttributeStorage()->CreateBasicAttribute("HoverExpression", "General", true,
                                                           AttributeType::kAction);
        // The attribute holds an action, so the quotes belong to the expression; its result is the
        // bare words.
        NodeFacade(note).SetString("HoverExpression", "\"more about it\"");
        box.at = SPoint(20, 20);
    }

    ~Hover() override { Action::Install(nullptr); }

    void Wait(double seconds) { services.AdvanceTo(services.clock + seconds); }

    Node* note = Node::Create("Note", document->Root());
    SRect const frame{10, 10, 110, 60};
    SRect const visible{0, 0, 800, 600};
    test::FakeServices services;
    RecordingBox box;
    // Declared after box and services because it is built from both and must go before them.
    HoverController hover{box, services.Make()};
};

TEST_F(Hover, TheBoxComesUpBesideTheNoteAfterTheWaitAndFadesIn) {
    hover.displayAt(frame, note, visible);
    Wait(0.9);
    EXPECT_TRUE(box.calls.empty());
    Wait(0.2);
    EXPECT_EQ(box.calls, (std::vector<std::string>{"show more about it", "fade in"}));
    // The box stands 10 right of the note, level with its top: 110 + 10 = 120, and is 200 by 100.
    EXPECT_EQ(box.shownAt, SRect(120, 10, 320, 110));
    EXPECT_FALSE(hover.revealed());
    Wait(0.5);
    EXPECT_TRUE(hover.revealed());

    hover.cancelFor(Node::Create("Other", document->Root()));
    EXPECT_TRUE(hover.revealed());
    hover.cancelFor(nullptr);
    Wait(0.5);
    EXPECT_EQ(box.calls.back(), "hide");
}

TEST_F(Hover, NoTextOrANarrowMapShowsNothing) {
    NodeFacade(note).SetString("HoverExpression", "");
    hover.displayAt(frame, note, visible);
    NodeFacade(note).SetString("HoverExpression", "\"text\"");
    // The text is there this time, but 199 is one short of the box's width of 200.
    hover.displayAt(frame, note, SRect(0, 0, 199, 600));
    Wait(2);
    EXPECT_TRUE(box.calls.empty());
}

TEST_F(Hover, TheBoxStaysInsideTheVisibleAreaAndOffTheNote) {
    // Beside the first note the box would reach 960, past 800, so it moves left to end at 790;
    // there it covers the note and drops to 60 + 10 = 70. In the second case 790 already clears
    // the note at 792, so the top stays at 10.
    struct Case {
        char const* name;
        SRect frame;
        SRect expected;
    } const cases[] = {
        {"at the right edge, overlapping: below the note", SRect(650, 10, 750, 60), SRect(590, 70, 790, 170)},
        {"at the very edge: left of the note", SRect(792, 10, 798, 60), SRect(590, 10, 790, 110)},
        {"at the bottom: lifted", SRect(10, 550, 110, 590), SRect(120, 490, 320, 590)},
    };
    for (auto const& c : cases) {
        hover.displayAt(c.frame, note, visible);
        EXPECT_EQ(hover.location(), c.expected) << c.name;
    }
}

TEST_F(Hover, APressOrAMoveDuringTheWaitSuppressesTheBox) {
    hover.displayAt(frame, note, visible);
    box.down = true;
    Wait(1.1);
    box.down = false;
    hover.displayAt(frame, note, visible);
    // Outside the note's frame, which ends at (110, 60).
    box.at = SPoint(300, 300);
    Wait(1.1);
    EXPECT_TRUE(box.calls.empty());
    EXPECT_EQ(hover.node(), nullptr);
}

TEST_F(Hover, ACancelDuringTheFadeInFadesOutAfterIt) {
    hover.displayAt(frame, note, visible);
    Wait(1.1);
    // The fade in has begun and runs to its end first, so the cancel records nothing yet.
    hover.cancel();
    EXPECT_EQ(box.calls.back(), "fade in");
    Wait(0.5);
    EXPECT_EQ(box.calls.back(), "fade out");
    Wait(0.5);
    EXPECT_EQ(box.calls.back(), "hide");
    EXPECT_FALSE(hover.revealed());
}

}  // namespace
}  // namespace weft
