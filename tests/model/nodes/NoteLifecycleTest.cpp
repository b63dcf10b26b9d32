/*
 * Follows notes through their life in a document: making, naming, colouring, hiding, showing,
 * copying, moving, renumbering and destroying. Most cases share a fixture with a document and a
 * recording view. They change notes through public calls and then compare the places that have to
 * agree, such as the tree, the note list, the index and the hidden set. Two cases near the end
 * build their own documents, because there the settings and the note service decide the result.
 * Where work goes through a queue, the case waits for that queue before it reads the outcome.
 */
#include <gtest/gtest.h>

#include "foundation/xml/XMLWriter.h"
#include "model/attributes/Colors.h"
#include "model/attributes/DocumentSettings.h"
#include "model/changes/ChangeBits.h"
#include "model/collections/NodeCollections.h"
#include "model/collections/NodeFinder.h"
#include "model/collections/NodeSet.h"
#include "model/collections/NodeVector.h"
#include "model/document/HypertextChecker.h"
#include "model/document/NodeIndex.h"
#include "model/links/Link.h"
#include "model/links/LinkManager.h"
#include "model/links/LinkRecord.h"
#include "model/nodes/NodeDeleter.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/WfwCellStruct.h"
#include "model/reading/History.h"
#include "model/text/Content.h"
#include "model/web/NoteService.h"
#include "platform/OperationQueue.h"
#include "tests/model/nodes/NodesFixture.h"
#include "tests/model/nodes/TestNotes.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

class Notes : public test::DocumentTest {
protected:
    // Without a parent the note goes under the root. The elder is the sibling the new note is to
    // follow, as when Middle is made after First.
    Node* Make(std::string const& name, Node* parent = nullptr, Node* elder = nullptr) {
        return Node::Create(name, parent != nullptr ? parent : document->Root(), elder);
    }
    bool Listed(Node const* note) const { return document->GetAllNodes().HasNode(note); }
    bool Indexed(Node const* note) const { return document->GetIndex()->Has(note); }
};

// An adornment for tests: a plain note that answers as one.
class TestAdornment : public Node {
public:
    static TestAdornment* Create(Node* parent) {
        auto* adornment = new TestAdornment(parent->GetHypertext());
        // The constructor only ties the note to its document, so joining the tree and joining the
        // note list are both done here.
        parent->AddYoungestSon(adornment);
        adornment->GetHypertext()->AddNode(adornment);
        return adornment;
    }
    bool IsAdornment() const override { return true; }

private:
    explicit TestAdornment(Hypertext* document) : Node(document) {}
};

TEST_F(Notes, ARandomChildIsNeverAnAdornment) {
    Node* map = Make("Map");
    TestAdornment::Create(map);
    TestAdornment::Create(map);
    EXPECT_EQ(document->RandomChildOf(map), nullptr);
    Node* child = Make("Child", map);
    // One draw could be right by luck. With two adornments and one child, an even pick that
    // ignored the difference would give Child twenty times running with a chance of only one in 3
    // to the power 20.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(document->RandomChildOf(map), child);
}

// "normal" follows the prototype's colour, else the attribute's default.
TEST_F(Notes, ANormalColourFollowsThePrototypeElseTheDefault) {
    document->AttributeStorage()->SetDefault("Color", "#00FF00");
    Node* prototype = Make("Prototype");
    prototype->Set("Color", "#FF0000");
    Node* note = Make("Note");
    note->Set("Color", "normal");
    // Colour channels have 16 bits, so the FF in #00FF00 widens to 0xFFFF.
    EXPECT_EQ(note->GetColor("Color"), PColor(0, 0xFFFF, 0));
    note->SetPrototype(prototype);
    EXPECT_EQ(note->GetColor("Color"), PColor(0xFFFF, 0, 0));
    note->Set("Color", "");
    EXPECT_EQ(note->GetColor("Color"), PColor());
}

