#include <gtest/gtest.h>

#include "exchange/readers/Ref.h"
#include "exchange/readers/VCard.h"
#include "model/attributes/BuiltInPrototypes.h"
#include "model/nodes/NodeText.h"
#include "tests/exchange/readers/ImportFixture.h"

namespace weft::test {
namespace {

using Cards = ImportTest;

// Holds two cards, with repeated keys that differ only in their parameters, a quoted value with a
// colon inside and an escaped colon. The accessors must answer from the first card alone.
constexpr char kCard[] =
    "BEGIN:VCARD\r\nFN:Ula Brenn\r\nEMAIL;type=WORK:w@x.org\r\nEMAIL;type=HOME:h@x.org\r\n"
    "TEL;type=CELL:1\r\nTEL;type=WORK;type=pref:2\r\nORG;CHARSET=UTF-8:Tide\r\n"
    "NOTE:\"a:b\"\r\nX-ABUID:ab\\:cd\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:Second\r\nEND:VCARD\r\n";

TEST_F(Cards, PropertiesAreFoundByTheirKeys) {
    VCard card(kCard);
    ASSERT_TRUE(card.IsValid());
    EXPECT_EQ(card.FullName(), "Ula Brenn");
    // The HOME address is returned although WORK comes first in the text.
    EXPECT_EQ(card.EMail(), "h@x.org");
    EXPECT_EQ(card.Telephone(), "2");
    EXPECT_EQ(card.Org(), "");
    // The quotes are dropped, and the colon inside them does not split the value.
    EXPECT_EQ(card.FirstContaining("NOTE"), "a:b");
    EXPECT_EQ(card.ABUID(), "ab:cd");
    EXPECT_FALSE(VCard("FN:x\n").IsValid());
    // A group prefix such as "item1." does not hide the key, and a card without its END line can
    // still be read.
    EXPECT_EQ(VCard("BEGIN:VCARD\nitem1.EMAIL:i@x.org\n").EMail(), "i@x.org");
}

TEST_F(Cards, TheTelephoneIsThePreferredOneElseTheFirstInKeyOrder) {
    struct Case {
        char const* card;
        char const* telephone;
    } const cases[] = {
        {"BEGIN:VCARD\nTEL;type=CELL:1\nTEL;type=WORK;type=pref:2\n", "2"},
        {"BEGIN:VCARD\nTEL;type=WORK:2\nTEL;type=CELL:1\n", "1"},
        {"BEGIN:VCARD\nTEL:3\n", ""},  // a key without parameters is not a telephone
    };
    // The second case shows that key order decides and not text order: "type=CELL" sorts before
    // "type=WORK", so "1" wins over the "2" that stands first.
    for (auto const& c : cases) EXPECT_EQ(VCard(c.card).Telephone(), c.telephone) << c.card;
}

TEST_F(Cards, ACardFillsANote) {
    VCard(kCard).For(target);
    EXPECT_EQ(target->Name(), "Ula Brenn");
    EXPECT_EQ(target->GetString("Email"), "h@x.org");
    // The address is built from the ABUID, after its escaped colon has been resolved.
    EXPECT_EQ(target->GetString("URL"), "addressbook://ab:cd");
    // The text of the note must hold no line feed, though the card's lines end in CR LF.
    EXPECT_EQ(NodeText(target).GetText().find('\n'), std::string::npos);
}

class RecordingProvider : public ReferenceProvider {
public:
    // Notes every request, then answers: a fixed reference for RIS, richAnswer for rich text, and
    // nothing for plain text.
    std::string Reference(std::string const& id, bool rich, std::string const& format) override {
        asked.push_back(id + (rich ? " rich " : " plain ") + format);
        if (format == "RIS") return "TY  - BOOK\nT1  - Found\nER  - \n";
        return rich ? richAnswer : "";
    }
    std::vector<std::string> asked;
    // Empty unless a test sets it, which stands for a reference the manager does not know.
    std::string richAnswer;
};

using References = ImportTest;

TEST_F(References, RISFillsTheReferenceAttributes) {
    Ref ref(
        "TY  - JOUR\nAU  - Marsh, Tilo\nAU  - Brenn, Ula\nAU  - Marsh, Tilo\nTI  - Tide Tables\nT1  - Part\n"
        "one\nPY  - \nER  - \nTY  - IGNORED\n");
    ASSERT_TRUE(ref.IsValid());
    // The author named twice is listed once, in the place of the first mention.
    EXPECT_EQ(ref.Authors(), "Marsh, Tilo;Brenn, Ula");
    // T1 wins over TI, and the line "one", which has no tag, is joined to it without a blank,
    // giving "Partone".
    EXPECT_EQ(ref.Title(), "Partone");
    EXPECT_EQ(ref.Year(), "");
    // The record ends at ER, so the TY line after it changes nothing.
    EXPECT_EQ(ref.Type(), "JOUR");
    Node* untitled = Node::Create("untitled", target, nullptr, 0, 0);
    Ref("TY  - JOUR\nTI  - Tide Tables\nER  - \n").Set(untitled);
    EXPECT_EQ(untitled->GetString("RefType"), "JOUR");
    EXPECT_EQ(untitled->Name(), "Tide Tables");
    EXPECT_FALSE(Ref("ty  - JOUR\n").IsValid());
}

TEST_F(References, TheProviderIsAskedWithSeparateValuesAndAnEmptyAnswerKeepsTheText) {
    Node* note = Node::Create("untitled", target, nullptr, 0, 0);
    note->Set("URL", "bookends://x/1234");
    NodeText(note).SetText("kept");
    // Has to come before the provider is installed below, since it checks the case without one.
    EXPECT_FALSE(Ref::Import(note));  // no provider: nothing changes
    EXPECT_EQ(note->GetString("RefType"), "");

    auto provider = std::make_shared<RecordingProvider>();
    Ref::InstallProvider(provider);
    EXPECT_FALSE(Ref().FromBookends(note));
    // The id is the last part of the URL. Both entries end in a blank because the format asked for
    // is empty. With no rich answer, the RIS text is not requested.
    EXPECT_EQ(provider->asked, std::vector<std::string>({"1234 plain ", "1234 rich "}));
    EXPECT_EQ(NodeText(note).GetText(), "kept");

    provider->richAnswer = "{\\rtf1 rich}";
    EXPECT_TRUE(Ref().FromBookends(note));
    // A rich answer leads to one more request, for RIS, and that reply fills the attributes.
    EXPECT_EQ(provider->asked.back(), "1234 plain RIS");
    EXPECT_EQ(note->GetString("RefType"), "BOOK");
    Ref::InstallProvider(nullptr);
}

TEST_F(References, ImportAsksOnlyForANoteThatLinksToTheManagerAndHoldsNoReference) {
    auto provider = std::make_shared<RecordingProvider>();
    provider->richAnswer = "{\\rtf1 rich}";
    Ref::InstallProvider(provider);
    // Only the first row meets both conditions, a bookends address and an empty RefType; each of
    // the others breaks one.
    struct Case {
        char const* url;
        char const* type;
        bool asked;
    } const cases[] = {
        {"bookends://x/1234", "", true},
        {"bookends://x/1234", "JOUR", false},
        {"http://x/1234", "", false},
    };
    for (auto const& c : cases) {
        Node* note = Node::Create("untitled", target, nullptr, 0, 0);
        note->Set("URL", c.url);
        note->Set("RefType", c.type);
        // The provider serves all the cases, so its list is emptied to count the requests of this
        // one alone.
        provider->asked.clear();
        EXPECT_EQ(Ref::Import(note), c.asked) << c.url << " " << c.type;
        // Three requests are the plain, the rich and the RIS one; a note that is turned down
        // causes none.
        EXPECT_EQ(provider->asked.size(), c.asked ? 3u : 0u) << c.url << " " << c.type;
        if (c.asked) {
            EXPECT_EQ(note->Name(), "Found");
        }
    }
    Ref::InstallProvider(nullptr);
}

}  // namespace
}  // namespace weft::test
