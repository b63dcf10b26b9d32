// The model read on other threads while the main thread edits it. Outcomes are fixed whatever
// the interleaving; the rounds are bounded. Run under ThreadSanitizer to see the races.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/graphics/PColor.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/Props.h"
#include "model/changes/StChanges.h"
#include "model/document/HypertextFacade.h"
#include "model/document/NodeIndex.h"
#include "model/nodes/NodeDeleter.h"
#include "model/nodes/NodeFacade.h"
#include "model/reading/History.h"
#include "platform/OperationQueue.h"
#include "tests/model/nodes/NodesFixture.h"
#include "tests/model/nodes/TestNotes.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

using namespace std::chrono_literals;

// Ends the test program with a message instead of letting a deadlock hang it.
class Watchdog {
public:
    Watchdog()
        : thread_([this] {
              if (done_.WaitFor(60s)) return;
              std::fputs("Deadlock: the threads are still waiting after a minute\n", stderr);
              std::abort();
          }) {}
    ~Watchdog() {
        done_.Open();
        thread_.join();
    }

private:
    test::Gate done_;
    std::thread thread_;
};

// Gives the other threads time to reach the wait the test arranges.
void LetOthersReachTheirWait() {
    std::this_thread::sleep_for(50ms);
}

class Concurrency : public test::DocumentTest {
protected:
    Concurrency() { owner->queue = std::make_unique<platform::WorkQueue>("org.weftwander.test.work"); }
    ~Concurrency() override { StopReaders(); }

    Node* Make(std::string const& name, Node* parent = nullptr) {
        return Node::Create(name, parent != nullptr ? parent : document->Root());
    }

    // Runs the read on the document's work queue until the readers stop.
    void ReadOnWorkQueue(std::function<void()> read) { owner->queue->Async(Loop(std::move(read))); }
    void ReadOnIndexQueue(std::function<void()> read) { document->IndexQueue().Add(Loop(std::move(read))); }
    // Lets each reader finish its round; answers the rounds of the reader that ran least.
    long StopReaders() {
        stop_ = true;
        long fewest = -1;
        for (auto& done : done_) {
            long rounds = done.get();
            fewest = fewest < 0 ? rounds : std::min(fewest, rounds);
        }
        done_.clear();
        return fewest;
    }

private:
    std::function<void()> Loop(std::function<void()> read) {
        auto promise = std::make_shared<std::promise<long>>();
        done_.push_back(promise->get_future());
        return [this, read = std::move(read), promise] {
            long rounds = 0;
            // At least one round, so every reader overlaps the edits it is checked against.
            do {
                read();
                ++rounds;
            } while (!stop_);
            promise->set_value(rounds);
        };
    }

    std::atomic<bool> stop_{false};
    std::vector<std::future<long>> done_;
};

TEST_F(Concurrency, APrototypeLoopIsRefusedWhereverItWouldClose) {
    Node* a = Make("A");
    Node* b = Make("B");
    Node* c = Make("C");
    a->SetPrototype(b);
    b->SetPrototype(c);
    c->SetPrototype(a);
    EXPECT_EQ(c->GetPrototype(), nullptr);
    c->Set("Prototype", "A");
    EXPECT_EQ(c->GetPrototype(), nullptr);
    b->SetPrototype(a);
    EXPECT_EQ(b->GetPrototype(), c);
    a->SetPrototype(a);
    EXPECT_EQ(a->GetPrototype(), b);
    // A chain that does not come back to the note is taken.
    c->SetPrototype(Make("D"));
    EXPECT_EQ(c->GetPrototype()->Name(), "D");
}