// Names are translated by the document's colour table, whether the note's own, a prototype's
// or the default.
TEST_F(Notes, AColourNameIsTranslatedByTheDocumentsTable) {
    Colors const* table = document->GetColorTable();
    // If "red" looked up as the default-constructed colour, the comparison below could pass
    // without any translation, so the case stops here first.
    ASSERT_NE(table->Get("red"), PColor());
    Node* note = Make("Note");
    note->Set("Color", "red");
    EXPECT_EQ(note->GetColor("Color"), table->Get("red"));
    Node* prototype = Make("Prototype");
    prototype->Set("Color", "warm gray dark");
    note->Set("Color", "normal");
    note->SetPrototype(prototype);
    EXPECT_EQ(note->GetColor("Color"), table->Get("warm gray dark"));
    document->AttributeStorage()->SetDefault("Color", "blue");
    Node* plain = Make("Plain");
    plain->Set("Color", "normal");
    EXPECT_EQ(plain->GetColor("Color"), table->Get("blue"));
}

TEST_F(Notes, ANamedNoteHasItsTimesPositionAndIdentity) {
    Node* note = NodeMaker(document.get()).Make("Plans", document->Root(), nullptr, 40, 12);
    EXPECT_FALSE(note->GetDate("Created").IsNever());
    EXPECT_EQ(note->GetDate("Created").SecondsSince1970(), note->GetDate("Modified").SecondsSince1970());
    EXPECT_EQ(note->GetDouble("Xpos"), 40);
    EXPECT_EQ(note->GetDouble("Ypos"), 12);
    // The attribute is read as a signed long while the identity is unsigned, hence the cast. Both
    // hold the same number and have to stay in step.
    EXPECT_EQ(static_cast<std::uint32_t>(note->GetLong("ID")), note->GetWeftwanderID());
    EXPECT_EQ(note->GetString("Creator"), note->Creator());
    EXPECT_EQ(note->Creator(), "system");
    EXPECT_TRUE(Listed(note));
    EXPECT_TRUE(Indexed(note));
    EXPECT_EQ(document->PendingChanges(document->Root()), 0u);
    // With no place given, the new note does not take over the 40 of its elder; its Xpos is 3.
    EXPECT_EQ(NodeMaker(document.get()).Make("Next", document->Root(), note)->GetDouble("Xpos"), 3);
}

// A legacy record gives its identity, Mac Roman texts, fixed-point place and alignment, but
// the note joins neither the tree nor the note list.
TEST_F(Notes, ALegacyRecordMakesALooseNoteWithTheRecordsValues) {
    Props& props = *document->AttributeStorage();
    props.CreateBasicAttribute(Node::kEntryScript, "General", true, AttributeType::kString);
    props.CreateBasicAttribute(Node::kExitScript, "General", true, AttributeType::kString);
    WfwCellStruct record;
    record.number = 4242;
    record.creator = "al";
    // Byte 8E is é in Mac Roman, and the name is expected back as its UTF-8 form, C3 A9.
    record.name = "Caf\x8e";
    record.entryScript = "go";
    // Places are fixed-point with 16 fraction bits: 100 << 16 reads as 100, and -(3 << 15) is
    // -98304, which divided by 65536 gives -1.5.
    record.x = 100 << 16;
    record.y = -(3 << 15);
    record.flags = WfwCellStruct::kRightAligned;
    // No tree takes this note, so the test has to own it.
    std::unique_ptr<Node> note(Node::Create(document.get(), record, true));
    EXPECT_EQ(note->GetWeftwanderID(), 4242u);
    EXPECT_EQ(note->Creator(), "al");
    EXPECT_EQ(note->GetLong("ID"), 4242);
    EXPECT_EQ(note->Name(), "Caf\xc3\xa9");
    EXPECT_EQ(note->GetString(Node::kEntryScript), "go");
    EXPECT_EQ(note->GetString(Node::kExitScript), "");
    EXPECT_EQ(note->GetDouble("Xpos"), 100);
    EXPECT_EQ(note->GetDouble("Ypos"), -1.5);
    EXPECT_FALSE(note->GetDate("Created").IsNever());
    EXPECT_EQ(note->GetContent()->Justification(), Content::kRight);
    EXPECT_EQ(note->Father(), nullptr);
    EXPECT_FALSE(Listed(note.get()));
    // The identity counter has to move past a number taken from a record, or a note made later
    // could be given 4242 again.
    EXPECT_GT(NodeID::LastID(), 4242u);

    // Centring wins over right alignment; a record without a number takes a fresh identity.
    record.number = 0;
    record.flags = WfwCellStruct::kCentered | WfwCellStruct::kRightAligned;
    std::unique_ptr<Node> fresh(Node::Create(document.get(), record, false));
    EXPECT_NE(fresh->GetWeftwanderID(), 0u);
    EXPECT_EQ(fresh->GetContent()->Justification(), Content::kCenter);
}

