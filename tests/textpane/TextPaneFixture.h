#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "controllers/linking/KlxParkingSpaceView.h"
#include "model/links/LinkRecord.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"
#include "platform/MainQueue.h"
#include "tests/controllers/editors/EditorsFixture.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TestSupport.h"
#include "textpane/KlxTextView.h"
#include "textpane/TextPaneController.h"
#include "textpane/TextPaneListener.h"
#include "textpane/TextPaneMap.h"
#include "textpane/TextPaneShader.h"
#include "textpane/TextPaneWidgets.h"
#include "views/controls/ChangeableWindow.h"

namespace weft::test {

// A window a text window or torn-off pop-over is shown in: it keeps what it is told.
class RecordingWindow : public ChangeableWindow {
public:
    void setFrame(SRect const& rect) override { frame = rect; }
    void setTitle(std::string const& text) override { title = text; }
    void close() override { closed = true; }

    SRect frame;
    std::string title;
    bool closed = false;
};

// The map view beside the pane: its selection, and what it was told, with whether each
// notice came on the main thread.
class RecordingPaneMap : public TextPaneMap {
public:
    NodeVector selectedNotes() const override { return selected; }
    bool windowIsKey() const override { return key; }
    void willDeleteLinks() override { Told("willDeleteLinks"); }
    void didDeleteLinks() override { Told("didDeleteLinks"); }
    void willActivateTextPane() override { Told("willActivateTextPane"); }
    void willSetTextTabPane(std::int64_t index) override {
        Told("willSetTextTabPane " + std::to_string(index));
    }
    void addParkingSpace(KlxParkingSpaceView*) override { Told("addParkingSpace"); }
    void focusMap() override { Told("focusMap"); }
    void moveUp() override { Told("moveUp"); }
    void moveDown() override { Told("moveDown"); }
    void showErrors() override { Told("showErrors"); }
    void ignoreMouseDuringPopover() override { Told("ignoreMouseDuringPopover"); }
    void park(LinkRecord const&) override { Told("park"); }
    void edited(Node*) override { Told("edited"); }
    // Kept as the bare selector with no prefix, so a selector spelled like one of the other
    // notices could not be told apart from it.
    void perform(std::string_view selector) override { Told(std::string(selector)); }
    void followLink(Node* destination) override {
        // A null destination leaves the entry "followLink " with its trailing space, so a
        // comparison has to include that space.
        Told("followLink " + (destination != nullptr ? destination->Name() : std::string()));
    }
    void navigate(Link const*) override { Told("navigate"); }
    void visit(Node* note) override { Told("visit " + (note != nullptr ? note->Name() : std::string())); }

    // Every notice passes through here in the order it came, which lets tests compare the tail of
    // the list. A notice from another thread goes into both lists, so an empty offMain shows that
    // all of them came on the main thread. Nothing locks the vectors.
    void Told(std::string const& what) {
        told.push_back(what);
        if (!platform::IsMainThread()) offMain.push_back(what);
    }

    // What the pane reads when it asks the map for its selection; changing it alone tells the pane
    // nothing, which is why Select() also calls updateFor().
    NodeVector selected;
    bool key = true;
    std::vector<std::string> told;
    std::vector<std::string> offMain;
};

// The pane's other widgets, remembering what they show.
class RecordingWidgets : public TextPaneWidgets {
public:
    void focusText() override { ++focused; }
    bool textIsFirstResponder() const override { return false; }
    void scrollSelectionIntoView() override { ++scrolls; }
    bool textIsHidden() const override { return textHidden; }
    double textWidth() const override { return width; }
    bool rulersVisible() const override { return rulers; }
    void setRulersVisible(bool visible) override { rulers = visible; }
    void setTextAlpha(double alpha) override { textAlpha = alpha; }
    void setTextHidden(bool hidden) override { textHidden = hidden; }
    void fadeKeyAttributeButtons() override {}
    void setTitleHidden(bool hidden) override { titleHidden = hidden; }
    void setTitle(std::string const& text) override { titleText = text; }
    std::string title() const override { return titleText; }
    void setTitleColor(PColor const& colour) override { titleColour = colour; }
    void setTitleToolTip(std::string const& text) override { toolTip = text; }
    // Only the size is kept, since it is what the title fitting changes; the family and the two
    // flags are dropped.
    void setTitleFont(std::string const& family, double size, bool, bool) override { titleSize = size; }
    SRect titleBounds() const override { return titleRect; }