// Each thread reads one note of a prototype pair; reading takes one note's lock at a time.
TEST_F(Concurrency, TwoThreadsReadAPrototypePairWithoutDeadlock) {
    Node* a = Make("A");
    Node* b = Make("B");
    a->SetPrototype(b);
    b->SetPrototype(a);
    b->Set("Text", "inherited");
    b->Set("Color", "normal");
    a->Set("Color", "normal");
    document->AttributeStorage()->SetDefault("Color", "#0000FF");
    ReadOnWorkQueue([&] {
        EXPECT_EQ(a->GetString("Text"), "inherited");
        EXPECT_EQ(a->GetColor("Color").AsString(), PColor(0, 0, 0xFFFF).AsString());
    });
    ReadOnIndexQueue([&] {
        EXPECT_EQ(b->GetString("Text"), "inherited");
        EXPECT_EQ(b->GetColor("Color").AsString(), PColor(0, 0, 0xFFFF).AsString());
    });
    for (int i = 0; i < 2000; ++i) EXPECT_EQ(b->GetString("Text"), "inherited");
    EXPECT_GT(StopReaders(), 0);
}

// Walkers and readers on both queues while the main thread adds, moves, hides, shows and
// destroys notes, sets prototypes and renames an attribute.
TEST_F(Concurrency, WalksAndReadsSurviveEditsOfTheTree) {
    document->AttributeStorage()->CreateBasicAttribute("Mood", "General", true, AttributeType::kString);
    std::vector<Node*> tops;
    for (int i = 0; i < 8; ++i) tops.push_back(Make("Top" + std::to_string(i)));
    Node* style = Make("Style");
    style->Set("Text", "styled");
    style->Set("Color", "#FF0000");
    std::atomic<long> walked{0};
    ReadOnWorkQueue([&] {
        HypertextFacade(document.get()).Apply([&](Node* note) {
            note->GetString("Text");
            note->GetColor("Color");
            note->GetString("Prototype");
            NodeFacade(note).DescendantCount();
            ++walked;
        });
    });
    ReadOnIndexQueue([&] {
        HypertextFacade(document.get()).Count([](Node* note) { return note->Son() != nullptr; });
        document->GetIndex()->Find("Top1");
    });

    int renames = 0;
    for (int round = 0; round < 150; ++round) {
        Node* top = tops[round % tops.size()];
        Node* note = Make("Note" + std::to_string(round), top);
        Node* child = Make("Child", note);
        child->SetPrototype(style);
        note->SetPrototype(child);
        style->SetPrototype(note);  // would close a loop: refused
        tops[(round + 3) % tops.size()]->AddYoungestSon(note);
        note->Hide();
        note->Show();
        tops[(round + 5) % tops.size()]->AddFirstSon(note);
        if (round % 3 == 0) NodeDeleter(note).Delete();
        if (round % 25 == 0) {
            Attribute* mood = document->AttributeStorage()->Get(renames % 2 == 0 ? "Mood" : "Humour");
            AttributeInfo(document.get()).RenameAttribute(mood, renames % 2 == 0 ? "Humour" : "Mood");
            ++renames;
        }
    }
    EXPECT_GT(StopReaders(), 0);
    EXPECT_GT(walked.load(), 0);
    EXPECT_EQ(style->GetPrototype(), nullptr);
    EXPECT_EQ(document->GetAllNodes().size(), 1u + tops.size() + 1u + 2u * 100u);
}

// Destroying a prototype with many instances costs its instances, not the document.
TEST_F(Concurrency, DestroyingAPrototypeLetsGoOfItsInstancesOnly) {
    Node* prototype = Make("Prototype");
    prototype->Set("Text", "shared");
    std::vector<Node*> instances;
    for (int i = 0; i < 10; ++i) {
        instances.push_back(Make("Instance"));
        instances.back()->SetPrototype(prototype);
    }
    NodeDeleter(instances[0]).Delete();
    instances.erase(instances.begin());
    Node* other = Make("Other");
    instances[0]->SetPrototype(other);
    NodeDeleter(prototype).Delete();
    EXPECT_EQ(instances[0]->GetPrototype(), other);
    for (std::size_t i = 1; i < instances.size(); ++i) {
        EXPECT_EQ(instances[i]->GetPrototype(), nullptr);
        EXPECT_EQ(instances[i]->GetString("Text"), "");
    }
}