TEST_F(Notes, ANameThatIsNotUTF8ReadsAsEmpty) {
    EXPECT_EQ(Make("caf\xc3\xa9")->Name(), "caf\xc3\xa9");
    // A lone E9 opens a three-byte sequence in UTF-8 that never follows, so the whole name is
    // rejected, not just the bad byte.
    EXPECT_EQ(Make("caf\xe9")->Name(), "");
}

// A separator with no name of its own shows nothing; with one it shows it.
TEST_F(Notes, AnUntitledSeparatorHasNoDisplayName) {
    Props& props = *document->AttributeStorage();
    props.CreateBasicAttribute("Name", "General", true, AttributeType::kString);
    // This default is what makes a note called "untitled" count as having no name of its own. The
    // last row shows that the rule is for separators alone: a plain note still shows "untitled".
    props.SetDefault("Name", "untitled");
    props.CreateBasicAttribute("Separator", "General", true, AttributeType::kBoolean);
    struct Case {
        char const* name;
        bool separator;
        char const* shown;
    };
    for (Case const& row : {Case{"untitled", true, ""}, Case{"", true, ""},
                            Case{"Part one", true, "Part one"}, Case{"untitled", false, "untitled"}}) {
        Node* note = Make(row.name);
        note->SetBoolean("Separator", row.separator);
        EXPECT_EQ(note->DisplayName(), row.shown) << row.name << " " << row.separator;
    }
}

TEST_F(Notes, OnlyANoteOutsideTheTreeIsAWebLinkDestination) {
    Node* parent = Make("Parent");
    Node* child = Make("Child", parent);
    EXPECT_TRUE(document->Root()->IsDestinationOfWebLink());
    EXPECT_FALSE(child->IsDestinationOfWebLink());
    EXPECT_TRUE(parent->CanHaveSummaryTable());
    EXPECT_FALSE(child->CanHaveSummaryTable());
    parent->Hide();
    // Nothing about the note changed except that hiding took it out of the tree, and that alone
    // turns the answer from the one a placed note gives.
    EXPECT_TRUE(parent->IsDestinationOfWebLink());
}

TEST_F(Notes, TheRootOfANewDocumentHasNoStoredCreationTime) {
    Node* root = document->Root();
    EXPECT_EQ(root->DoGetImmediate(root->GetAttribute("Created")), ValueRef());
    EXPECT_TRUE(Listed(root));
    EXPECT_EQ(document->CellCount(), 1);
}

TEST_F(Notes, HidingMovesANoteIntoTheHiddenSetAndShowingBringsItBack) {
    Node* parent = Make("Parent");
    Node* child = Make("Child", parent);
    Node* alias = test::TestAlias::Create(parent, document->Root());
    // Clears what the view recorded while the notes were made, so that the single refresh expected
    // below belongs to the hiding.
    view->Forget();

    parent->Hide();
    for (Node* note : {parent, child, alias}) {
        EXPECT_TRUE(note->IsHidden());
        EXPECT_FALSE(Listed(note));
        EXPECT_FALSE(Indexed(note));
        EXPECT_TRUE(document->IsHiddenNode(note));
    }
    // Only the note that was hidden is unhooked. Its child keeps its father, so the subtree stays
    // whole and can return in one piece.
    EXPECT_EQ(parent->Father(), nullptr);
    EXPECT_EQ(child->Father(), parent);
    EXPECT_EQ(document->Root()->Son(), nullptr);
    EXPECT_EQ(view->Refreshes(), std::vector<std::string>{"RefreshLayout"});

    parent->Hide();  // already hidden: nothing happens
    document->Root()->AddFirstSon(parent);
    parent->Show();
    for (Node* note : {parent, child, alias}) {
        EXPECT_FALSE(note->IsHidden());
        EXPECT_TRUE(Listed(note));
        EXPECT_FALSE(document->IsHiddenNode(note));
    }
    // The root had no son left after the hiding, so the alias had left the tree too. Only the
    // original was put back by hand; showing it has to return the alias to its own place.
    EXPECT_EQ(alias->Father(), document->Root());
}

