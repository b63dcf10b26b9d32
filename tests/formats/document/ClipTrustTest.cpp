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
#include "model/document/DocumentServices.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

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
    ~ClipTrustTest() override {
        setenv("WEFTWANDER_BUNDLE_FOLDER", oldBundle_.c_str(), 1);
        setenv("WEFTWANDER_SUPPORT_FOLDER", oldSupport_.c_str(), 1);
        DocumentServices::Install(nullptr);
    }

    static std::unique_ptr<Veska> MakeDocument() {
        return std::make_unique<Veska>(std::make_shared<test::FakeKeyring>());
    }

    // A document holding a note whose rule runs a command: made here, or read from a file.
    static std::unique_ptr<Veska> Source(std::string const& name, bool trusted) {
        auto made = MakeDocument();
        Node* note = Node::Create(name, made->Root());
        note->Set("Rule", "$Text=runCommand(\"echo hi\")");
        if (trusted) return made;
        std::ostringstream text;
        VeskaWriter(made.get()).Write(text);
        auto opened = MakeDocument();
        VeskaReader reader(opened->Root(), nullptr, true);
        EXPECT_TRUE(reader.Parse(text.str())) << reader.ErrorMessage();
        return opened;
    }

    // What a copy of the document's only note puts on the pasteboard.
    static std::string Copied(Veska* document) {
        NodeSelection(document->Root()->Son()).Select();
        ScrapItem item(document->ScrapType());
        Clipping(document).Copy(item);
        return item.clip;
    }

    std::string oldBundle_ = std::getenv("WEFTWANDER_BUNDLE_FOLDER");
    std::string oldSupport_ = std::getenv("WEFTWANDER_SUPPORT_FOLDER");
    std::filesystem::path folder_ = test::TemporaryFolder();
};

TEST_F(ClipTrustTest, NotesFromAnUntrustedDocumentOrFromOutsideUntrustTheDocumentTheyArePastedOrDroppedInto) {
    auto trusted = Source("Made", true);
    auto opened = Source("Opened", false);
    ASSERT_FALSE(opened->IsTrusted());
    // A clip no copy here made, as another program would put it on the pasteboard.
    auto elsewhere = Source("Elsewhere", true);
    std::ostringstream outside;
    VeskaWriter(elsewhere.get()).ToClip(outside, NodeVector(elsewhere->Root()->Son()));

    struct Case {
        char const* from;
        std::string clip;
        bool keepsTrust;
    };
    std::vector<Case> const cases{
        {"a trusted document", Copied(trusted.get()), true},
        {"an untrusted document", Copied(opened.get()), false},
        {"outside", outside.str(), false},
    };
    for (Case const& c : cases) {
        auto pasteInto = MakeDocument();
        NodePasteAction paste(c.clip, pasteInto->Root(), nullptr);
        ASSERT_EQ(paste.Pasted().size(), 1u) << c.from;
        EXPECT_EQ(paste.Pasted()[0]->GetString("Rule"), "$Text=runCommand(\"echo hi\")");
        EXPECT_EQ(pasteInto->IsTrusted(), c.keepsTrust) << "paste from " << c.from;

        auto dropInto = MakeDocument();
        NodePasteAction drop(c.clip, dropInto->Root(), nullptr, SPoint(40, 50));
        ASSERT_EQ(drop.Pasted().size(), 1u) << c.from;
        EXPECT_EQ(dropInto->IsTrusted(), c.keepsTrust) << "drop from " << c.from;
    }
}

}  // namespace
}  // namespace weft
