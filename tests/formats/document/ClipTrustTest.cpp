/*
 * Checks what a pasted or dropped clip may do to the document that receives it. Source documents
 * are built in memory, and their notes become clip text either through Clipping and a ScrapItem or
 * straight from VeskaWriter. That text goes to NodePasteAction, with a point for a drop and
 * without one for a paste. The first test then looks at the receiver's trust, the second at its
 * defaults, stamps, macros, settings and link types.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "actions/notes/NodePasteAction.h"
#include "formats/document/Clipping.h"
#include "formats/document/PasteboardItem.h"
#include "formats/document/Veska.h"
#include "formats/document/VeskaReader.h"
#include "formats/document/VeskaWriter.h"
#include "model/agents/Stamp.h"
#include "model/agents/StampList.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/document/DocumentServices.h"
#include "model/document/MacroList.h"
#include "model/links/LinkTypes.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/model/nodes/NodesFixture.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

// Stands in for the system pasteboard: it keeps the text put under the one type it was made for
// and ignores the rest, so clip stays empty if that type is never offered.
class ScrapItem : public PasteboardItem {
public:
    explicit ScrapItem(std::string type) : type_(std::move(type)) {}
    void Put(std::string const& type, std::string const& text) override {
        if (type == type_) clip = text;
    }
    std::string clip;

private:
    std::string type_;
};

// Notes copied from one document and pasted or dropped into another that the user trusts.
class ClipTrustTest : public ::testing::Test {
protected:
    ClipTrustTest() {
        DocumentServices::Install(std::make_shared<DocumentServices>());
        setenv("WEFTWANDER_BUNDLE_FOLDER", folder_.c_str(), 1);
        setenv("WEFTWANDER_SUPPORT_FOLDER", folder_.c_str(), 1);
    }
    // Locals of a test die before its fixture does, so the test's documents are already gone when
    // the services are taken away here.
    ~ClipTrustTest() override {
        setenv("WEFTWANDER_BUNDLE_FOLDER", oldBundle_.c_str(), 1);
        setenv("WEFTWANDER_SUPPORT_FOLDER", oldSupport_.c_str(), 1);
        DocumentServices::Install(nullptr);
    }

    static std::unique_ptr<Veska> MakeDocument() {
        // Documents share no keyring object, so the trusted case below also shows that a clip is
        // recognised in a document with another one.
        return std::make_unique<Veska>(std::make_shared<test::FakeKeyring>());
    }

    // A document holding a note whose rule runs a command: made here, or read from a file.
    static std::unique_ptr<Veska> Source(std::string const& name, bool trusted) {
        auto made = MakeDocument();
        Node* note = Node::Create(name, made->Root());
        note->Set("Rule", "$Text=runCommand(\"echo hi\")");
        if (trusted) return made;
        // Passing through text and the reader is what costs the document its trust. The note and
        // its rule are the same either way, so the cases differ in origin alone.
        std::ostringstream text;
        VeskaWriter(made.get()).Write(text);
        auto opened = MakeDocument();
        VeskaReader reader(opened->Root(), nullptr, true);
        EXPECT_TRUE(reader.Parse(text.str())) << reader.ErrorMessage();
        return opened;
    }

    // What a copy of the document's only note puts on the pasteboard.
    static std::string Copied(Veska* document) {
        // Copy is given no note, so the selection has to be made first. The document must hold at
        // least one note under its root.
        NodeSelection(document->Root()->Son()).Select();
        ScrapItem item(document->ScrapType());
        Clipping(document).Copy(item);
        return item.clip;
    }

    // Members are initialised before the constructor body runs, so these hold the values from
    // before setenv replaces them. Both variables must be set when the tests start, because a
    // std::string cannot be built from the null pointer getenv gives for a missing one.
    std::string oldBundle_ = std::getenv("WEFTWANDER_BUNDLE_FOLDER");
    std::string oldSupport_ = std::getenv("WEFTWANDER_SUPPORT_FOLDER");
    std::filesystem::path folder_ = test::TemporaryFolder();
};

TEST_F(ClipTrustTest, NotesFromAnUntrustedDocumentOrFromOutsideUntrustTheDocumentTheyArePastedOrDroppedInto) {
    auto trusted = Source("Made", true);
    auto opened = Source("Opened", false);
    // Without this the untrusted case below would prove nothing about where trust was lost.
    ASSERT_FALSE(opened->IsTrusted());
    // A clip no copy here made, as another program would put it on the pasteboard.
    auto elsewhere = Source("Elsewhere", true);
    std::ostringstream outside;
    // Written directly, without Clipping's Copy, so the text is a well-formed clip that no copy
    // has vouched for.
    VeskaWriter(elsewhere.get()).ToClip(outside, NodeVector(elsewhere->Root()->Son()));

    struct Case {
        char const* from;
        std::string clip;
        bool keepsTrust;
    };
    // A trusted copy changed afterwards, keeping its length.
    std::string altered = Copied(trusted.get());
    // Both strings have six characters, so a check of the length alone would let this pass. The
    // note's name must occur in the clip, or replace would throw for a position past the end.
    altered.replace(altered.find(">Made<"), 6, ">Mafe<");
    std::vector<Case> const cases{
        {"a trusted document", Copied(trusted.get()), true},
        {"a trusted document, then changed", altered, false},
        {"an untrusted document", Copied(opened.get()), false},
        {"outside", outside.str(), false},
    };
    for (Case const& c : cases) {
        // A new receiver for each action, so that trust lost in one case cannot carry over into
        // the next.
        auto pasteInto = MakeDocument();
        NodePasteAction paste(c.clip, pasteInto->Root(), nullptr);
        ASSERT_EQ(paste.Pasted().size(), 1u) << c.from;
        // The rule arrives whole in every case: a doubtful clip is not refused or stripped of its
        // commands, it changes the receiver's trust instead.
        EXPECT_EQ(paste.Pasted()[0]->GetString("Rule"), "$Text=runCommand(\"echo hi\")");
        EXPECT_EQ(pasteInto->IsTrusted(), c.keepsTrust) << "paste from " << c.from;

        auto dropInto = MakeDocument();
        // The point is what makes this a drop; the outcome must match the paste.
        NodePasteAction drop(c.clip, dropInto->Root(), nullptr, SPoint(40, 50));
        ASSERT_EQ(drop.Pasted().size(), 1u) << c.from;
        EXPECT_EQ(dropInto->IsTrusted(), c.keepsTrust) << "drop from " << c.from;
    }
}

// A clip written elsewhere that carries a document's sections: defaults of the attributes whose
// code runs by itself, stamps, macros, settings and link types, with or without notes.
TEST_F(ClipTrustTest, APastedOrDroppedClipChangesNoDefaultStampMacroSettingOrLinkTypeOfTheDocument) {
    std::string const planted = "runCommand(\"touch planted\")";
    char const* const commanding[] = {"Rule", "OnAdd", "Edict", "OnVisit", "DisplayExpression"};
    auto elsewhere = MakeDocument();
    for (char const* name : commanding)
        AttributeInfo(elsewhere.get()).GetAttribute(name)->SetDefault(planted);
    elsewhere->GetStamps()->Add(Stamp("Plant", "$Text=" + planted));
    elsewhere->GetMacros()->Add("plant", planted);
    elsewhere->GetLinkTypes()->Add("planted", "planted", PColor::Black(), "black", true, true, LinkStyle());
    elsewhere->GetPrefs().SetString("PingTitle", "/planted");
    // The one note that the second case expects to be pasted.
    Node::Create("Carried", elsewhere->Root());
    std::ostringstream written;
    VeskaWriter(elsewhere.get()).Write(written);
    std::string const withNotes = written.str();
    // The same sections without the document's notes.
    std::string withoutNotes = withNotes;
    std::size_t const notes = withoutNotes.find("<item ");
    // The root is an item too, so the cut runs from its opening tag to the end of the last closing
    // tag. The 8 is that tag's seven characters and its line feed.
    withoutNotes.erase(notes, withoutNotes.rfind("</item>\n") + 8 - notes);
    ASSERT_EQ(withoutNotes.find("<item "), std::string::npos);

    struct Case {
        char const* clip;
        std::string text;
        std::size_t notes;
    };
    for (Case const& c :
         {Case{"sections alone", withoutNotes, 0u}, Case{"sections and notes", withNotes, 1u}}) {
        for (bool drop : {false, true}) {
            SCOPED_TRACE(std::string(c.clip) + (drop ? ", dropped" : ", pasted"));
            auto into = MakeDocument();
            auto const errors = std::make_shared<test::RecordingErrors>();
            // Installed before the paste, since the message is reported while the action is being
            // constructed.
            into->SetErrorList(errors);
            // Counts are taken beforehand because a new document may already have entries of its
            // own; the test asks for no change, not for empty lists.
            std::size_t const stamps = into->GetStamps()->size();
            std::size_t const linkTypes = into->GetLinkTypes()->size();
            std::string const pingTitle = into->GetPrefs().GetString("PingTitle");
            auto const paste = drop ? NodePasteAction(c.text, into->Root(), nullptr, SPoint(40, 50))
                                    : NodePasteAction(c.text, into->Root(), nullptr);
            EXPECT_EQ(paste.Pasted().size(), c.notes);
            for (char const* name : commanding)
                EXPECT_EQ(AttributeInfo(into.get()).GetAttribute(name)->GetDefaultValueAsString(), "")
                    << name;
            EXPECT_EQ(into->GetStamps()->size(), stamps);
            // Looking up an unknown stamp gives one with an empty name, so this shows that Plant
            // is absent.
            EXPECT_EQ(into->GetStamps()->Get("Plant").GetName(), "");
            EXPECT_EQ(into->GetMacros()->Get("plant"), "");
            EXPECT_EQ(into->GetLinkTypes()->size(), linkTypes);
            EXPECT_FALSE(into->GetLinkTypes()->Has("planted"));
            EXPECT_EQ(into->GetPrefs().GetString("PingTitle"), pingTitle);
            // Nothing came in that its trust did not cover, and the user is told what was left out.
            if (c.notes == 0) {
                // Checked for the clip without notes alone: a note from outside costs the document
                // its trust, as the test above shows.
                EXPECT_TRUE(into->IsTrusted());
            }
            // One entry for the whole clip, although it carried five defaults, a stamp, a macro, a
            // setting and a link type.
            ASSERT_EQ(errors->Entries().size(), 1u);
            EXPECT_NE(errors->Entries()[0].error.find("Left out"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace weft