// A note hidden on its own leaves the tree, and showing it puts it back where it stood: after its
// elder, first once that elder is hidden, and only with its container, which may be hidden
// meanwhile or gone. The sanitizers report a shown note that no tree holds as a leak.
TEST_F(Notes, ShowingANoteThatLeftTheTreePutsItBackWhereItStood) {
    Node* parent = Make("Parent");
    Node* first = Make("First", parent);
    Node* middle = Make("Middle", parent, first);
    Node* last = Make("Last", parent, middle);
    auto children = [](Node const* note) {
        std::vector<std::string> names;
        for (Node* child = note->Son(); child != nullptr; child = child->Brother())
            names.push_back(child->Name());
        return names;
    };

    middle->Hide();
    middle->Show();
    EXPECT_FALSE(middle->IsHidden());
    EXPECT_EQ(children(parent), (std::vector<std::string>{"First", "Middle", "Last"}));
    EXPECT_TRUE(Listed(middle));

    // Both elders are now away. Middle comes back first and, lacking its elder, takes the front;
    // First had no elder, so it goes ahead of Middle and the old order is restored.
    middle->Hide();
    first->Hide();
    middle->Show();
    first->Show();
    EXPECT_EQ(children(parent), (std::vector<std::string>{"First", "Middle", "Last"}));

    // Last cannot return while its container is hidden, so its Show leaves it hidden and unlisted.
    // Showing Parent then brings Last back under it without a second call.
    last->Hide();
    parent->Hide();
    last->Show();
    EXPECT_TRUE(last->IsHidden());
    EXPECT_FALSE(Listed(last));
    parent->Show();
    EXPECT_EQ(parent->Father(), document->Root());
    EXPECT_FALSE(last->IsHidden());
    EXPECT_EQ(last->Father(), parent);

    // Middle leaves the tree before Parent is deleted and therefore survives it. Its Show finds no
    // container to return to, so it stays in the document's hidden set.
    middle->Hide();
    NodeDeleter(parent).Delete();
    middle->Show();
    EXPECT_TRUE(middle->IsHidden());
    EXPECT_TRUE(document->IsHiddenNode(middle));
    EXPECT_EQ(middle->Father(), nullptr);
}

TEST_F(Notes, HidingAnAliasLeavesTheOriginalAndOtherAliasesAlone) {
    Node* original = Make("Original");
    Node* first = test::TestAlias::Create(original, document->Root());
    Node* second = test::TestAlias::Create(original, document->Root());
    // Hiding does not work both ways: hiding an original takes its aliases along, but an alias
    // goes alone.
    first->Hide();
    EXPECT_TRUE(first->IsHidden());
    EXPECT_FALSE(original->IsHidden());
    EXPECT_FALSE(second->IsHidden());
}

// The note list keeps the order of joining through removals, however many gaps they leave and
// close, and a note shown again joins at the end.
TEST_F(Notes, TheNoteListKeepsTheOrderOfJoiningThroughHidingAndShowing) {
    // This vector models the note list. The two helpers below make the same change to it as to the
    // document, and the two are compared once at the end.
    std::vector<Node*> expected{document->Root()};
    for (int i = 0; i < 60; ++i) expected.push_back(Make("N" + std::to_string(i), nullptr, expected.back()));
    auto hide = [&](Node* note) {
        note->Hide();
        std::erase(expected, note);
    };
    auto show = [&](Node* note) {
        document->Root()->AddYoungestSon(note);  // showing leaves the placing to its caller
        note->Show();
        expected.push_back(note);
    };
    // A fixed copy in the order of making, without the root, so that an index keeps meaning the
    // same note while the expected list shrinks and grows.
    std::vector<Node*> notes(expected.begin() + 1, expected.end());
    for (int i = 0; i < 50; ++i) hide(notes[i]);  // enough gaps to close them
    show(notes[3]);
    show(notes[0]);
    // This note was never hidden before, so hiding and showing it has to move it from within the
    // list to the end.
    hide(notes[55]);
    show(notes[55]);
    for (int i = 4; i < 30; ++i) show(notes[i]);
    for (int i = 4; i < 30; i += 2) hide(notes[i]);
    EXPECT_EQ(document->GetAllNodes(), NodeVector(expected));
    // The count runs from 61 with the root to 11 after fifty hidings, 13 after notes 3 and 0
    // return, 39 after twenty-six more and 26 once thirteen of those are hidden again.
    EXPECT_EQ(document->CellCount(), static_cast<int>(expected.size()));
}

