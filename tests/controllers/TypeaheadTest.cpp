/*
 * Checks type-ahead at three levels: scoring names against typed characters, gathering keys into a
 * prefix, and choosing or making a note in a map from that prefix. A key goes to the typer, which
 * shows the changed prefix through its target at once and asks the target to match it 0.75 seconds
 * after the last key. Three seconds after the last key the prefix is cleared. Time comes from the
 * fake services, so a test types, calls AdvanceTo with a time counted from its start, and reads
 * what the target recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controllers/MapTypeahead.h"
#include "controllers/Matcher.h"
#include "controllers/Tellable.h"
#include "controllers/Typeaheader.h"
#include "controllers/Typer.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeName.h"
#include "platform/UndoManager.h"
#include "tests/views/map/items/ItemsFixture.h"
#include "views/framework/LayoutInfo.h"

namespace weft {
namespace {

// The matcher.

struct Scored {
    char const* candidate;
    char const* typed;
    std::uint32_t score;
};

// The expected numbers fit one rule: the characters left over, plus 100 where the match has to
// skip ahead. "apple" for "app" leaves 2; "pineapple" leaves 6 and starts late, so 106; "alpha"
// for "ah" leaves 3 and skips "lp", so 103. An empty prefix leaves the whole name, 3 for "app".
TEST(Matcher, StartsOfNamesAndShortJumpsScoreLowest) {
    Scored const cases[] = {
        {"apple", "app", 2},
        {"pineapple", "app", 106},
        {"crab", "ab", 102},
        {"alpha", "ah", 103},
        {"banana", "bn", 104},
        {"app", "app", 0},
        {"app", "", 3},
        {"", "a", Matcher::kNoMatch},
        {"apple", "x", Matcher::kNoMatch},
        // A typed character is found whole: "é" is 0xC3 0xA9, "ç©" 0xC3 0xA7 0xC2 0xA9.
        {"école", "é", 4},
        {"fée", "fé", 1},
        {"ç©b", "éb", Matcher::kNoMatch},
    };
    Matcher matcher;
    for (Scored const& scored : cases)
        EXPECT_EQ(matcher.Score(scored.candidate, scored.typed), scored.score)
            << scored.candidate << " for " << scored.typed;
    // A partial match that ends nowhere stays above every real score.
    EXPECT_GT(matcher.Score("bab", "ax"), Matcher::kNoMatch);
}

struct Found {
    std::vector<char const*> candidates;
    char const* typed;
    char const* best;
    bool confident;
};

// The lower score wins whatever the order of adding. On a tie the first candidate stays: "cat" and
// "cot" both leave 2 for "c". Confidence does not mean that something was found: "ap" for "app"
// gives an empty result and still counts as confident, so the two answers have to be read
// together.
TEST(Matcher, TheBestCandidateWinsAndATieIsNotConfident) {
    Found const cases[] = {
        {{"apple", "pineapple"}, "app", "apple", true},
        {{"pineapple", "apple"}, "app", "apple", true},
        {{"cat", "cot"}, "c", "cat", false},
        {{"cat", "cot"}, "ca", "cat", true},
        // An exact match is taken at once, leaving the tie before it standing.
        {{"dog", "doe", "d"}, "d", "d", false},
        {{"ap"}, "app", "", true},
        {{"dog"}, "x", "", false},
    };
    for (Found const& found : cases) {
        SCOPED_TRACE(found.typed);
        // Candidates pile up in a matcher, so each row needs a fresh one.
        Matcher matcher;
        for (char const* candidate : found.candidates) matcher.Add(candidate);
        EXPECT_EQ(matcher.Find(found.typed), found.best);
        EXPECT_EQ(matcher.IsConfident(), found.confident);
    }
}

class MatcherNotes : public test::DocumentTest {};

// "Alpha" and "alpha" are the same once lower-cased, and the note added first keeps the name. An
// empty prefix chooses nothing, even though a note with an empty name was added.
TEST_F(MatcherNotes, TheFirstNoteOfALowerCasedNameIsItsChoice) {
    Node* first = Node::Create("Alpha", document->Root());
    Matcher matcher;
    for (Node* note : {first, Node::Create("alpha", document->Root()), Node::Create("", document->Root())})
        matcher.Add(note);
    EXPECT_EQ(matcher.Choice("al"), first);
    EXPECT_EQ(matcher.Choice(""), nullptr);
    // Nothing matches: the note of the empty name is no choice.
    EXPECT_EQ(matcher.Choice("zz"), nullptr);
}

// The typer.

// A target that keeps what it is shown and counts what it is asked.
class RecordingTarget : public Tellable {
public:
    void setTypeahead(Typeaheader* typeahead) override { registered = typeahead; }
    void showTypeahead() override { shown.push_back(Prefix()); }
    void doTypeahead() override { matched.push_back(Prefix()); }
    void handleBackspace() override { ++backspaces; }
    void clearTypeahead() override {}

    // Reads the Typeaheader that registered itself, or else the typer the fixture set. One of the
    // two has to be there before the first callback.
    std::string Prefix() const { return registered != nullptr ? registered->Get() : typer->stringValue(); }

    Typer* typer = nullptr;
    Typeaheader* registered = nullptr;
    std::vector<std::string> shown;
    std::vector<std::string> matched;
    int backspaces = 0;
};

// The typer and the target point at each other: the typer calls the target, and the target reads
// the prefix back. The services are declared first because the typer is built from them and has to
// go before them.
class Typing : public ::testing::Test {
protected:
    Typing() {
        typer.setTellable(&target);
        target.typer = &typer;
    }
    void Type(std::u32string const& keys) {
        for (char32_t key : keys) typer.keyDown(key);
    }

    test::FakeServices services;
    Typer typer{services.Make()};
    RecordingTarget target;
};

struct Key {
    char const* what;
    std::u32string before;
    char32_t key;
    bool taken;
    std::string after;
};

// Whether a key is taken and what it does to the prefix are separate answers. Delete shortens "ab"
// to "a" yet is not taken, while Escape empties the prefix and is. A surrogate or a value above
// 0x10FFFF is no character that UTF-8 can hold, so the prefix stays as it was.
TEST_F(Typing, EachKeyIsTakenOrLeftAsItsCharacterSays) {
    Key const keys[] = {
        {"a letter", U"", U'a', true, "a"},
        {"a capital", U"a", U'B', true, "aB"},
        {"Return", U"a", Typer::kReturn, false, "a"},
        {"Enter", U"a", Typer::kEnter, false, "a"},
        {"a first space", U"", Typer::kSpace, false, ""},
        {"a later space", U"a", Typer::kSpace, true, "a "},
        {"Escape", U"ab", Typer::kEscape, true, ""},
        {"Delete", U"ab", Typer::kDelete, false, "a"},
        {"Delete with nothing typed", U"", Typer::kDelete, false, ""},
        {"an accented letter", U"", U'é', true, "é"},
        {"Delete after an accented letter", U"aé", Typer::kDelete, false, "a"},
        {"a character beyond the first plane", U"a", U'\U0001F600', true, "a\U0001F600"},
        {"a surrogate", U"a", 0xD800, false, "a"},
        {"beyond Unicode", U"a", 0x110000, false, "a"},
    };
    for (Key const& key : keys) {
        SCOPED_TRACE(key.what);
        typer.clear();
        Type(key.before);
        EXPECT_EQ(typer.keyDown(key.key), key.taken);
        EXPECT_EQ(typer.stringValue(), key.after);
    }
}

TEST_F(Typing, DeleteTellsTheTargetAndShowsTheShorterPrefix) {
    Type(U"ab");
    // Drops the "a" and "ab" shown while typing, so that what is left comes from Delete.
    target.shown.clear();
    typer.keyDown(Typer::kDelete);
    EXPECT_EQ(target.backspaces, 1);
    EXPECT_EQ(target.shown, std::vector<std::string>{"a"});
    EXPECT_TRUE(typer.needsUpdate());
}

// The second key restarts the wait. The first alone would have been matched at 0.75, but nothing
// may happen by 1.2, and 0.5 + 0.75 = 1.25 brings the match.
TEST_F(Typing, TheTargetMatchesOnce0Point75SecondsAfterTheLastKey) {
    Type(U"c");
    services.AdvanceTo(0.5);
    Type(U"a");
    services.AdvanceTo(1.2);
    EXPECT_TRUE(target.matched.empty());
    services.AdvanceTo(1.25);
    EXPECT_EQ(target.matched, std::vector<std::string>{"ca"});
    EXPECT_FALSE(typer.needsUpdate());

    // A pause, then one more letter: the prefix lives on and is matched once more.
    services.AdvanceTo(2.25);
    // The last key came at 0.5, so the prefix would last until 3.5 and this letter extends it.
    // "cat" is matched at 3.0 and cleared at 5.25, and the clearing adds no match of an empty
    // prefix.
    Type(U"t");
    services.AdvanceTo(10);
    EXPECT_EQ(target.matched, (std::vector<std::string>{"ca", "cat"}));
}

TEST_F(Typing, ThreeSecondsWithoutAKeyOrEscapeClearTheShownPrefix) {
    Type(U"Ca");
    services.AdvanceTo(2.9);
    EXPECT_EQ(target.shown.back(), "Ca");
    services.AdvanceTo(3.0);
    EXPECT_EQ(target.shown.back(), "");
    EXPECT_EQ(typer.stringValue(), "");

    Type(U"d");
    typer.keyDown(Typer::kEscape);
    EXPECT_EQ(target.shown.back(), "");
    // Escape came before the 0.75 seconds for "d" were over, so that match is dropped. "Ca" was
    // matched at 0.75.
    services.AdvanceTo(10);
    EXPECT_EQ(target.matched, std::vector<std::string>{"Ca"});
}

TEST_F(Typing, ATypeaheaderRegistersWithItsTargetAndRunsATyperOfItsOwn) {
    RecordingTarget other;
    {
        Typeaheader typeahead(&other, services.Make());
        EXPECT_EQ(other.registered, &typeahead);
        EXPECT_TRUE(typeahead.Typeahead(U'x'));
        EXPECT_FALSE(typeahead.empty());
        EXPECT_EQ(typeahead.Get(), "x");
        typeahead.Clear();
        EXPECT_TRUE(typeahead.empty());
        EXPECT_EQ(other.shown, (std::vector<std::string>{"x", ""}));
    }
    // Its timers end with it.
    services.AdvanceTo(10);
    EXPECT_TRUE(other.matched.empty());
}

// Type-ahead in a map.

// A controller's type-ahead: it shows the prefix as the backdrop's message and matches it in
// the map, selecting as the controller does.
class MapTarget : public Tellable {
public:
    MapTarget(KlxMap& map, MapServices services) : typer(std::move(services)), map_(map) {
        typer.setTellable(this);
    }
    void setTypeahead(Typeaheader*) override {}
    void showTypeahead() override { message = typer.stringValue(); }
    void doTypeahead() override {
        // The qualifier is needed: inside the class the plain name finds the member, which takes
        // no arguments.
        weft::doTypeahead(typer.stringValue(), map_, [this](Node* note) {
            selected.push_back(note);
            map_.select(note);
        });
    }
    void handleBackspace() override {}
    void clearTypeahead() override {}

    Typer typer;
    std::string message;
    std::vector<Node*> selected;

private:
    KlxMap& map_;
};

class MapTypeahead : public test::ItemsTest {
protected:
    MapTypeahead() {
        // The map has to exist before the target, which keeps a reference to it.
        MakeMap();
        target = std::make_unique<MapTarget>(*map, services.Make());
    }

    Node* Shown(char const* name, Node* parent = nullptr) {
        Node* note = Node::Create(name, parent != nullptr ? parent : document->Root());
        LayoutInfo* record = map->InfoFor(note, true);
        record->SetFrame(SRect(0, 0, 100, 50));
        record->SetVisible(true);
        return note;
    }
    void Type(std::u32string const& keys) {
        for (char32_t key : keys) target->typer.keyDown(key);
    }

    std::unique_ptr<MapTarget> target;
};

TEST_F(MapTypeahead, OneLetterSelectsOnlyAConfidentMatchAndTwoSelectTheBest) {
    Node* cat = Shown("cat");
    Shown("cot");
    Type(U"c");
    services.AdvanceTo(1);
    EXPECT_TRUE(target->selected.empty());

    services.AdvanceTo(4);
    // The "c" typed at 0 was cleared at 3, so the prefix is "CA" and not "cCA". The message keeps
    // its case; the matching ignores it.
    Type(U"CA");
    EXPECT_EQ(target->message, "CA");
    services.AdvanceTo(4.7);
    EXPECT_TRUE(target->selected.empty());
    services.AdvanceTo(4.75);
    EXPECT_EQ(target->selected, std::vector<Node*>{cat});
    EXPECT_EQ(map->selectedNote(), cat);
    EXPECT_EQ(surface.shown.size(), 1u);
}

// Each note ruled out would beat "grape": for "ap", "apple", "apricot" and "aphid" leave 3, 5 and
// 3 characters, while "grape" leaves 3 and adds 100 for its late start. It can win only if the
// others are no candidates.
TEST_F(MapTypeahead, NotesNotShownOrDrawnInsideOthersAreNeverChosen) {
    Node* box = Shown("box");
    Node* hidden = Shown("apple", box);
    map->InfoFor(hidden)->SetVisible(false);
    map->InfoFor(Shown("apricot", box))->SetInside(true);
    Node::Create("aphid", box);
    Node* grape = Shown("grape", box);
    Type(U"ap");
    services.AdvanceTo(1);
    EXPECT_EQ(target->selected, std::vector<Node*>{grape});
}

// "é" is two bytes in UTF-8. A length counted in bytes would take it for two letters and select
// the first of the tie, "école".
TEST_F(MapTypeahead, AnAccentedLetterCountsAsOneCharacter) {
    Node* school = Shown("école");
    Shown("étude");
    // "é" alone ties between the two, and one character selects only a confident match.
    Type(U"é");
    services.AdvanceTo(1);
    EXPECT_TRUE(target->selected.empty());
    Type(U"c");
    services.AdvanceTo(2);
    EXPECT_EQ(target->selected, std::vector<Node*>{school});

    // Only ASCII letters are lower-cased: a typed "É" is not "é".
    services.AdvanceTo(10);
    Type(U"É");
    services.AdvanceTo(11);
    EXPECT_EQ(target->selected.size(), 1u);
}

// The whole name is typed before the pause ends, so the container gets one note and not one for
// each letter. The note does not pass through the selecting callback, and making it leaves no undo
// step.
TEST_F(MapTypeahead, TypingIntoAnEmptyContainerNamesOneNewNoteAsTyped) {
    Node* box = Node::Create("box", document->Root());
    map->setParent(box);
    Type(U"Été");
    services.AdvanceTo(1);
    ASSERT_EQ(NodeFacade(box).ChildCount(), 1);
    EXPECT_EQ(NodeName(NodeFacade(box).Son()).Name(), "Été");
    EXPECT_TRUE(target->selected.empty());
    EXPECT_FALSE(map->undoManager()->CanUndo());
}

}  // namespace
}  // namespace weft
