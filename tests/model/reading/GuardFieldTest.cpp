/*
 * Checks how a guard's text is split into tokens and evaluated against a word. GuardField works on
 * Mac Roman bytes, while WFWGuardField takes UTF-8 text and converts it. Plain names are compared
 * with the word, and quoted names ask whether a note of the document has been visited, so tests of
 * those need a document with a history. The remaining tests pass a null document.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/document/DocumentServices.h"
#include "model/reading/GuardField.h"
#include "model/document/Hypertext.h"
#include "model/reading/Lexer.h"
#include "model/nodes/Node.h"
#include "model/reading/WFWGuardField.h"
#include "model/document/WeftwanderFacade.h"

namespace weft {
namespace {

// A missing term counts as true, which is why "&" holds for "dog" and a lone "~" does not. The
// word "*" matches a plain name, so "~cat" fails against it. With a null document a quoted name
// counts as unread, so the guard ~"x" holds.
TEST(GuardField, TermsAndOperatorsAgainstTheWord) {
    struct Case {
        std::string guard;
        std::string word;
        bool holds;
    };
    // Grouping shows in the case with the word "cat": cat | (dog & bird) is true, whereas (cat |
    // dog) & bird would be false.
    std::vector<Case> cases{
        {"", "anything", true},
        {"&", "dog", true},
        {"| whatever", "dog", true},
        {"~", "dog", false},
        {"dog", "dog", true},
        {"dog", "DOG", true},
        {"dog", "*", true},
        {"dog", "dogs", false},
        {"Textlink", "cat", true},
        {"big dog", "big dog", true},
        {"big dog",
         "big\xA0"
         "dog",
         true},
        {"big\xA0"
         "dog",
         "big dog", true},
        {"big dog", "bigdog", false},
        // From the right without precedence: cat | (dog & bird).
        {"cat | dog & bird", "dog", false},
        {"cat | dog & bird", "cat", true},
        {"dog & bird | cat", "dog", false},
        {"~cat", "dog", true},
        {"~cat", "cat", false},
        {"~cat", "*", false},
        {"~~cat", "dog", false},
        // A quote after a name's first character belongs to the name.
        {"dog \"cat\"", "dog \"cat\"", true},
        // A term after a term, without an operator, is ignored.
        {"~\"x\" dog", "cat", true},
        {"  dog  \n", "dog", true},
        {"a b", "a b", true},
    };
    for (Case const& c : cases) {
        GuardField guard(c.guard, nullptr, false);
        EXPECT_EQ(guard.Satisfied(c.word.c_str()), c.holds) << "'" << c.guard << "' with '" << c.word << "'";
        // Each question reads the guard from its beginning again.
        EXPECT_EQ(guard.Satisfied(c.word.c_str()), c.holds) << "asked twice: '" << c.guard << "'";
    }
    // A null word matches no name, but an empty guard asks for nothing and still holds.
    EXPECT_TRUE(GuardField("dog", nullptr, false).Satisfied(nullptr) == false);
    EXPECT_TRUE(GuardField("", nullptr, false).Satisfied(nullptr));
}

TEST(GuardField, LexerReadsFormsOperatorsAndNames) {
    // Forms come back without their brackets or quotes. A name runs across spaces up to the next
    // operator and is then trimmed, so "one two" is a single token.
    GuardField lexer("?(3)\"Intro\" ~ one two & x", nullptr, false);
    std::string out;
    EXPECT_EQ(lexer.token(out), GuardField::kRandom);
    EXPECT_EQ(out, "3");
    EXPECT_EQ(lexer.token(out), GuardField::kRead);
    EXPECT_EQ(out, "Intro");
    EXPECT_EQ(lexer.token(out), GuardField::kNot);
    EXPECT_EQ(lexer.token(out), GuardField::kName);
    EXPECT_EQ(out, "one two");
    EXPECT_EQ(lexer.token(out), GuardField::kAnd);
    EXPECT_EQ(lexer.token(out), GuardField::kName);
    EXPECT_EQ(out, "x");
    EXPECT_EQ(lexer.token(out), GuardField::kEnd);

    // A form without its closing character takes the rest.
    GuardField open("\"Intro & more", nullptr, false);
    EXPECT_EQ(open.token(out), GuardField::kRead);
    // The & belongs to the unclosed form and is not read as an operator, so the next token is
    // already the end.
    EXPECT_EQ(out, "Intro & more");
    EXPECT_EQ(open.token(out), GuardField::kEnd);
}

// Bytes outside ASCII are never read as UTF-8: trimming leaves them alone.
TEST(GuardField, MacRomanBytesAreTrimmedAndComparedAsWritten) {
    // The byte 0x8E is é in Mac Roman and would be malformed alone in UTF-8. The trailing 0xA0
    // survives trimming, although the cases above treat it as equal to a space inside a name.
    EXPECT_EQ(Lexer::Trim(" \t\x8e"
                          "cole\xA0\n"),
              "\x8e"
              "cole\xA0");
    EXPECT_TRUE(GuardField(" \x8e"
                           "cole ",
                           nullptr, false)
                    .Satisfied("\x8e"
                               "cole"));
    // Comparison ignores case but not accents: é does not match a plain e.
    EXPECT_FALSE(GuardField("\x8e"
                            "cole",
                            nullptr, false)
                     .Satisfied("ecole"));

    // Both the guard and the word are converted, so the two-byte é of each ends up as the same
    // single byte before they are compared.
    WFWGuardField accented("caf\u00e9 | th\u00e9", nullptr);
    EXPECT_TRUE(accented.isSatisfiedWith("caf\u00e9"));
    EXPECT_TRUE(accented.isSatisfiedWith("th\u00e9"));
    EXPECT_FALSE(accented.isSatisfiedWith("cafe"));
    EXPECT_FALSE(WFWGuardField("~caf\u00e9", nullptr).isSatisfiedWith("caf\u00e9"));
    // A word Mac Roman cannot hold is the empty word.
    EXPECT_FALSE(WFWGuardField("dog", nullptr).isSatisfiedWith("\u4e00"));
}

TEST(GuardField, QuotedNamesAskTheReadingHistory) {
    auto previous = DocumentServices::Installed();
    DocumentServices::Install(std::make_shared<DocumentServices>());
    {
        // The inner block ends the document before the earlier services are put back.
        Hypertext document;
        Node* intro = Node::Create("Intro", document.Root());
        Node::Create("Other", document.Root(), intro);
        // Gives Intro a visit in the reading history; Other stays unread for the cases below.
        WeftwanderFacade(intro).Visited();
        struct Case {
            std::string guard;
            bool holds;
        };
        // Quoted names mix with plain ones: "Other" is unread but dog matches, so the "or" holds,
        // while "Intro" is read but cat does not match dog, so the "and" fails.
        for (Case const& c : std::vector<Case>{{"\"Intro\"", true},
                                               {"\"Other\"", false},
                                               {"~\"Intro\"", false},
                                               {"~\"Other\"", true},
                                               {"\"Other\" | dog", true},
                                               {"\"Intro\" & cat", false}})
            EXPECT_EQ(GuardField(c.guard, &document, false).Satisfied("dog"), c.holds) << c.guard;
        // The same question asked through a note, which leads to the document and its history; DOG
        // matches dog here as well.
        EXPECT_TRUE(WeftwanderFacade(intro).EvaluateWeftwanderGuardField("\"Intro\" & dog", "DOG"));
    }
    DocumentServices::Install(previous);
}

}  // namespace
}  // namespace weft