// An item handed out stays readable after the work queue dropped it; once its note is hidden
// it has no note.
TEST_F(Concurrency, AHistoryItemOutlivesItsRemoval) {
    Node* a = Make("A");
    Node* b = Make("B");
    History& history = *document->GetHistory();
    history.Remember(a);
    history.Remember(b);
    std::shared_ptr<HistoryItem> current;
    ASSERT_TRUE(history.Current(current));
    owner->queue->Sync([&] { history.Remove(b); });
    EXPECT_EQ(current->Name(), "B");
    b->Hide();
    EXPECT_EQ(current->GetNode(), nullptr);
    EXPECT_EQ(current->Name(), "");
    ASSERT_TRUE(history.Current(current));
    EXPECT_EQ(current->GetNode(), a);
    EXPECT_EQ(current->Name(), "A");
}

TEST_F(Concurrency, HistoryReadsRaceRemovals) {
    std::vector<Node*> notes;
    for (int i = 0; i < 20; ++i) notes.push_back(Make("Seen" + std::to_string(i % 4)));
    History& history = *document->GetHistory();
    ReadOnWorkQueue([&] {
        std::shared_ptr<HistoryItem> item;
        if (history.Current(item)) item->Name();
        history.HasRead("Seen1");
        for (auto const& entry : history.GetHistoryList()) entry->GetTime();
    });
    for (int round = 0; round < 300; ++round) {
        Node* note = notes[round % notes.size()];
        history.Remember(note);
        if (round % 7 == 0) {
            note->Hide();
            note->Show();
            document->Root()->AddYoungestSon(note);
        }
        if (round % 11 == 0) history.Remove(notes[(round + 1) % notes.size()]);
    }
    EXPECT_GT(StopReaders(), 0);
    EXPECT_TRUE(history.CanBackup());
}

// Finds by number take no lock: a reader finds each note that stays, while this thread makes and
// deletes others, the table of numbers growing and its entries moving under the reader.
TEST_F(Concurrency, FindsByNumberSeeTheNotesThatStayWhileOthersComeAndGo) {
    Watchdog watchdog;
    std::vector<std::pair<std::uint32_t, Node*>> staying;
    for (int i = 0; i < 20; ++i) {
        Node* note = Make("Staying");
        staying.emplace_back(note->GetWeftwanderID(), note);
    }
    std::shared_ptr<NodeIndex> index = document->GetIndex();
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::thread reader([&] {
        while (!done)
            for (auto [id, note] : staying)
                if (index->Find(id) != note) ++wrong;
    });
    for (int round = 0; round < 10; ++round) {
        std::vector<Node*> passing;
        for (int i = 0; i < 300; ++i) passing.push_back(Make("Passing"));
        for (Node* note : passing) NodeDeleter(note).Delete();
    }
    done = true;
    reader.join();
    EXPECT_EQ(wrong, 0);
    for (auto [id, note] : staying) EXPECT_EQ(index->Find(id), note);
}

// Destroying an original destroys its aliases, which it owns once they are hidden with it.
TEST_F(Concurrency, DestroyingAnOriginalTakesItsAliasesAlong) {
    Node* original = Make("Original");
    Node* alias = test::TestAlias::Create(original, document->Root());
    NodeID id = alias->GetID();
    Node* keeper = test::TestAlias::Create(Make("Kept"), document->Root());
    NodeDeleter(original).Delete();
    EXPECT_EQ(document->GetIndex()->Find(id.GetID(), id.GetCreator()), nullptr);
    EXPECT_FALSE(document->IsHiddenNode(alias));
    EXPECT_EQ(keeper->Name(), "Kept");
}

// A view asked about one note destroys another of the same delivery: the destroyed note is
// not handed to the view.
TEST_F(Concurrency, ADeliveryNeverHandsOutANoteDestroyedDuringIt) {
    Node* first = Make("First");
    Node* second = Make("Second");
    std::vector<Node const*> asked;
    view->onAsked = [&](Node const* note, std::uint64_t) {
        if (asked.empty()) NodeDeleter(note == first ? second : first).Delete();
        asked.push_back(note);
    };
    view->updateMask = 0;
    {
        StChanges batch(document.get());
        first->Changed(Node::ChangedNode);
        second->Changed(Node::ChangedNode);
    }
    ASSERT_FALSE(asked.empty());
    Node const* survivor = asked.front();
    for (Node const* note : asked) EXPECT_EQ(note, survivor);
}