TEST_F(Notes, DestroyingANoteDestroysItsSubtree) {
    Node* parent = Make("Parent");
    Node* child = Make("Child", parent);
    Make("Grandchild", child);
    // The root counts as a note, so this is the root and three descendants; after the deletion the
    // root alone is left.
    EXPECT_EQ(document->CellCount(), 4);
    NodeDeleter deleter(parent);
    deleter.Delete();
    // The deleter outlives the note it was made for and has to say so itself.
    EXPECT_TRUE(deleter.Invalid());
    EXPECT_EQ(document->CellCount(), 1);
    EXPECT_EQ(document->Root()->Son(), nullptr);
    EXPECT_EQ(NodeFinder(document.get()).FindNodeNamed("Grandchild"), nullptr);
}

TEST_F(Notes, DestroyingADocumentDestroysHiddenNotes) {
    Node* hidden = Make("Hidden");
    Make("Inside", hidden);
    hidden->Hide();
    document.reset();  // the sanitizers report a leak or a double deletion
}

TEST_F(Notes, SettingTheOwnIdentityOnlyRecordsItAndANewOneRefilesTheNote) {
    Node* note = Make("Note");
    NodeID old = note->GetID();
    // Setting the identity a note already has must not drop it from the lookup.
    note->SetID(old);
    EXPECT_EQ(NodeFinder(document.get()).Find(old.GetID()), note);

    note->SetID(old.GetID() + 1000, "someone");
    NodeFinder finder(document.get());
    EXPECT_EQ(finder.Find(old.GetID()), nullptr);
    EXPECT_EQ(finder.Find(old.GetID() + 1000, "someone"), note);
    // When a creator is given, it has to match along with the number.
    EXPECT_EQ(finder.Find(old.GetID() + 1000, "nobody"), nullptr);
    EXPECT_EQ(note->GetString("Creator"), "someone");
    EXPECT_GT(NodeID::LastID(), old.GetID() + 1000);
}

TEST_F(Notes, ValuesReportOnlyRealChanges) {
    Node* prototype = Make("Prototype");
    Node* note = Make("Note");
    note->SetPrototype(prototype);
    prototype->SetBoolean("Checked", true);
    view->Forget();

    note->SetBoolean("Checked", true);  // equals the inherited value, but is the first own one
    EXPECT_EQ(view->Refreshes().size(), 1u);
    view->Forget();
    note->SetBoolean("Checked", true);
    EXPECT_TRUE(view->Refreshes().empty());
    // A leading $ names the same attribute, and the text "false" is read as a boolean.
    note->Set("$Checked", "false");
    EXPECT_FALSE(note->GetBoolean("Checked"));
    EXPECT_EQ(note->GetAttribute("$Checked"), note->GetAttribute("Checked"));
}

TEST_F(Notes, FindingByNameIdentityAndPrototypeName) {
    Node* first = Make("Twin");
    Node* second = Make("Twin", nullptr, first);
    Node* plain = Make("Style");
    Node* prototype = Make("Style", nullptr, second);
    prototype->SetBoolean("IsPrototype", true);
    NodeFinder finder(document.get());

    EXPECT_FALSE(document->GetIndex()->NeedsUpdate());
    // Among notes of one name the first made is found. The prototype search passes over the plain
    // Style made earlier and gives the one marked as a prototype.
    EXPECT_EQ(finder.FindNodeNamed("Twin"), first);
    EXPECT_EQ(finder.FindNodeNamed("Style"), plain);
    EXPECT_EQ(finder.FindPrototypeNamed("Style"), prototype);
    EXPECT_EQ(finder.FindPrototypeNamed("Twin"), nullptr);
    EXPECT_EQ(finder.Find(second->GetWeftwanderID()), second);
    EXPECT_TRUE(finder.HasNode(second));
    // A finder can be made from a document or from a note, so the cast says which null is meant.
    // Such a finder answers null.
    EXPECT_EQ(NodeFinder(static_cast<Node*>(nullptr)).FindNodeNamed("Twin"), nullptr);

    // Removing the first of two alike finds the other.
    first->Hide();
    // The finder was made before the hiding and still gives the new answer, so it does not keep
    // its earlier results.
    EXPECT_EQ(finder.FindNodeNamed("Twin"), second);
    EXPECT_FALSE(finder.HasNode(first));
}

