/*
 * Checks bundles of settings that are read from a note or filled in by hand, edited, and then
 * written to a note with Set. The recurring question is whether a write leaves the note a value of
 * its own or lets it inherit one. For that the fixture builds a prototype with two settings and a
 * note that inherits them, and the tests compare values as well as their ownership.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/nodes/Adornment.h"
#include "model/nodes/AdornmentSpec.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeDefaults.h"
#include "model/nodes/NodeSpec.h"
#include "tests/model/nodes/TestNotes.h"

namespace weft {
namespace {

class Bundles : public ::testing::Test {
protected:
    Bundles() {
        // Kept so that the destructor can put back the services that were installed before this
        // test.
        previous = DocumentServices::Installed();
        DocumentServices::Install(std::make_shared<DocumentServices>());
        document = std::make_unique<Hypertext>();
        prototype = Node::Create("Proto", document->Root());
        prototype->Set("OnAdd", std::string("$Color=red"));
        prototype->SetBoolean("SortBackward", true);
        note = Node::Create("Note", document->Root(), prototype);
        note->SetPrototype(prototype);
    }
    ~Bundles() override {
        // The document must go first, while the services it was made under are still in place.
        document.reset();
        DocumentServices::Install(previous);
    }
    // True for a value stored on the note itself. GetString cannot tell this, as it also answers
    // inherited values.
    bool Own(Node* n, std::string const& name) const { return NodeDefaults(n).HasImmediate(name); }

    std::shared_ptr<DocumentServices const> previous;
    std::unique_ptr<Hypertext> document;
    Node* prototype;
    Node* note;
};

TEST_F(Bundles, ANotesBundleReappliedChangesOnlyIsPrototype) {
    note->Set("Rule", std::string("$Width=3"));
    note->Set("Color", std::string("green"));
    note->Set("KeyAttributes", std::string("Width;Height"));
    Node::Create("Child", note);
    // The names mix values the note owns, such as Rule, with ones it inherits from the prototype,
    // such as OnAdd, so the round trip is checked for both kinds.
    std::vector<std::string> names{"OnAdd",         "Rule",      "DisplayExpression", "Color",
                                   "Sort",          "SortAlso",  "SortBackward",      "SortBackwardAlso",
                                   "KeyAttributes", "Separator", "IsTemplate"};
    std::vector<std::pair<bool, std::string>> before;
    // Ownership is recorded beside the text: a write that copied "$Color=red" onto the note would
    // leave the text the same and change only the flag.
    for (auto const& name : names) before.emplace_back(Own(note, name), note->GetString(name));
    // Asserted beforehand, so that the ownership found after Set must come from Set.
    ASSERT_FALSE(Own(note, "IsPrototype"));

    NodeSpec(note).Set(note);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(Own(note, names[i]), before[i].first) << names[i];
        EXPECT_EQ(note->GetString(names[i]), before[i].second) << names[i];
    }
    EXPECT_TRUE(Own(note, "IsPrototype"));
    EXPECT_EQ(note->GetPrototype(), prototype);
}

TEST_F(Bundles, ValuesEqualToTheInheritedOnesAreRemoved) {
    note->Set("OnAdd", std::string("$Color=blue"));
    note->SetBoolean("SortBackward", false);
    NodeSpec spec(note);
    spec.onAdd = "$Color=red";
    spec.sortBackward = true;
    spec.color = "normal";
    // Set after the bundle was read, so the note holds green when the bundle writes "normal". That
    // equals the inherited colour, so the note's own value is removed instead of being
    // overwritten.
    note->Set("Color", std::string("green"));
    spec.Set(note);
    EXPECT_FALSE(Own(note, "OnAdd"));
    EXPECT_EQ(note->GetString("OnAdd"), "$Color=red");
    EXPECT_FALSE(Own(note, "SortBackward"));
    EXPECT_FALSE(Own(note, "Color"));
}

TEST_F(Bundles, KeyAttributesDropTheDefaultMarker) {
    struct Case {
        std::string keys;
        bool own;
        std::string stored;
    };
    for (Case const& c :
         std::vector<Case>{{"Width;*default;Height", true, "Width;Height"}, {"*default", false, ""}}) {
        // An own value is put in place first, so the second case shows a removal: "*default" alone
        // leaves no names, and Xpos goes with it. In the first case the marker drops out from
        // between Width and Height.
        note->Set("KeyAttributes", std::string("Xpos"));
        NodeSpec spec(note);
        spec.keyAttributes = c.keys;
        spec.Set(note);
        EXPECT_EQ(Own(note, "KeyAttributes"), c.own) << c.keys;
        if (c.own) {
            EXPECT_EQ(note->GetString("KeyAttributes"), c.stored);
        }
    }
}

TEST_F(Bundles, ANoteMadeFromABundleTakesItsNameSettingsAndPlace) {
    NodeSpec spec;
    spec.name = "Made";
    spec.prototype = prototype;
    spec.keyAttributes = "Width";
    // The note comes back already placed under the root and carrying the bundle's settings; the 3
    // is its Xpos.
    Node* made = Node::Create(spec, document->Root(), note, 3, 4);
    EXPECT_EQ(made->Name(), "Made");
    EXPECT_EQ(made->GetPrototype(), prototype);
    EXPECT_EQ(made->GetString("KeyAttributes"), "Width");
    EXPECT_EQ(made->GetDouble("Xpos"), 3);
    EXPECT_EQ(made->Father(), document->Root());
}

TEST_F(Bundles, ABundleFromAnAliasCarriesItsOriginalsPrototype) {
    Node* alias = test::TestAlias::Create(note, document->Root(), note);
    Node* target = Node::Create("Target", document->Root(), alias);
    // The alias has no prototype set here; the bundle takes the one its original, note, was given
    // in the fixture.
    NodeSpec(alias).Set(target);
    EXPECT_EQ(target->GetPrototype(), prototype);
    NodeSpec cleared(target);
    // The bundle was read from target, so its other settings go back as they were and a null
    // prototype clears the link.
    cleared.prototype = nullptr;
    cleared.Set(target);
    EXPECT_EQ(target->GetPrototype(), nullptr);
}

TEST_F(Bundles, AnAdornmentsBundleStoresAlignmentNamesAndColours) {
    Node* board = Adornment::Create(document->Root(), note, 0, 0, true);
    board->Set("Color", std::string("blue"));
    struct Case {
        int alignment;
        bool own;
        std::string stored;
    };
    // Zero comes last on purpose: "Center" is stored by then, so the missing own value proves that
    // zero removes the name.
    for (Case const& c :
         std::vector<Case>{{-2, true, "Left"}, {-1, true, "Right"}, {1, true, "Center"}, {0, false, ""}}) {
        AdornmentSpec spec(board);
        spec.nameAlignment = c.alignment;
        spec.Set(board);
        EXPECT_EQ(Own(board, "NameAlignment"), c.own) << c.alignment;
        if (c.own) {
            EXPECT_EQ(board->GetString("NameAlignment"), c.stored);
        }
    }
    // This bundle is not read from the board, so fields left alone here carry the bundle's
    // defaults, and Set writes those over the board's values too.
    AdornmentSpec spec;
    spec.name = "Board";
    spec.agentQuery = "$Checked";
    spec.agentPriority = 0;
    spec.Set(board);
    EXPECT_EQ(board->Name(), "Board");
    EXPECT_EQ(board->GetString("AgentQuery"), "$Checked");
    EXPECT_EQ(board->GetLong("AgentPriority"), 0);
    EXPECT_TRUE(Own(board, "Color"));  // "normal" differed from "blue", so it was stored
    EXPECT_FALSE(Own(board, "NameColor"));

    // The default priority is read from an untouched note instead of being spelled out. Writing it
    // back over the 0 stored above makes the board inherit again.
    spec.agentPriority = AdornmentSpec(Node::Create("Plain", document->Root())).agentPriority;
    spec.Set(board);
    EXPECT_FALSE(Own(board, "AgentPriority"));
}

}  // namespace
}  // namespace weft