    int focused = 0;
    int scrolls = 0;
    bool textHidden = false;
    // Starts well above the 200 points below which the pane hides its text, so the text shows
    // unless a test narrows it. Changing it has no effect until splitViewDidResize() is called.
    double width = 400;
    bool rulers = false;
    double textAlpha = 1;
    bool titleHidden = true;
    std::string titleText;
    PColor titleColour;
    std::string toolTip;
    double titleSize = 0;
    // The room the title is fitted into; a test shrinks it to force a smaller font.
    SRect titleRect{0, 0, 300, 40};
};

// The window around the pane's parking space.
class ParkingHost : public KlxParkingSpaceView::Host {
public:
    Hypertext* hypertext() const override { return document; }
    std::shared_ptr<platform::UndoManager> undoManager() const override { return nullptr; }
    std::shared_ptr<LinkTrackerHost> trackerHost() const override { return nullptr; }
    void showHelp(KlxParkingSpaceView&) override {}
    void setNeedsDisplay() override {}
    // Not owned: the fixture points it at its own document, which has to outlive the parking
    // space's use of this host.
    Hypertext* document = nullptr;
};

// A document of the XML kind, a map beside a text pane, and the pane's parts.
class TextPaneTest : public EditorsTest {
protected:
    // Write-backs wait for the main loop's timeouts, or, given a clock, until the test runs them.
    explicit TextPaneTest(std::shared_ptr<ManualClock> writeBackClock = nullptr)
        : writeBacks(std::move(writeBackClock)) {
        // The parking space was already built by the member initialisers with a host that had no
        // document, so the document is filled in here, before the pane is made and can use the
        // parking space.
        parkingHost->document = document.get();
        pane = TextPaneController::Make({map, view, shader, widgets, parking, nullptr, undo, nullptr});
        // Set before any note is selected, so that no write-back is ever timed by the listener's
        // own clock in a test that passed one.
        if (writeBacks) pane->listener()->setClock(writeBacks);
    }
    ~TextPaneTest() override {
        // Owed edits are stored and a waiting write-back finds the main loop answering.
        pane->willClose();
        // Work already handed to the queue may still need the main loop, so it gets its turn while
        // the pane exists. The pane is then released before the parking space it was given, and
        // both go before the base class takes down its part of the fixture.
        Settle();
        pane.reset();
        parking.reset();
    }

    // Adds the note as the youngest child of the container without selecting it. With empty text
    // the note's text is never set at all.
    Node* Note(std::string const& name, std::string const& text = {}) {
        Node* note = Node::Create(name, container);
        container->AddYoungestSon(note);
        if (!text.empty()) NodeText(note).SetText(text);
        return note;
    }
    void Select(std::vector<Node*> const& notes) {
        NodeVector selected;
        for (Node* note : notes) selected.push_back(note);
        map->selected = selected;
        // The map's selection is set first, so the pane finds the same notes whether it uses the
        // argument or asks the map.
        pane->updateFor(selected);
    }
    // Types the text at the caret, one character at a time.
    void Type(std::string const& text) {
        // Each char is an edit of its own, so " world" makes six. It goes byte by byte, so the
        // text has to be ASCII: a longer UTF-8 character would arrive in pieces.
        for (char c : text) view->insert(std::string(1, c));
    }
    // For results that arrive through the queue and the main loop: the condition is tried again
    // while the loop runs, for at most five seconds. Wrap it in ASSERT_TRUE or EXPECT_TRUE, or a
    // timeout goes unnoticed.
    static bool Eventually(std::function<bool()> const& done) {
        return PumpMainLoopUntil(done, std::chrono::seconds(5));
    }
    // Lets the write-back queue and the main loop run for a while.
    static void Settle() {
        // The condition is never true, so this takes the full 150 milliseconds. It suits checks
        // that something did not happen, where there is no condition to wait for.
        PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(150));
    }

    std::shared_ptr<RecordingPaneMap> map = std::make_shared<RecordingPaneMap>();
    std::shared_ptr<KlxTextView> view = std::make_shared<KlxTextView>();
    std::shared_ptr<RecordingWidgets> widgets = std::make_shared<RecordingWidgets>();
    // Drives the shader's retries only. It is separate from writeBacks, so advancing one never
    // fires the other's timers. It is declared before the shader because members are initialised
    // in this order and the shader takes it.
    std::shared_ptr<ManualClock> timer = std::make_shared<ManualClock>();
    std::shared_ptr<TextPaneShader> shader = std::make_shared<TextPaneShader>(timer);
    std::shared_ptr<ParkingHost> parkingHost = std::make_shared<ParkingHost>();
    std::shared_ptr<KlxParkingSpaceView> parking =
        std::make_shared<KlxParkingSpaceView>(parkingHost, SRect(0, 0, 20, 20));
    // Null unless the test passed a clock, so only fixtures that did may advance it.
    std::shared_ptr<ManualClock> writeBacks;
    std::shared_ptr<TextPaneController> pane;
};

}  // namespace weft::test