TEST_F(Notes, TheNameCacheWaitsForTheIndexQueue) {
    Make("Queued");
    document->GetIndex()->UpdateIfNeeded();
    document->IndexQueue().WaitUntilAllFinished();
    EXPECT_FALSE(document->GetIndex()->NeedsUpdate());
    EXPECT_NE(NodeFinder(document.get()).FindNodeNamed("Queued"), nullptr);
    document->GetIndex()->Cancel();
    // Cancelling must not leave the index behind: a note made afterwards still finds it up to
    // date.
    Make("Later");
    EXPECT_FALSE(document->GetIndex()->NeedsUpdate());
}

TEST_F(Notes, TheCheckerKeepsTheFirstIdentityAndRenumbersTheRest) {
    Node* a = Make("A");
    Node* b = Make("B", nullptr, a);
    Node* c = Make("C", nullptr, b);
    // B repeats both number and creator of A, while C repeats only the number. Both are
    // renumbered, so the checker treats a number as taken whoever the creator is.
    b->SetID(a->GetWeftwanderID(), a->Creator());
    c->SetID(a->GetWeftwanderID(), "other");
    std::uint32_t shared = a->GetWeftwanderID();

    HypertextChecker(document.get()).Check();
    EXPECT_EQ(a->GetWeftwanderID(), shared);
    EXPECT_NE(b->GetWeftwanderID(), shared);
    EXPECT_NE(c->GetWeftwanderID(), shared);
    EXPECT_NE(b->GetWeftwanderID(), c->GetWeftwanderID());
    EXPECT_EQ(static_cast<std::uint32_t>(b->GetLong("ID")), b->GetWeftwanderID());
    EXPECT_FALSE(document->GetAttribute("Xpos")->CanInherit());

    Node* prototype = Make("Prototype");
    prototype->SetDouble("Xpos", 99);
    Node* note = Make("Note");
    // The note's own value is removed and its prototype holds 99, so reading 0 proves that the
    // place is not inherited.
    note->Remove("Xpos");
    note->SetPrototype(prototype);
    EXPECT_EQ(note->GetDouble("Xpos"), 0);
}

TEST_F(Notes, CollectionsOfRelatives) {
    Node* parent = Make("Parent");
    Node* first = Make("First", parent);
    Node* second = Make("Second", parent, first);
    // Ancestors come nearest first and end with the root. Siblings, by contrast, include the note
    // that was asked.
    EXPECT_EQ(NodeCollections(second).Ancestors(), NodeVector(std::vector<Node*>{parent, document->Root()}));
    EXPECT_EQ(NodeCollections(first).Siblings(), NodeVector(std::vector<Node*>{first, second}));
    EXPECT_TRUE(NodeCollections(second).YoungerSiblings().empty());
    EXPECT_TRUE(NodeCollections(document->Root()).Siblings().empty());
    EXPECT_EQ(NodeCollections(parent).Children().size(), 2);
}

TEST_F(Notes, OwnValuesAreWrittenInNameOrder) {
    document->AttributeStorage()->CreateBasicAttribute("Badge", "General", true, AttributeType::kString);
    Node* note = Make("Note");
    // The values are set in the reverse of the expected order, so writing them as they were set
    // would fail the comparisons below.
    note->SetDouble("Width", 5);
    note->Set("Color", "#ff0000");
    note->Set("Badge", "star & <moon>");
    XMLWriter writer;
    note->WriteProperties(writer);
    std::string xml = writer.Result();
    std::size_t badge = xml.find("<attribute name=\"Badge\" >star &amp; &lt;moon&gt;</attribute>");
    std::size_t colour = xml.find("name=\"Color\"");
    std::size_t width = xml.find("<attribute name=\"Width\" >5</attribute>");
    ASSERT_NE(badge, std::string::npos) << xml;
    EXPECT_LT(badge, colour);
    EXPECT_LT(colour, width);
    // A failed search gives npos, the largest possible value, which would satisfy a "less than" on
    // its right side. Ruling it out for Width also proves, through the comparison above, that
    // Color was found.
    EXPECT_NE(width, std::string::npos);
}

