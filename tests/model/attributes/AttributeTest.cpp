/*
 * Checks how attributes are defined and how a note arrives at the value it shows. Each test
 * defines attributes in the document's Props, then sets values on a note, its prototype or the
 * definition, and reads back through the note. Lookup tries the note's own value, then the
 * prototype's, then the default, and the special kinds (shadow, deprecated, sequential,
 * preference) change one of these steps. The tests on writing check which values are worth saving,
 * given what the note would show without them.
 */
#include <gtest/gtest.h>

#include <thread>

#include "foundation/time/STime.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/BasicAttribute.h"
#include "model/attributes/DocumentSettings.h"
#include "model/attributes/PreferenceAttribute.h"
#include "model/attributes/Props.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft {
namespace {

using T = AttributeType;

// A document with the "System" and "User" categories and a few notes.
class AttributeFixture : public ::testing::Test {
protected:
    // Categories come before what is filed under them, as each definition names its parent:
    // General needs System, and Name needs General.
    AttributeFixture() {
        props.CreateBasicAttribute("System", props.Root(), false, T::kString);
        props.CreateBasicAttribute("User", props.Root(), false, T::kString);
        props.CreateBasicAttribute("General", "System", false, T::kString);
        props.CreateBasicAttribute("Name", "General", true, T::kString);
        props.CreateBasicAttribute("KeyAttributes", "General", true, T::kSet);
        prototype = Node::Create("Prototype", document.Root());
        // The last argument is the elder brother, not a prototype. The note has no prototype until
        // a test calls SetPrototype.
        note = Node::Create("Note", document.Root(), prototype);
    }

    Attribute* Make(std::string const& name, T::Type type, std::string const& category = "User") {
        return props.CreateBasicAttribute(name, category, true, type);
    }