// A view asked about one note destroys another of the delivery while the work queue destroys
// the note asked about: neither waits for the other.
TEST_F(Concurrency, AViewAndTheWorkQueueDestroyNotesOfOneDeliveryWithoutDeadlock) {
    Watchdog watchdog;
    for (int round = 0; round < 3; ++round) {
        Node* first = Make("First");
        Node* second = Make("Second");
        std::thread worker;
        view->onAsked = [&](Node const* note, std::uint64_t) {
            if (worker.joinable() || (note != first && note != second)) return;
            Node* doomed = note == first ? first : second;
            worker = std::thread([doomed] { delete doomed; });
            LetOthersReachTheirWait();
            NodeDeleter(doomed == first ? second : first).Delete();
        };
        {
            StChanges batch(document.get());
            first->Changed(Node::ChangedNode);
            second->Changed(Node::ChangedNode);
        }
        ASSERT_TRUE(worker.joinable());
        worker.join();
        view->onAsked = nullptr;
    }
}

// While the main thread asks a view about a note and the view reads the tree, a third thread
// waits to change the tree and a walk on the work queue destroys the note: nobody waits for
// ever.
TEST_F(Concurrency, AWalkDestroyingTheNoteAViewIsAskedAboutDoesNotDeadlock) {
    Watchdog watchdog;
    for (int round = 0; round < 3; ++round) {
        Node* asked = Make("Asked");
        test::Gate walking;
        test::Gate destroy;
        std::thread walker([&] {
            bool once = false;
            HypertextFacade(document.get()).Apply([&](Node*) {
                if (std::exchange(once, true)) return;
                walking.Open();
                destroy.Wait();
                delete asked;
            });
        });
        walking.Wait();
        std::thread writer;
        view->onAsked = [&](Node const* note, std::uint64_t) {
            if (note != asked || writer.joinable()) return;
            destroy.Open();
            LetOthersReachTheirWait();
            writer = std::thread([&] { std::unique_lock structure(document->Structure()); });
            LetOthersReachTheirWait();
            NodeFacade(document->Root()).ChildCount();
        };
        asked->Changed(Node::ChangedNode);
        ASSERT_TRUE(writer.joinable());
        walker.join();
        writer.join();
        view->onAsked = nullptr;
    }
}

// The registry's listings on both queues while the main thread renames definitions, which
// re-sorts the category tree: every listing is whole.
TEST_F(Concurrency, RegistryListingsStayWholeWhileDefinitionsAreRenamed) {
    Props& props = *document->AttributeStorage();
    for (int i = 0; i < 40; ++i)
        props.CreateBasicAttribute("Mood" + std::to_string(i), "General", true, AttributeType::kString);
    std::size_t const general = props.AttributesFor("General").size();
    std::size_t const all = props.AttributesStartingWith("").size();
    std::atomic<long> torn{0};
    Node* note = Make("Note");
    auto list = [&] {
        if (props.AttributesFor("General").size() != general) ++torn;
        if (props.AttributesStartingWith("").size() != all) ++torn;
        props.NewlyCreated(note);
    };
    ReadOnWorkQueue(list);
    ReadOnIndexQueue(list);
    for (int round = 0; round < 300; ++round) {
        std::string const name = "Mood" + std::to_string(round % 40);
        Attribute* attribute = props.Get(name);
        if (!attribute->IsValid()) attribute = props.Get("Z" + name);
        props.Rename(attribute, attribute->Name() == name ? "Z" + name : name);
    }
    EXPECT_GT(StopReaders(), 0);
    EXPECT_EQ(torn.load(), 0);
}

}  // namespace
}  // namespace weft