TEST_F(Notes, MovingANoteToAnotherDocumentGivesItAndItsSubtreeFreshIdentities) {
    Node* parent = Make("Parent");
    Node* child = Make("Child", parent);
    std::uint32_t old = child->GetWeftwanderID();
    auto other = std::make_unique<Hypertext>();
    parent->Unhook();
    // The parent is unhooked first, so the old tree no longer holds it when it changes document.
    // The call is made on the parent alone, yet the child has to follow: out of the old list, into
    // the new one and under a new number.
    parent->SetHypertext(other.get());
    other->Root()->AddFirstSon(parent);
    EXPECT_FALSE(Listed(parent));
    EXPECT_FALSE(Listed(child));
    EXPECT_EQ(child->GetHypertext(), other.get());
    EXPECT_TRUE(other->GetAllNodes().HasNode(child));
    EXPECT_NE(child->GetWeftwanderID(), old);
    EXPECT_EQ(NodeFinder(other.get()).Find(child->GetWeftwanderID()), child);
    EXPECT_EQ(static_cast<std::uint32_t>(child->GetLong("ID")), child->GetWeftwanderID());
}

TEST_F(Notes, OnlyTheLatestIndexTaskWaits) {
    test::Gate busy;
    test::Gate release;
    // This task holds the queue so that both index tasks are posted while neither can run. Waiting
    // for the first gate makes sure it has really started; otherwise the index tasks might not be
    // waiting behind it.
    document->IndexQueue().Add([&] {
        busy.Open();
        release.Wait();
    });
    busy.Wait();
    std::vector<int> ran;
    document->IndexTask([&] { ran.push_back(1); });
    document->IndexTask([&] { ran.push_back(2); });
    release.Open();
    document->IndexQueue().WaitUntilAllFinished();
    // The second task replaced the first while it waited. The vector needs no lock, since the test
    // reads it only after the queue has finished.
    EXPECT_EQ(ran, std::vector<int>{2});
}

TEST_F(Notes, ANoteMadeAsARootJoinsTheListButNoTree) {
    // No tree owns this note, so the pointer destroys it at the end of the body, before the
    // fixture's document goes.
    std::unique_ptr<Node> loose(document->MakeNode());
    EXPECT_TRUE(Listed(loose.get()));
    EXPECT_EQ(loose->Father(), nullptr);
    EXPECT_FALSE(loose->GetDate("Created").IsNever());
}

TEST_F(Notes, TheHistoryKeepsVisitsInOrder) {
    Node* a = Make("A");
    Node* b = Make("Plans");
    Node* c = Make("C");
    History& history = *document->GetHistory();
    history.Remember(a);
    // A repeat of the latest visit is not stored again, so four calls leave three entries.
    history.Remember(a);
    history.Remember(b);
    history.Remember(c);
    EXPECT_EQ(history.GetHistoryList().size(), 3u);
    EXPECT_TRUE(document->HasRead("Plans"));

    Node* back = nullptr;
    // Popping drops C, the latest visit, and gives the one before it.
    EXPECT_TRUE(history.Pop(back));
    EXPECT_EQ(back, b);
    b->Hide();
    EXPECT_FALSE(history.HasRead(b));
    EXPECT_FALSE(document->HasRead("Plans"));
    std::shared_ptr<HistoryItem> current;
    // Hiding B removed its visit, so A is the only one left. There is nothing to go back to and
    // the answer is false, yet the item is still filled with the current visit.
    EXPECT_FALSE(history.Pop(current));
    EXPECT_EQ(current->GetNode(), a);
}

}  // namespace
}  // namespace weft

namespace weft {
namespace {

// Settings naming the creator of new notes, with the note service on.
std::shared_ptr<test::MapSettings> CreatorSettings(std::string const& creator) {
    auto settings = std::make_shared<test::MapSettings>();
    settings->texts["Creator"] = creator;
    settings->flags["CheckSimplenote"] = true;
    return settings;
}

class RecordingNoteService : public NoteService {
public:
    bool Imports(Node const*) const override { return true; }
    void Delete(std::string const& key) override {
        // Deletions arrive on a queue's thread, so the two lists are filled together under the
        // lock. The test reads them without it and therefore has to wait for the queue first.
        std::lock_guard guard(lock);
        deleted.push_back(key);
        threads.push_back(std::this_thread::get_id());
    }

