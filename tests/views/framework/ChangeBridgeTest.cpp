/*
 * Checks that a ChangeableView turns a document's changes into questions and notices for a
 * TChangeable target. Changes gathered in a StChanges batch are delivered when the batch closes:
 * the view asks the target about the entries, then tells it to redraw or lay out according to its
 * answers. Delivery takes place on the main thread, so a batch closed on a worker waits for the
 * main loop. The recording target keeps the calls in order, and tests clear them first to drop
 * what the setup caused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "model/changes/ChangeBits.h"
#include "model/nodes/Node.h"
#include "model/changes/StChanges.h"
#include "platform/MainQueue.h"
#include "tests/platform/Waits.h"
#include "tests/support/TestSupport.h"
#include "tests/views/ViewsFixture.h"
#include "views/framework/ChangeableView.h"
#include "views/framework/TChangeable.h"

namespace weft {
namespace {

// Answers from masks over the change bits and records every call with its thread.
class RecordingTarget : public TChangeable {
public:
    bool isLayoutNeededFor(Node const*, std::uint64_t bits) override {
        // The names of questions end in "?", which is what Notices goes by to leave them out. The
        // answer is yes if any of the change's bits is in the mask.
        return Ask("layout?", bits & layoutMask);
    }
    bool isUpdateNeededFor(Node const*, std::uint64_t bits) override {
        return Ask("update?", bits & updateMask);
    }
    bool isTextUpdateNeededFor(Node const*, std::uint64_t bits) override {
        return Ask("text?", bits & textMask);
    }
    void itemHasMoved() override { Record("itemHasMoved"); }
    void updateGeometry() override { Record("updateGeometry"); }
    void redraw() override { Record("redraw"); }
    void redrawText() override { Record("redrawText"); }
    void documentHasChanged() override { Record("documentHasChanged"); }
    void itemOrderHasChanged() override { Record("itemOrderHasChanged"); }
    std::string kind() const override { return "KlxMap"; }
    void willDelete(Node const*) override { Record("willDelete"); }

    // The calls other than questions, in order.
    std::vector<std::string> Notices() const {
        std::vector<std::string> notices;
        for (auto const& call : calls)
            if (call.back() != '?') notices.push_back(call);
        return notices;
    }
    int Count(std::string const& name) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }

    // By default only a change of children needs a layout and only a change of content needs new
    // text, while any change at all needs an update. Tests narrow a mask to get a no.
    std::uint64_t layoutMask = ChangedChildren;
    std::uint64_t updateMask = ~0ull;
    std::uint64_t textMask = ChangedContent;
    std::vector<std::string> calls;
    // Grows in step with calls, so entry i is the thread that made call i.
    std::vector<std::thread::id> threads;

private:
    bool Ask(std::string name, bool answer) {
        Record(std::move(name));
        return answer;
    }
    void Record(std::string name) {
        calls.push_back(std::move(name));
        threads.push_back(std::this_thread::get_id());
    }
};

class Bridge : public test::ViewsTest {
protected:
    // Puts the bridge in the place of the view the base fixture had registered, so that view takes
    // no part in these tests.
    Bridge() {
        owner->RemoveView(view.get());
        owner->AddView(bridge);
    }

    Node* a = Node::Create("A", document->Root());
    Node* b = Node::Create("B", document->Root(), a);
    std::shared_ptr<RecordingTarget> target = std::make_shared<RecordingTarget>();
    std::shared_ptr<ChangeableView> bridge = std::make_shared<ChangeableView>(target);
};

TEST_F(Bridge, AnEntryWithoutANoteRelaysOutAtOnce) {
    target->calls.clear();
    {
        // The inner braces end the batch's life before the checks, because its destructor is what
        // delivers the changes.
        StChanges batch(document.get());
        document->AddChange(nullptr, ChangedChildren);
    }
    // With no note to ask about, the target gets no questions and goes straight to a full layout.
    EXPECT_EQ(target->calls, (std::vector<std::string>{"updateGeometry", "redraw"}));
}

TEST_F(Bridge, UpdatesAreAskedUntilYesAndLayoutForEveryEntry) {
    // Refusing every layout forces the bridge to go on asking about it, so both entries are tried.
    // The first yes to an update settles that question for the whole batch, which leaves one
    // "update?" and one redraw.
    target->layoutMask = 0;
    target->calls.clear();
    {
        StChanges batch(document.get());
        document->AddChange(a, ChangedNode);
        document->AddChange(b, ChangedNode);
    }
    EXPECT_EQ(target->Count("update?"), 1);
    EXPECT_EQ(target->Count("layout?"), 2);
    EXPECT_EQ(target->Notices(), std::vector<std::string>{"redraw"});
}

TEST_F(Bridge, TextAndLayoutRefreshInOrder) {
    target->calls.clear();
    {
        StChanges batch(document.get());
        document->AddChange(a, ChangedContent);
        document->AddChange(b, ChangedChildren);
    }
    // The text is refreshed before the layout, and each refresh ends in its own redraw. The
    // layout's redraw also covers the ordinary update, so no third one follows.
    EXPECT_EQ(target->Notices(),
              (std::vector<std::string>{"redrawText", "redraw", "updateGeometry", "redraw"}));
    EXPECT_EQ(bridge->Kind(), "KlxMap");
}

TEST_F(Bridge, AnIgnoringChangeableHearsNothing) {
    struct Ignoring : ChangeableView {
        using ChangeableView::ChangeableView;
        bool IgnoringChanges() const override { return true; }
    };
    owner->RemoveView(bridge.get());
    owner->AddView(std::make_shared<Ignoring>(target));
    target->calls.clear();
    // Set outside any explicit batch, a width change would normally reach the view. Here not even
    // a question may arrive.
    a->SetDouble("Width", 5);
    EXPECT_TRUE(target->calls.empty());
}

TEST_F(Bridge, ABatchClosedOnAWorkerReachesTheTargetOnTheMainThread) {
    target->calls.clear();
    std::thread worker([&] {
        StChanges batch(document.get());
        document->AddChange(a, ChangedContent);
    });
    // Joining first means that the worker has closed its batch, and that the calls are not read
    // while it still runs. Nothing has arrived yet, as the main loop has not been pumped.
    worker.join();
    EXPECT_TRUE(target->calls.empty());
    // A change of content brings two redraws, one with the text and one for the update, so the
    // wait ends only at the second.
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return target->Count("redraw") == 2; }, test::kPatience));
    // Questions count here too: the target must be asked, not just notified, on the main thread.
    for (auto thread : target->threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(Bridge, ABridgeReleasedBeforeTheMainThreadRunsIsNeverCalled) {
    target->calls.clear();
    std::thread worker([&] {
        StChanges batch(document.get());
        document->AddChange(a, ChangedContent);
    });
    worker.join();
    // Both the owner and the fixture have to let go, or the bridge would still be alive when the
    // queued delivery runs.
    owner->RemoveView(bridge.get());
    bridge.reset();
    // A marker queued after the delivery tells when the delivery has had its turn.
    bool drained = false;
    platform::RunOnMain([&drained] { drained = true; });
    // Without this wait an empty list would prove nothing, as the delivery might simply not have
    // run yet.
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return drained; }, test::kPatience));
    EXPECT_TRUE(target->calls.empty());
}

TEST_F(Bridge, AGoneTargetAnswersNoAndHearsNothing) {
    // The bridge does not keep its target alive, so dropping the fixture's pointer is enough to
    // end it. From then on questions answer no, the kind is empty, and notices return without
    // calling anything.
    target.reset();
    EXPECT_FALSE(bridge->IsUpdateNeeded(a, ~0ull));
    EXPECT_FALSE(bridge->IsLayoutNeeded(a, ~0ull));
    EXPECT_FALSE(bridge->IsTextUpdateNeeded(a, ~0ull));
    EXPECT_EQ(bridge->Kind(), "");
    bridge->RefreshLayout();
    bridge->DocumentHasChanged();
}

TEST_F(Bridge, NoticesReachTheTarget) {
    target->calls.clear();
    bridge->WillDelete(a);
    bridge->DocumentHasChanged();
    EXPECT_EQ(target->calls, (std::vector<std::string>{"willDelete", "documentHasChanged"}));
}

}  // namespace
}  // namespace weft