    Hypertext document;
    // Refers into the document, so it must be declared after it.
    Props& props = *document.AttributeStorage();
    Node* prototype;
    Node* note;
};

TEST(AttributeType, NamesItsCodes) {
    EXPECT_EQ(AttributeType::NameOfType(0), "string");
    EXPECT_EQ(AttributeType::NameOfType(4), "Boolean");
    EXPECT_EQ(AttributeType::NameOfType(12), "interval");
    // The codes end at 12. One past either end gives an empty name, not a read outside the table.
    EXPECT_EQ(AttributeType::NameOfType(13), "");
    EXPECT_EQ(AttributeType::NameOfType(-1), "");
}

// Spaces, tabs and line breaks are dropped and other characters become underscores, byte by byte:
// the accented letter is two bytes in UTF-8, so it leaves two underscores.
TEST_F(AttributeFixture, NamesAreCleaned) {
    struct Case {
        std::string given, stored;
    } const cases[] = {
        {"Due Date", "DueDate"},   {"Due-Date", "Due_Date"}, {"Caf\xc3\xa9", "Caf__"},
        {" Tab\tbed\n", "Tabbed"}, {"A_b9", "A_b9"},
    };
    for (auto const& c : cases) EXPECT_EQ(Make(c.given, T::kString)->Name(), c.stored) << c.given;
}

// Definitions sort by their names' first bytes taken as one number; where those agree the
// whole names decide, and a rename takes the order with it.
TEST_F(AttributeFixture, DefinitionsSortByNameByteForByte) {
    // Several names agree in their first eight bytes ("Abcdefgh", "LongPref"), so only the rest
    // can order them. Others are shorter than that, differ in the eighth byte, or differ only in
    // case.
    std::vector<std::string> const names = {
        "a", "ab", "aB", "Abcdefgh", "Abcdefghi", "Abcdefgh_", "AbcdefghA",   "Abcdefgi",
        "Z", "_x", "x9", "x10",      "Created",   "Color",     "LongPrefix1", "LongPrefix2"};
    std::vector<Attribute*> made;
    for (auto const& name : names) made.push_back(Make(name, T::kString));
    // Compares each pair both ways and each definition with itself, which must not come before
    // itself.
    auto expectByteOrder = [&made] {
        AttributeComparator const before;
        for (Attribute const* a : made)
            for (Attribute const* b : made)
                EXPECT_EQ(before(a, b), a->Name() < b->Name()) << a->Name() << " " << b->Name();
    };
    expectByteOrder();
    // The first definition gives up "a" before the ninth takes it, so no two share a name. The
    // renamed ones move between the short names and the long shared prefix, so a sort key left
    // from the old name would show.
    made[0]->SetName("Abcdefgh0");
    made[8]->SetName("a");
    expectByteOrder();
}

TEST_F(AttributeFixture, NewDefinitionsStartFromTheirTypesEmptyValue) {
    EXPECT_EQ(Make("N", T::kNumber)->GetDefaultValueAsString(), "0");
    EXPECT_EQ(Make("B", T::kBoolean)->GetDefaultValueAsString(), "false");
    EXPECT_EQ(Make("D", T::kDate)->GetDefaultValueAsString(), "never");
    EXPECT_EQ(Make("S", T::kString)->GetDefaultValueAsString(), "");
    Attribute* n = props.Get("N");
    n->SetDefault("12");
    EXPECT_EQ(n->GetTheDefaultValue()->AsLong(), 12);
    props.Get("B")->SetDefaultBoolean(true);
    EXPECT_TRUE(props.Get("B")->GetTheDefaultValue()->AsBoolean());
}

TEST_F(AttributeFixture, ResolvesOwnValueThenPrototypeThenDefault) {
    Attribute* colour = Make("Tint", T::kString);
    colour->SetDefault("grey");
    note->SetPrototype(prototype);
    EXPECT_EQ(note->GetString("Tint"), "grey");
    prototype->Set("Tint", "blue");
    EXPECT_EQ(note->GetString("Tint"), "blue");
    note->Set("Tint", "red");
    EXPECT_EQ(note->GetString("Tint"), "red");
    note->Remove("Tint");
    EXPECT_EQ(note->GetString("Tint"), "blue");
    // The prototype still holds blue, but an attribute that does not inherit skips it and falls to
    // the default.
    colour->CanInherit(false);
    EXPECT_EQ(note->GetString("Tint"), "grey");
}

TEST_F(AttributeFixture, APrototypeThatWouldCloseALoopIsRefused) {
    Make("Tint", T::kString)->SetDefault("grey");
    note->SetPrototype(prototype);
    // The note already leads to the prototype, so this would make a ring. Neither has a Tint of
    // its own, and a lookup going round the ring would never reach the default.
    prototype->SetPrototype(note);
    EXPECT_EQ(prototype->GetPrototype(), nullptr);
    EXPECT_EQ(note->GetString("Tint"), "grey");
}

TEST_F(AttributeFixture, ShadowsDefaultToFalseForAdornments) {
    class Adornment : public Node {
    public:
        explicit Adornment(Hypertext* document) : Node(document) {}
        bool IsAdornment() const override { return true; }
    };
    Attribute* shadow = props.CreateShadowAttribute("Shadow", "User", true, T::kBoolean);
    // The default is true for ordinary notes, yet an adornment reads false until it has a value of
    // its own.
    shadow->SetDefaultBoolean(true);
    std::unique_ptr<Node> adornment = std::make_unique<Adornment>(&document);
    EXPECT_FALSE(adornment->GetBoolean("Shadow"));
    EXPECT_TRUE(note->GetBoolean("Shadow"));
    adornment->SetBoolean("Shadow", true);
    EXPECT_TRUE(adornment->GetBoolean("Shadow"));
}

TEST_F(AttributeFixture, DeprecatedNamesReadAndWriteTheirTarget) {
    Attribute* base = Make("Base", T::kNumber);
    props.CreateRenamedAndDeprecatedAttribute("LeafBase", "User", true, T::kNumber, base);
    // The old name keeps no value: 5 written to Base is read through LeafBase, 8 written through
    // LeafBase lands in Base, and a default set on the old name becomes Base's default.
    note->SetLong("Base", 5);
    EXPECT_EQ(note->GetLong("LeafBase"), 5);
    note->SetLong("LeafBase", 8);
    EXPECT_EQ(note->GetLong("Base"), 8);
    props.Get("LeafBase")->SetDefault("3");
    EXPECT_EQ(base->GetDefaultValueAsString(), "3");
}

TEST_F(AttributeFixture, NeedToWriteFollowsItsRules) {
    Attribute* due = Make("Due", T::kDate);
    Attribute* hiddenDate = Make("Hidden", T::kDate);
    hiddenDate->Hide(true);
    Attribute* id = Make("ID", T::kNumber);
    Attribute* tint = Make("Tint", T::kString);
    Attribute* fixed = Make("Fixed", T::kString);
    fixed->CanInherit(false);
    // Taking the value as a ValueRef parameter keeps it alive for the call, which sees only the
    // raw pointer.
    auto needs = [&](Attribute* a, ValueRef v) { return a->NeedToWrite(note, a, v.get()); };
    // A date is written unless its attribute is hidden. ID is not written although 4 differs from
    // the default 0, and an attribute that does not inherit is written even when it equals its
    // default.
    EXPECT_TRUE(needs(due, Value::ForToday()));
    EXPECT_FALSE(needs(hiddenDate, Value::ForToday()));
    EXPECT_FALSE(needs(id, Value::ForInt(4)));
    EXPECT_TRUE(needs(fixed, Value::ForString("")));
    // Without a prototype: written when the value differs from the default.
    EXPECT_FALSE(needs(tint, Value::ForString("")));
    EXPECT_TRUE(needs(tint, Value::ForString("red")));
    // With one: written when it differs from what the prototype shows.
    note->SetPrototype(prototype);
    prototype->Set("Tint", "red");
    EXPECT_FALSE(needs(tint, Value::ForString("red")));
    // Empty equals the default, but leaving it out would make the note show the prototype's red
    // after loading.
    EXPECT_TRUE(needs(tint, Value::ForString("")));
}

TEST_F(AttributeFixture, SequentialNumbering) {
    Attribute* number = Make("Number", T::kNumber);
    number->BeSequential(true);
    // The default doubles as the counter: with 5 the next note gets 6 and the default becomes 6,
    // so the one after gets 7.
    number->SetDefault("5");
    Node* fresh = Node::Create("Fresh", document.Root());
    EXPECT_EQ(fresh->GetLong("Number"), 6);
    EXPECT_EQ(number->GetDefaultValueAsString(), "6");
    // A note that already reads more keeps its number, and the counter stays.
    Node* high = Node::Create("High", document.Root());
    EXPECT_EQ(high->GetLong("Number"), 7);
    high->SetLong("Number", 9);
    // Puts the counter back below the note's 9, so numbering again would offer 6, which must not
    // replace the higher number.
    number->SetDefault("5");
    number->InitializeSequentialValue(high);
    EXPECT_EQ(high->GetLong("Number"), 9);
    EXPECT_EQ(number->GetDefaultValueAsString(), "5");
    // An alias is never numbered.
    class Alias : public Node {
    public:
        explicit Alias(Hypertext* document) : Node(document) {}
        bool IsAlias() const override { return true; }
    };
    std::unique_ptr<Node> alias = std::make_unique<Alias>(&document);
    // Calls both ways of numbering by hand. The check reads the alias's own values, since GetLong
    // would fall back to the default and hide whether anything was stored.
    number->NewlyCreated(alias.get());
    number->InitializeSequentialValue(alias.get());
    EXPECT_EQ(alias->Properties().Get(number), ValueRef());
    EXPECT_EQ(number->GetDefaultValueAsString(), "5");
}

TEST_F(AttributeFixture, SequentialNumberingOfAWholeDocumentSkipsTheRoot) {
    Attribute* number = Make("Number", T::kNumber);
    number->BeSequential(true);
    // Numbers the notes that already exist, in outline order from the default 0: prototype 1, note
    // 2.
    number->Initialize(&document);
    EXPECT_EQ(prototype->GetLong("Number"), 1);
    EXPECT_EQ(note->GetLong("Number"), 2);
    EXPECT_EQ(document.Root()->Properties().Get(number), ValueRef());
}

// Each new note follows the default as it stands when the note is made, whichever thread
// changed it last.
TEST_F(AttributeFixture, NewNotesFixADateDefault) {
    Attribute* due = Make("Due", T::kDate);
    // The default is still never, so nothing is stored on the note.
    EXPECT_FALSE(Node::Create("Before", document.Root())->Properties().Get(due));
    struct Step {
        ValueRef given;
        bool elsewhere;
        bool fixed;
    } const steps[] = {
        {Value::ForDate(STime(1, 2, 2020)), false, true},
        {ValueRef::Adopt(Value::Never()->Clone()), false, false},
        {Value::ForDate(STime(3, 4, 2021)), true, true},
        {ValueRef::Adopt(Value::Never()->Clone()), true, false},
    };
    for (auto const& step : steps) {
        // Joining at once means the default is fully changed before the next note is made. Only
        // the thread differs, which would expose anything remembered per thread.
        if (step.elsewhere)
            std::thread([&] { due->SetDefault(step.given); }).join();
        else
            due->SetDefault(step.given);
        Node* fresh = Node::Create("Fresh", document.Root());
        // Checks the note's own value. Where none is stored, the date read below comes from the
        // default, so it matches in both cases.
        ASSERT_EQ(static_cast<bool>(fresh->Properties().Get(due)), step.fixed) << step.given->AsXML();
        EXPECT_TRUE(fresh->GetDate("Due") == step.given->AsTime());
    }
}

TEST_F(AttributeFixture, NormalizeSortsASet) {
    Attribute* tags = Make("Tags", T::kSet);
    // Stored as a plain string, so the repeated b and the wrong order are still there for
    // Normalize to remove.
    note->Set(tags, ValueRef(Value::ForString("b;a;b")));
    tags->Normalize(note);
    EXPECT_EQ(note->GetString("Tags"), "a;b");
}

TEST_F(AttributeFixture, UserAttributesLieBelowUser) {
    // The category User counts as its own; Name is filed under General and so below System.
    EXPECT_TRUE(props.Get("User")->IsUserAttribute());
    EXPECT_TRUE(Make("Mine", T::kString)->IsUserAttribute());
    EXPECT_FALSE(props.Get("Name")->IsUserAttribute());
    EXPECT_FALSE(props.Root()->IsUserAttribute());
}

TEST_F(AttributeFixture, SuggestedValuesRoundTrip) {
    Attribute* a = Make("Mood", T::kString);
    a->SuggestedValues("happy;sad");
    EXPECT_EQ(a->SuggestedValues(), "happy;sad");
}

// Settings a test can change while the document holds them. Unknown string keys answer with the
// key itself and integers other than LeftMargin with -2, so an attribute that reads the wrong
// setting gives a telling value.
class FakeSettings : public DocumentSettings {
public:
    std::string GetString(std::string const& key) const override { return key == "Creator" ? creator : key; }
    bool GetBoolean(std::string const&) const override { return true; }
    int GetInteger(std::string const& key) const override { return key == "LeftMargin" ? 2 : -2; }
    PColor MapBackgroundColor() const override { return PColor(0xeded, 0xf2f2, 0xf2f2); }
    PColor MapBackgroundColor2() const override { return PColor(); }
    PColor TextColor() const override { return PColor(); }
    PColor TextBackgroundColor() const override { return PColor(); }
    PColor TitleForegroundColor() const override { return PColor(); }
    PColor TitleBackgroundColor() const override { return PColor(); }
    PColor PrototypeHighlightColor() const override { return PColor(); }
    double GetParagraphSpacing() const override { return 4; }
    int GetTextSize() const override { return 16; }
    float GetInteriorScale() const override { return 1.5f; }
    SRect GetWindowRect() const override { return SRect(1, 2, 3, 4); }
    int GetTextJustification() const override { return justification; }
    std::string GetHTMLExtension() const override { return ".htm"; }