    std::mutex lock;
    std::vector<std::string> deleted;
    std::vector<std::thread::id> threads;
};

class NoteServiceServices : public test::TestServices {
public:
    // Hands out the one shared service, so the test can inspect the same object the document
    // calls.
    std::shared_ptr<NoteService> MakeNoteService(Hypertext*) const override { return service; }
    std::shared_ptr<RecordingNoteService> service = std::make_shared<RecordingNoteService>();
};

// An empty creator name in the settings is kept; only a document without settings makes
// notes of the system.
TEST(NoteCreators, TheSettingsCreatorIsTakenAsItStands) {
    test::StTestServices services;
    Hypertext document;
    document.SetPreferences(CreatorSettings(""));
    EXPECT_EQ(Node::Create("Anonymous", document.Root())->Creator(), "");
    document.SetPreferences(nullptr);
    EXPECT_EQ(Node::Create("Made", document.Root())->Creator(), "system");
}

// Only a note deleted for good leaves the note service, and the service is never called on
// the caller's thread.
TEST(NoteService, OnlyAFinalDeletionRemovesTheServicesCopy) {
    auto services = std::make_shared<NoteServiceServices>();
    // The services are installed before the document is made, so that it can obtain its note
    // service from them.
    DocumentServices::Install(services);
    auto document = std::make_unique<Hypertext>();
    document->SetPreferences(CreatorSettings("me"));
    Node* note = Node::Create("Synced", document->Root());
    EXPECT_EQ(note->Creator(), "me");
    note->Set("SimplenoteKey", "k1");

    // Hiding, showing and renumbering each refile the note, and none of them may pass for a
    // deletion. The queue is emptied before the check, as a mistaken request could still be
    // waiting there.
    note->Hide();
    document->Root()->AddFirstSon(note);
    note->Show();
    note->SetID(note->GetWeftwanderID() + 7, "me");
    document->NetworkQueue().WaitUntilAllFinished();
    EXPECT_TRUE(services->service->deleted.empty());

    delete note;
    document->NetworkQueue().WaitUntilAllFinished();
    ASSERT_EQ(services->service->deleted, std::vector<std::string>{"k1"});
    EXPECT_NE(services->service->threads[0], std::this_thread::get_id());
    // The document goes before the services are taken away, so they are still installed while it
    // is torn down.
    document.reset();
    DocumentServices::Install(nullptr);
}

TEST_F(Notes, ACopyTakesValuesTextAndTheNextCopyNameWithAFreshIdentity) {
    Node* source = Make("Notes copy 1");
    source->SetDouble("Width", 7);
    source->GetContent()->SetText("body");
    Node* copy = source->Clone(false);
    document->Root()->AddYoungestSon(copy);
    // The number at the end of the name is raised; no second "copy" is added.
    EXPECT_EQ(copy->Name(), "Notes copy 2");
    EXPECT_EQ(copy->GetDouble("Width"), 7);
    EXPECT_EQ(copy->GetContent()->GetText(), "body");
    EXPECT_NE(copy->GetID().GetID(), source->GetID().GetID());
    EXPECT_EQ(static_cast<std::uint32_t>(copy->GetUnsignedLong("ID")), copy->GetID().GetID());
    EXPECT_TRUE(Listed(copy));
    // The copy holds its own value, so a later change to the source does not reach it.
    source->SetDouble("Width", 8);
    EXPECT_EQ(copy->GetDouble("Width"), 7);
}

TEST_F(Notes, ACopyWithLinksTakesTheOutboundLinksButThePrototypeLink) {
    Node* source = Make("Source");
    Node* target = Make("Target");
    Node* model = Make("Model");
    // Three links touch the source: one out to the target, one to its prototype and one coming in.
    // Only the first is to be copied.
    document->CreateLink(LinkRecord(source, target));
    LinkRecord prototype(source, model);
    prototype.name = Link::kPrototypeName;
    document->CreateLink(prototype);
    document->CreateLink(LinkRecord(target, source));
    std::size_t const before = document->Links()->size();

    Node* bare = source->Clone(false);
    document->Root()->AddYoungestSon(bare);
    EXPECT_EQ(document->Links()->size(), before);

    Node* copy = source->Clone(true);
    document->Root()->AddYoungestSon(copy);
    LinkBundle from = document->Links()->ListLinksFrom(copy, true);
    ASSERT_EQ(from.size(), 1u);
    EXPECT_EQ((*from.begin())->Dest(), target);
    // The list above covers only links that leave the copy. The total also rules out a copied
    // inbound link, since exactly one link was added.
    EXPECT_EQ(document->Links()->size(), before + 1);
}

}  // namespace
}  // namespace weft
