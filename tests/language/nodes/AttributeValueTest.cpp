/*
 * Evaluates attribute references such as $Width against a parent, its child and an alias of the
 * child. A reference combines a token with an optional path, which is followed from the context
 * note with the bindings in matches in view. The notes hold different widths, so the number
 * returned tells which one was read.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/time/TimeSettings.h"
#include "language/nodes/AAAttributeValue.h"
#include "model/attributes/AttributeType.h"
#include "model/nodes/AliasNode.h"
#include "tests/language/LanguageNotes.h"

namespace weft {
namespace {

class AttributeReferences : public test::LanguageNotes {
protected:
    void SetUp() override {
        // The date case compares displayed text, so locale and zone are fixed. The zone equals the
        // stored +01:00, which keeps 10:00 at 10:00.
        TimeSettings::SetLocale("en_US");
        TimeSettings::SetTimeZone("GMT+01:00");
        parent->SetLong("Width", 7);
        child->SetLong("Width", 2);
        parent->Set("DueDate", "2013-03-07T10:00:00+01:00");
        matches.Bind("which", "Parent", AttributeType::kString);
    }

    // These initialisers run in declaration order and before SetUp: the child needs its parent,
    // and the alias needs the child.
    Node* parent = Make("Parent");
    Node* child = Make("Child", parent);
    Node* alias = AliasNode::CreateFor(child);
};

TEST_F(AttributeReferences, ReadTheContextNoteOrTheNoteAPathNames) {
    ASSERT_NE(alias, nullptr);
    alias->SetLong("Width", 9);
    struct Case {
        std::string token, path;
        Node const* context;
        std::string value;
    };
    // An unknown attribute gives back its own token as text, whereas a missing note gives empty
    // text.
    Case const cases[] = {
        {"$Width", "", child, "2"},
        {"$Width", "parent", child, "7"},
        {"$Width;", "", child, "2"},
        {"$Width", "which", child, "7"},    // paths see the evaluation's bindings
        {"$Width", "/Nowhere", child, ""},  // a path naming nothing
        {"$Width", "", nullptr, ""},
        {"$Name", "", alias, "Child"},                           // an alias reports its original's name
        {"$Width", "", alias, "9"},                              // but its own other values
        {"$DueDate", "parent", child, "3/7/13, 10:00\u202fAM"},  // the short form, not the stored one
        {"$DueDate", "", child, "never"},
        {"$Nope", "", child, "$Nope"},
    };
    for (Case const& c : cases) {
        AAAttributeValue reference(c.token, c.path);
        EXPECT_EQ(reference.Value(c.context, matches), c.value) << c.token << "(" << c.path << ")";
    }
}

TEST_F(AttributeReferences, AnUnknownAttributeIsNotValidAndSaysWhy) {
    AAAttributeValue known("$Width", "");
    EXPECT_TRUE(known.IsValid(child));
    EXPECT_EQ(known.Error(), "");
    AAAttributeValue unknown("$Nope", "");
    EXPECT_FALSE(unknown.IsValid(child));
    EXPECT_EQ(unknown.Error(), "No attribute named $Nope");
}

// A missing note or attribute yields the never date, and without a context note the type is -1
// rather than an attribute type.
TEST_F(AttributeReferences, DatesAndTypesComeFromTheAttribute) {
    AAAttributeValue due("$DueDate", "parent");
    EXPECT_EQ(due.GetDate(child, matches).Day(), 7);
    EXPECT_TRUE(AAAttributeValue("$DueDate", "/Nowhere").GetDate(child, matches).IsNever());
    EXPECT_TRUE(AAAttributeValue("$Nope", "").GetDate(child, matches).IsNever());
    EXPECT_EQ(due.ResultType(child, matches), AttributeType::kDate);
    EXPECT_EQ(AAAttributeValue("$Width", "").ResultType(child, matches), AttributeType::kNumber);
    EXPECT_EQ(due.ResultType(nullptr, matches), -1);
}

}  // namespace
}  // namespace weft
