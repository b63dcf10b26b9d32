/*
 * Checks the transformers, which map a text to a text through operator() and a note to a note
 * through Do(). Most tests run tables of input and expected text; the alias test installs a
 * process-wide NoteOriginals and removes it again, and the last test checks which class Create()
 * picks for a name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "foundation/transformers/NoteOriginals.h"
#include "foundation/transformers/Transformer.h"

namespace weft {
namespace {

struct TextCase {
    const char* text;
    const char* expected;
};

// The text is quoted in the failure message so that leading, trailing or empty input can be seen.
void ExpectTransforms(Transformer const& transformer, std::initializer_list<TextCase> cases) {
    for (auto const& c : cases) EXPECT_EQ(transformer(c.text), c.expected) << '"' << c.text << '"';
}

TEST(TransformerTest, IdentityLeavesTextAndNotesAlone) {
    int placeholder = 0;
    // The pointer serves only as an identity to compare; no Node exists behind it.
    Node* note = reinterpret_cast<Node*>(&placeholder);
    Transformer identity;
    ExpectTransforms(identity, {{"  Mixed Case  ", "  Mixed Case  "}, {"", ""}});
    EXPECT_EQ(identity.Do(note), note);
    EXPECT_EQ(identity.Do(static_cast<Node const*>(note)), note);
}

// Upper case can be longer than its source: "straße" has six letters and "STRASSE" seven, so the
// conversion cannot work letter by letter in place.
TEST(TransformerTest, CaseFollowsUnicodeRules) {
    ExpectTransforms(TransformerLowerCase(),
                     {{"Hello WORLD", "hello world"}, {"ÉCOLE Ärger", "école ärger"}, {"", ""}});
    ExpectTransforms(TransformerUpperCase(),
                     {{"Hello world", "HELLO WORLD"}, {"straße", "STRASSE"}, {"é", "É"}});
}

// Only the first letter of a word is raised and the rest is kept, so "mIXED" becomes "MIXED".
// Unlike the upper-case transformer it leaves a leading "é" alone.
TEST(TransformerTest, CapitalizeJoinsWordsBySingleSpaces) {
    ExpectTransforms(TransformerCapitalize(), {
                                                  {"hello  \tworld", "Hello World"},
                                                  {"HELLO there", "HELLO There"},
                                                  {"  leading and trailing \n", "Leading And Trailing"},
                                                  {"mIXED", "MIXED"},
                                                  {"élan vital", "élan Vital"},
                                                  {"1st place", "1st Place"},
                                                  {" \t\r\n\v\f", ""},
                                                  {"", ""},
                                              });
}

TEST(TransformerTest, FirstAndLastWords) {
    ExpectTransforms(TransformerFirstWord(),
                     {{"alone", "alone"}, {"  two words ", "two"}, {" \t ", ""}, {"", ""}});
    ExpectTransforms(
        TransformerLastWord(),
        {{"alone", "alone"}, {"two words\n", "words"}, {"café crème", "crème"}, {" \t ", ""}, {"", ""}});
}

// Maps one alias to its original and returns other notes, including null, unchanged.
class FakeOriginals : public NoteOriginals {
public:
    FakeOriginals(Node* alias, Node* original) : alias_(alias), original_(original) {}
    Node* GetOriginal(Node* note) const override { return note == alias_ ? original_ : note; }

private:
    Node* alias_;
    Node* original_;
};

TEST(TransformerTest, OriginalNoteSeesThroughAliases) {
    // Three array elements give three distinct addresses to stand for the notes.
    int places[3] = {};
    Node* alias = reinterpret_cast<Node*>(&places[0]);
    Node* original = reinterpret_cast<Node*>(&places[1]);
    Node* plain = reinterpret_cast<Node*>(&places[2]);
    TransformerOriginal transformer;
    EXPECT_EQ(transformer.Do(alias), alias);  // nothing installed: every note is its own original

    NoteOriginals::Install(std::make_shared<FakeOriginals>(alias, original));
    EXPECT_EQ(transformer.Do(alias), original);
    EXPECT_EQ(transformer.Do(static_cast<Node const*>(alias)), original);
    EXPECT_EQ(transformer.Do(plain), plain);
    EXPECT_EQ(transformer.Do(static_cast<Node*>(nullptr)), nullptr);
    EXPECT_EQ(transformer("an alias's text"), "an alias's text");
    // There is no fixture to clean up here, so the installed object is removed by hand; it would
    // otherwise go on answering in later tests with pointers into a dead stack frame.
    NoteOriginals::Install(nullptr);
}

// Names are matched exactly, case included. Unknown names give the plain Transformer rather than
// null, and that includes "uppercase" and "first word", although classes for both exist.
TEST(TransformerTest, CreateByExactName) {
    struct Case {
        const char* name;
        std::type_info const& kind;
    };
    const Case cases[] = {
        {"normal", typeid(Transformer)},
        {"", typeid(Transformer)},
        {"lowercase", typeid(TransformerLowerCase)},
        {"case-insensitive", typeid(TransformerLowerCase)},
        {"last word", typeid(TransformerLastWord)},
        {"original note", typeid(TransformerOriginal)},
        {"Lowercase", typeid(Transformer)},
        {"uppercase", typeid(Transformer)},
        {"first word", typeid(Transformer)},
    };
    for (auto const& c : cases) {
        auto transformer = Transformer::Create(c.name);
        ASSERT_TRUE(transformer) << c.name;
        // Dereferencing gives typeid the dynamic class; applied to the pointer itself it would
        // report the pointer's type.
        EXPECT_EQ(typeid(*transformer), c.kind) << '"' << c.name << '"';
    }
}

}  // namespace
}  // namespace weft