    std::string creator = "ann";
    int justification = 0;
};

TEST_F(AttributeFixture, PreferenceAttributesReadTheSettings) {
    auto settings = std::make_shared<FakeSettings>();
    document.SetPreferences(settings);
    using K = PreferenceAttribute;
    props.CreatePreferenceAttribute("Creator", "User", K::kCreator, true, T::kString);
    props.CreatePreferenceAttribute("LeftMargin", "User", K::kLeftMargin, true, T::kNumber);
    props.CreatePreferenceAttribute("RightMargin", "User", K::kRightMargin, true, T::kNumber);
    props.CreatePreferenceAttribute("TextAlign", "User", K::kTextAlign, true, T::kString);
    props.CreatePreferenceAttribute("TextSidebar", "User", K::kTextSidebar, true, T::kBoolean);
    props.CreatePreferenceAttribute("MapBackgroundColor", "User", K::kMapBackgroundColor, true, T::kColor);
    // The stored default holds the last value read from the settings.
    EXPECT_EQ(props.Get("Creator")->GetDefaultValueAsString(), "");
    EXPECT_EQ(note->GetString("Creator"), "ann");
    // The read just above refreshed the stored default; until then it was empty.
    EXPECT_EQ(props.Get("Creator")->GetDefaultValueAsString(), "ann");
    settings->creator = "bob";
    EXPECT_EQ(note->GetString("Creator"), "bob");
    EXPECT_EQ(note->GetLong("LeftMargin"), 2);
    EXPECT_EQ(note->GetLong("RightMargin"), -2);  // its own setting, not the left margin's
    // False although the fake answers true to each Boolean key.
    EXPECT_FALSE(note->GetBoolean("TextSidebar"));
    // Color channels have 16 bits, and the text keeps eight of each: 0xeded gives ed and 0xf2f2
    // gives f2.
    EXPECT_EQ(note->GetString("MapBackgroundColor"), "#edf2f2");
    for (auto [justification, text] : {std::pair{1, "center"}, {-1, "right"}, {0, ""}}) {
        // Changed through the shared pointer, with no call to the document, so the attribute has
        // to read the setting afresh each time.
        settings->justification = justification;
        EXPECT_EQ(note->GetString("TextAlign"), text);
    }
    // Its default cannot be set, and a note's own value still wins.
    props.Get("Creator")->SetDefault("zed");
    EXPECT_EQ(note->GetString("Creator"), "bob");
    note->Set("Creator", "own");
    EXPECT_EQ(note->GetString("Creator"), "own");
    // The default is asked of the definition, so it is the setting's bob: neither the refused zed
    // nor the note's own value.
    EXPECT_EQ(props.Get("Creator")->GetDefaultValueAsXML(&document), "bob");
}

// A note without a prototype is written straight from its values, the others from counted
// copies: either way exactly the values NeedToWrite names are written.
TEST_F(AttributeFixture, ANoteWritesTheValuesNeedToWriteNames) {
    document.SetPreferences(std::make_shared<FakeSettings>());
    Make("Due", T::kDate);
    Make("Gone", T::kDate)->Hide(true);
    Make("Tint", T::kString);
    Make("Shade", T::kString);
    Make("Fixed", T::kString)->CanInherit(false);
    Make("Size", T::kNumber)->SetDefault("3");
    props.CreatePreferenceAttribute("LeftMargin", "User", PreferenceAttribute::kLeftMargin, true, T::kNumber);
    // One value for each rule: a date, a hidden date, an empty string equal to its default, a
    // string that differs, an empty one that does not inherit, and a number equal to its default.
    std::pair<char const*, char const*> const values[] = {{"Due", "2024-01-02T03:04:05+00:00"},
                                                          {"Gone", "2024-01-02T03:04:05+00:00"},
                                                          {"Tint", ""},
                                                          {"Shade", "red"},
                                                          {"Fixed", ""},
                                                          {"Size", "3"}};
    for (auto [name, text] : values) note->Set(name, text);
    auto check = [&](std::string const& state) {
        std::string written;
        note->AppendProperties(written);
        for (auto [name, text] : values) {
            Attribute const* attribute = props.Get(name);
            // The closing quote is part of the search, so a longer name that merely begins the
            // same does not count.
            bool const listed = written.find(std::string("name=\"") + name + "\"") != std::string::npos;
            // The expected answer comes from NeedToWrite itself. What is checked is that the
            // writer agrees with it; its rules have their own test above.
            EXPECT_EQ(listed, attribute->NeedToWrite(note, attribute, note->Get(name).get()))
                << state << name;
        }
    };
    check("alone: ");
    // The note's own 2 equals what the settings give and the 5 below differs, so both outcomes of
    // that comparison occur while the other values are written.
    note->SetLong("LeftMargin", 2);  // its default reads the settings
    check("with a setting's default: ");
    note->SetLong("LeftMargin", 5);
    check("with a setting's default: ");
    note->Remove("LeftMargin");
    // The prototype turns two answers round: Shade now matches its red and is left out, while the
    // empty Tint differs from its blue and has to be written.
    note->SetPrototype(prototype);
    prototype->Set("Shade", "red");
    prototype->Set("Tint", "blue");
    check("with a prototype: ");
}

}  // namespace
}  // namespace weft
