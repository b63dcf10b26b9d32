/*
 * Checks that settings written through a note land in the preferences of the document that owns
 * it, and that a NodeSettings on no node drops writes and answers with fixed values. The fixture
 * holds one document over a fake keyring and one note. NodeSettings objects made on either share
 * the document's store.
 */
#include <gtest/gtest.h>

#include "formats/settings/NodeSettings.h"
#include "formats/document/Veska.h"
#include "model/document/DocumentServices.h"
#include "model/nodes/Node.h"
#include "tests/formats/keyring/FakeKeyring.h"

namespace weft {
namespace {

class NodeSettingsTest : public ::testing::Test {
protected:
    NodeSettingsTest() { DocumentServices::Install(std::make_shared<DocumentServices>()); }
    ~NodeSettingsTest() override {
        // The document must go while the services are still installed; left to the member's own
        // destruction it would go after them.
        document_.reset();
        DocumentServices::Install(nullptr);
    }

    std::unique_ptr<Veska> document_ = std::make_unique<Veska>(std::make_shared<test::FakeKeyring>());
    // Members are initialised in declaration order, so this must stay below document_, whose root
    // it uses.
    Node* note_ = Node::Create("note", document_->Root());
};

TEST_F(NodeSettingsTest, ANoteReadsAndWritesItsDocumentsSettings) {
    NodeSettings settings(note_);
    settings.MapFont("Gentium");
    settings.LastPathName("agrees");
    settings.GetInfoSelection("Text");
    // Fractions are cut towards zero: 12.9 is kept as 12 and -3.7 as -3, not -4.
    settings.InspectorPosition(SPoint(12.9, -3.7));
    settings.AutomaticAgentUpdates(false);
    Prefs const& prefs = document_->GetPrefs();
    EXPECT_EQ(prefs.GetString("MapFont"), "Gentium");
    EXPECT_EQ(prefs.GetString("LastLinkName"), "agrees");
    EXPECT_EQ(prefs.GetInteger("InspectorX"), 12);
    EXPECT_EQ(prefs.GetInteger("InspectorY"), -3);
    EXPECT_FALSE(prefs.GetBoolean("AutomaticAgentUpdate"));
    NodeSettings fromDocument(document_.get());
    EXPECT_EQ(fromDocument.GetInfoSelection(), "Text");
    EXPECT_EQ(fromDocument.InspectorPosition().x, 12);
    EXPECT_EQ(fromDocument.GetHTMLExtension(), ".html");
    EXPECT_TRUE(fromDocument.IsProse());
}

TEST_F(NodeSettingsTest, WithoutADocumentTheEmptySettingsAnswer) {
    NodeSettings none(static_cast<Node const*>(nullptr));
    none.GetInfoSelection("Text");
    none.MapFont("Gentium");
    EXPECT_EQ(none.GetInfoSelection(), "Info");
    EXPECT_EQ(none.HTMLParagraphStyle(), 1);
    EXPECT_EQ(none.AfterLinkingSelect(), 1);
    EXPECT_EQ(none.MapFont(), "HelveticaNeue");
    EXPECT_EQ(NodeSettings(note_).MapFont(), "HelveticaNeue");
}

TEST_F(NodeSettingsTest, ATemplateNoteNeverDetectsLinks) {
    NodeSettings settings(note_);
    settings.SetAutomaticLinkDetection(true);
    EXPECT_TRUE(settings.AutomaticLinkDetection());
    // The flag overrules the stored setting, which is still true.
    note_->SetBoolean("IsTemplate", true);
    EXPECT_FALSE(settings.AutomaticLinkDetection());
}

}  // namespace
}  // namespace weft
