/*
 * Checks the word counts from which similar notes are found. A note's text, name and user text
 * values go into its own table, and a document table counts how many notes hold a word; similarity
 * combines the two. Setting a note's text normally indexes it at once, but the work can also be
 * deferred until the table is read, or put on the owner's work queue. The document table does not
 * follow such changes by itself: tests call PrepareLynx, or mark it stale with DidSetParent,
 * before they rely on its counts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/files/SFile.h"
#include "model/attributes/Props.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeIndexing.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeText.h"
#include "model/reading/Lynx.h"
#include "model/reading/WordList.h"
#include "platform/WorkQueue.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft {
namespace {

using Counts = std::map<std::string, std::int32_t>;

// Copied into an ordered map, so that comparisons do not depend on the order in which the table
// keeps its words.
Counts CountsOf(Lynx const& lynx) {
    auto const table = lynx.Snapshot();
    return Counts(table->begin(), table->end());
}

// Digits split words, and single ASCII letters are dropped, while a lone é, two bytes long, is
// kept. An apostrophe is stripped at the start of the text but kept before a later word. Only
// ASCII letters are lower-cased, so É stays as written. Of ^if(a,beta)^ just beta remains, as the
// command's name goes and a is too short.
TEST(Lynx, CountsTheWordsOfATextAsTheIndexFiltersThem) {
    struct Case {
        char const* text;
        Counts expected;
    };
    std::vector<Case> const cases = {
        {"Hello, hello WORLD!", {{"hello", 2}, {"world", 1}}},
        {"a x", {}},
        {"abc123def", {{"abc", 1}, {"def", 1}}},
        {"1st", {{"st", 1}}},
        {"don't", {{"don't", 1}}},
        {"'tis here", {{"tis", 1}, {"here", 1}}},
        {"say 'tis", {{"say", 1}, {"'tis", 1}}},
        {"caf\xc3\xa9", {{"caf\xc3\xa9", 1}}},
        {"\xc3\xa9 e", {{"\xc3\xa9", 1}}},
        {"\xc3\x89" "COLE", {{"\xc3\x89" "cole", 1}}},
        {"don\xe2\x80\x99t", {{"don\xe2\x80\x99t", 1}}},
        {"^value(Name)^ rest", {{"rest", 1}}},
        {"^title text", {{"text", 1}}},
        {"^if(a,beta)^ more", {{"beta", 1}, {"more", 1}}},
        {"tab\tand\nline", {{"tab", 1}, {"and", 1}, {"line", 1}}},
    };
    for (Case const& c : cases) EXPECT_EQ(CountsOf(Lynx(c.text)), c.expected) << c.text;
}

TEST(Lynx, GetFiltersTheWordSoAWordStartingWithAnApostropheIsNeverFound) {
    // The table holds "'tis" with its apostrophe, because the word is not first in the text. Get
    // filters the word it is asked for as a text of its own, where the apostrophe is first and
    // falls away, so it looks for "tis".
    Lynx const lynx("say 'tis, Say");
    EXPECT_EQ(lynx.Get("SAY"), 2);
    EXPECT_EQ(lynx.Get("'tis"), 0);
    EXPECT_EQ(lynx.Get("absent"), 0);
}

TEST(Lynx, CommonWordsKeepsTheLargestCountsSortedByWordWithoutStopWords) {
    Lynx lynx;
    std::string text;
    // Builds the words wa to wt with counts from 1 to 20: the letter at offset i occurs i + 1
    // times, so wc has 3 and wt has 20.
    for (int i = 0; i < 20; ++i) {
        std::string word = "w";
        word += static_cast<char>('a' + i);
        for (int n = 0; n <= i; ++n) text += word + " ";
    }
    lynx.Scan(text);
    WordList stop;
    // The stop list is lower-cased, so WA removes wa. With wb gone too, 18 of the 20 words are
    // left and wc comes first.
    std::istringstream stops("WA wb the,");
    stop.FromStream(stops);
    std::vector<WordRecord> const all = lynx.CommonWords(150, stop);
    ASSERT_EQ(all.size(), 18u);
    EXPECT_EQ(all.front(), (WordRecord{"wc", 3}));
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), WordRecord::byName));
    // The limit picks by count, the result is ordered by name: wt has the larger count but follows
    // ws.
    EXPECT_EQ(lynx.CommonWords(2), (std::vector<WordRecord>{{"ws", 19}, {"wt", 20}}));
    EXPECT_TRUE(lynx.CommonWords(0).empty());
}

// Words are split at white space alone, so the comma stays part of "the,". Has compares as given,
// which is why "AND" misses the stored "and".
TEST(WordList, LowerCasesOnlyLettersSoAStopWordWithPunctuationNeverMatches) {
    WordList list;
    std::istringstream in("The, AND\nOr");
    list.FromStream(in);
    EXPECT_TRUE(list.Has("the,"));
    EXPECT_FALSE(list.Has("the"));
    EXPECT_TRUE(list.Has("and"));
    EXPECT_TRUE(list.Has("or"));
    EXPECT_FALSE(list.Has("AND"));
}

TEST(WordList, ReadsAFileAloneAndAMissingFileLeavesItEmpty) {
    std::string const path = ::testing::TempDir() + "stoplist-test.txt";
    // The stream is a temporary, so the file is flushed and closed before the list reads it.
    std::ofstream(path) << "alpha Beta\n";
    WordList list;
    list.insert("kept");
    list.FromFile(SFile(path));
    EXPECT_TRUE(list.Has("alpha"));
    EXPECT_TRUE(list.Has("beta"));
    EXPECT_FALSE(list.Has("kept"));
    // A failed read also clears the list: alpha and beta from the first file are gone.
    list.FromFile(SFile(path + ".missing"));
    EXPECT_TRUE(list.empty());
    std::remove(path.c_str());
}

// Adds user attributes to the document fixture, along with helpers that make notes and compare
// their tables.
class WordIndex : public test::DocumentTest {
protected:
    // Author and Pages hang under User, one a string and one a number, so that tests can see which
    // kinds of user value reach a note's table.
    WordIndex() {
        Props& props = *document->AttributeStorage();
        props.CreateBasicAttribute("User", props.Root(), false, AttributeType::kString);
        props.CreateBasicAttribute("Author", "User", true, AttributeType::kString);
        props.CreateBasicAttribute("Pages", "User", true, AttributeType::kNumber);
    }
    Node* Note(std::string const& name, std::string const& text = "", Node* parent = nullptr) {
        Node* note = NodeMaker(document.get())
                         .Make(name, parent != nullptr ? parent : document->Root(), nullptr);
        // A note made without text is left unindexed, which the tests of a missing table rely on.
        if (!text.empty()) NodeText(note).SetText(text);
        return note;
    }
    // Notes named "n1", "n2"... holding the text, until the document counts that many notes.
    void FillTo(int count, std::string const& text) {
        while (document->CellCount() < count) Note("n" + std::to_string(document->CellCount()), text);
    }
    // The raw score of two notes, before the factors for length and prototype. The document
    // supplies the frequencies, so its table must be up to date.
    double Similarity(Node* a, Node* b) { return a->GetLynx()->Similarity(b->GetLynx().get(), document.get()); }
};

TEST_F(WordIndex, ANoteGetsItsTableWhenFirstIndexedFromItsTextNameAndUserTextValues) {
    Node* note = Note("Plain Title");
    EXPECT_EQ(note->GetLynx(), nullptr);
    NodeText(note).SetText("Some text");
    // Held for the rest of the test: later indexing rewrites this same table, so the changes show
    // through this pointer.
    std::shared_ptr<Lynx> const lynx = note->GetLynx();
    ASSERT_NE(lynx, nullptr);
    EXPECT_EQ(CountsOf(*lynx), (Counts{{"plain", 1}, {"some", 1}, {"text", 1}, {"title", 1}}));

    note->Set("Author", "Ursula Writer");
    note->Set("Pages", "321");
    EXPECT_EQ(lynx->Get("ursula"), 1);
    // A new name does not index the note by itself. The table still holds "plain" until the next
    // change of text brings "renamed" in.
    note->SetName("Renamed");
    EXPECT_EQ(lynx->Get("renamed"), 0);
    EXPECT_EQ(lynx->Get("plain"), 1);
    NodeText(note).SetText("Other words");
    EXPECT_EQ(CountsOf(*lynx), (Counts{{"other", 1}, {"renamed", 1}, {"ursula", 1}, {"words", 1}, {"writer", 1}}));
}

TEST_F(WordIndex, AnAliasAnswersItsOriginalsTableAndIsNeverIndexedItself) {
    Node* original = Note("Original", "words here");
    Node* alias = NodeMaker(document.get()).MakeAlias(original, document->Root(), nullptr);
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->GetLynx(), original->GetLynx());
    // Indexing through the alias must not add the original's words a second time, so the count
    // stays at 1.
    NodeIndexing(alias).Index();
    EXPECT_EQ(original->GetLynx()->Get("words"), 1);
}

TEST_F(WordIndex, OwedWordsAreTakenFromEveryValueWhenTheTableIsFirstAskedFor) {
    Node* note = NodeMaker(document.get()).Make("Owing Title", document->Root(), nullptr);
    // Deferred before the text and the author are set, so neither change is indexed and both must
    // be found when the table is first read.
    NodeIndexing(note).Defer();
    NodeText(note).SetText("quiet words");
    note->Set("Author", "Ursula");
    EXPECT_TRUE(note->OwesWords());
    Node* alias = NodeMaker(document.get()).MakeAlias(note, document->Root(), nullptr);
    // Asking through the alias settles what the original owes, and both then answer the same
    // table.
    std::shared_ptr<Lynx> const lynx = alias->GetLynx();
    ASSERT_NE(lynx, nullptr);
    EXPECT_EQ(CountsOf(*lynx),
              (Counts{{"owing", 1}, {"quiet", 1}, {"title", 1}, {"ursula", 1}, {"words", 1}}));
    EXPECT_FALSE(note->OwesWords());
    EXPECT_EQ(note->GetLynx(), lynx);
    // Once taken, the words follow each change as before.
    NodeText(note).SetText("loud");
    EXPECT_EQ(lynx->Get("loud"), 1);
    EXPECT_EQ(lynx->Get("quiet"), 0);
}

// Run under ThreadSanitizer: one thread takes the owed words while another changes them; each
// table ends with the last text, whichever came first.
TEST_F(WordIndex, AChangeRacingTheTakingOfOwedWordsIsNeverLost) {
    std::vector<Node*> notes;
    for (int i = 0; i < 200; ++i) {
        notes.push_back(NodeMaker(document.get()).Make("n" + std::to_string(i), document->Root(), nullptr));
        NodeText(notes.back()).SetText("before");
        NodeIndexing(notes.back()).Defer();
    }
    // If the taker reaches a note first, SetText indexes it again with "after". If SetText comes
    // first, the words are still owed and are read as "after". A "before" left in a table would
    // mean that an older reading overwrote a newer one.
    std::thread taker([&] {
        for (Node* note : notes) note->GetLynx();
    });
    for (Node* note : notes) NodeText(note).SetText("after");
    // Joined before checking, so that both threads are done with the notes.
    taker.join();
    for (Node* note : notes) {
        ASSERT_NE(note->GetLynx(), nullptr);
        EXPECT_EQ(note->GetLynx()->Get("after"), 1) << note->Name();
        EXPECT_EQ(note->GetLynx()->Get("before"), 0) << note->Name();
    }
}

TEST_F(WordIndex, IndexingOnTheWorkQueueReadsTheNoteWhenTheBlockRuns) {
    // With a queue on the owner, setting text queues the indexing instead of doing it on the spot.
    owner->queue = std::make_unique<platform::WorkQueue>("index");
    Node* note = Note("Note");
    std::promise<void> release;
    // Holds the queue up so that the indexing blocks pile up behind it. The future is shared
    // because a lambda holding a plain one could not be copied.
    owner->queue->Async([gate = release.get_future().share()] { gate.wait(); });
    NodeText(note).SetText("first");
    NodeText(note).SetText("second");
    // The text already says "second", but the gate is still closed and the table has not caught
    // up.
    EXPECT_EQ(note->GetLynx()->Get("second"), 0);
    release.set_value();
    // An empty synchronous block returns once the blocks queued before it have run.
    owner->queue->Sync([] {});
    EXPECT_EQ(note->GetLynx()->Get("second"), 1);
    // Two blocks were queued, but the first one also found "second" in the note, as a block
    // carries no copy of the text from when it was queued.
    EXPECT_EQ(note->GetLynx()->Get("first"), 0);
    // Ends the queue while the document its blocks work on still exists.
    owner->queue.reset();
}

// The table counts notes, not occurrences: "tree tree" in A adds one, so A, B and C give 3. The
// root's own text adds nothing, and the one-letter names and the "a" are too short to count.
TEST_F(WordIndex, TheDocumentTableCountsTheNotesHoldingEachWord) {
    Note("A", "tree tree");
    Note("B", "tree leaf");
    Note("C", "a tree");
    NodeText(document->Root()).SetText("tree");
    STime const before = document->GetLynx()->LastIndexed();
    document->PrepareLynx();
    EXPECT_EQ(CountsOf(*document->GetLynx()), (Counts{{"leaf", 1}, {"tree", 3}}));
    // Tests for "not earlier" and not for "later", since both times can be equal when the clock is
    // coarse.
    EXPECT_FALSE(document->GetLynx()->LastIndexed() < before);
}

// A window receiving the document takes no note's words: the table is rebuilt when next read,
// from the words as they are then.
TEST_F(WordIndex, AWindowsDocumentTableIsRebuiltWhenNextReadTakingTheOwedWordsThen) {
    Node* owing = Note("Owing", "tree");
    NodeIndexing(owing).Defer();
    Note("B", "tree leaf");
    // Marks the document table as stale and reads no note, so Owing still owes its words.
    document->DidSetParent();
    EXPECT_TRUE(owing->OwesWords());
    NodeText(owing).SetText("leaf branch");
    // This read takes Owing's words as they now stand: leaf comes from Owing and B, tree from B
    // alone. Its name counts as well.
    EXPECT_EQ(CountsOf(*document->GetLynx()),
              (Counts{{"branch", 1}, {"leaf", 2}, {"owing", 1}, {"tree", 1}}));
    EXPECT_FALSE(owing->OwesWords());
    // Read once, it stays as it was until it is asked for again.
    Note("C", "tree");
    // C holds tree too, but the table was not marked stale again, so the count stays at 1.
    EXPECT_EQ(document->GetLynx()->Get("tree"), 1);
    document->DidSetParent();
    EXPECT_EQ(document->GetLynx()->Get("tree"), 2);
}

TEST_F(WordIndex, TwelveNotesAddAnOffsetOfThreeToTheDocumentFrequency) {
    for (int notes : {11, 12}) {
        SCOPED_TRACE(notes);
        // The document is replaced for each size, as notes are only added. It needs the owner set
        // again, which the fixture did for the first one.
        document = std::make_unique<Hypertext>();
        document->SetDocument(owner);
        FillTo(notes, "shared");
        Node* a = document->Root()->Son();
        Node* b = a->Brother();
        document->PrepareLynx();
        double const d = document->GetLynx()->Get("shared");
        // The two notes share one word, held once by each, so the score is the logarithm of the
        // note count over the word's document frequency plus the offset. Eleven notes get no
        // offset, twelve get 3.
        double const offset = notes >= 12 ? 3.0 : 0.0;
        // Each note's table holds its name too: "n1" and the like are too short to count.
        EXPECT_NEAR(Similarity(a, b), std::log(notes / (d + offset)), 1e-12);
    }
}

TEST_F(WordIndex, AWordInNearlyEveryNoteLowersTheScore) {
    // Two notes without the word come first, so 18 of the 20 hold it.
    FillTo(2, "");
    FillTo(20, "common");
    ASSERT_EQ(document->CellCount(), 20);
    document->PrepareLynx();
    ASSERT_EQ(document->GetLynx()->Get("common"), 18);
    // New notes go first, so the first two hold the word.
    Node* a = document->Root()->Son();
    // The offset makes the divisor 18 + 3 = 21, larger than the 20 notes, so the logarithm is
    // slightly negative, about -0.049: sharing such a common word counts against a pair.
    EXPECT_NEAR(Similarity(a, a->Brother()), std::log(20.0 / 21.0), 1e-12);
}

TEST_F(WordIndex, FactorsFollowTextLengthsAndPrototypes) {
    Node* a = Note("ab", "12345678");
    Node* b = Note("cd", "87654321");
    // Both texts are eight characters long, and 1 / (2 * sqrt(2)) is 1 / sqrt(8), about 0.354. The
    // long text below pulls the factor under 0.2.
    EXPECT_NEAR(Lynx::TextLengthFactor(a, b), 1 / (2 * std::sqrt(2.0)), 1e-12);
    EXPECT_LT(Lynx::TextLengthFactor(a, Note("long", std::string(500, 'x'))), 0.2);

    Node* base = Note("Base");
    Node* p1 = Note("P1");
    Node* p2 = Note("P2");
    Node* other = Note("Other");
    p1->SetPrototype(base);
    p2->SetPrototype(base);
    // Without prototypes the factor is neutral. The same prototype doubles it, and different ones
    // that share the prototype base give 1.25. A prototype on one side only, or two unrelated
    // ones, lowers it to 0.75.
    EXPECT_EQ(Lynx::PrototypeFactor(a, b), 1.0);
    a->SetPrototype(p1);
    EXPECT_EQ(Lynx::PrototypeFactor(a, b), 0.75);
    b->SetPrototype(p1);
    EXPECT_EQ(Lynx::PrototypeFactor(a, b), 2.0);
    b->SetPrototype(p2);
    EXPECT_EQ(Lynx::PrototypeFactor(a, b), 1.25);
    b->SetPrototype(other);
    EXPECT_EQ(Lynx::PrototypeFactor(a, b), 0.75);
}

TEST_F(WordIndex, SimilarNotesLeaveOutTheNoteItsAliasesTheRootAdornmentsAndSeparators) {
    Node* note = Note("Query", "river boat fishing");
    // The root, the alias, the adornment and the separator all carry the query's words, so their
    // absence from the result is due to what they are and not to a low score.
    NodeText(document->Root()).SetText("river boat fishing");
    Node* close = Note("Close", "river boat fishing");
    Node* near = Note("Near", "river boat");
    Note("Far", "mountain snow");
    NodeMaker(document.get()).MakeAlias(close, document->Root(), nullptr);
    Node* adornment = NodeMaker(document.get()).MakeAdornment("Boat", document->Root(), nullptr);
    NodeText(adornment).SetText("river boat fishing");
    Node* separator = Note("Sep", "river boat fishing");
    separator->SetBoolean("Separator", true);
    // The filler raises the number of notes without holding the query's words, which raises the
    // weight of the words that are shared.
    FillTo(12, "filler words");
    document->PrepareLynx();

    NodeVector const found = note->GetLynx()->MostSimilarTo(note, 10, false);
    // Close shares three words with the query and Near two, which gives the order below; Far
    // shares none and is left out.
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found.at(0), close);
    EXPECT_EQ(found.at(1), near);
    // The limit cuts the list after the best matches; a limit of zero or a null note gives an
    // empty result.
    EXPECT_EQ(note->GetLynx()->MostSimilarTo(note, 1, false).size(), 1);
    EXPECT_EQ(note->GetLynx()->MostSimilarTo(note, 0, false).size(), 0);
    EXPECT_EQ(note->GetLynx()->MostSimilarTo(nullptr, 5, false).size(), 0);
}

TEST_F(WordIndex, ExportableOnlyLeavesOutNotesUnderAParentThatKeepsItsChildrenBack) {
    document->AttributeStorage()->CreateBasicAttribute("HTMLExportChildren", "General", true,
                                                      AttributeType::kBoolean);
    Node* note = Note("Query", "river boat");
    Node* shown = Note("Shown", "river boat");
    shown->SetBoolean("HTMLExportChildren", true);
    Node* inside = Note("Inside", "river boat", shown);
    // Held leaves HTMLExportChildren unset, and that is enough to keep its child back, unlike
    // Shown, where it is set to true.
    Node* held = Note("Held", "", nullptr);
    Node* kept = Note("Kept", "river boat", held);
    FillTo(12, "filler words");
    document->PrepareLynx();

    NodeVector const all = note->GetLynx()->MostSimilarTo(note, 10, false);
    NodeVector const exported = note->GetLynx()->MostSimilarTo(note, 10, true);
    // Kept matches well enough to be found without the restriction, so its absence from the other
    // list comes from its parent.
    EXPECT_TRUE(all.Has(kept));
    EXPECT_FALSE(exported.Has(kept));
    EXPECT_TRUE(exported.Has(inside));
}

// Run under ThreadSanitizer: the work queue's side rewrites the tables while the main thread
// asks for similar notes, and no query may meet a table half written.
TEST_F(WordIndex, RewritingTablesWhileTheMainThreadAsksForSimilarNotesIsSafe) {
    std::vector<Node*> notes;
    for (int i = 0; i < 30; ++i) notes.push_back(Note("note" + std::to_string(i), "river boat words " + std::to_string(i)));
    document->PrepareLynx();
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int round = 0; round < 200; ++round) {
            // Rewrites each note's table and then the document's, so that queries meet both kinds
            // while they change.
            for (Node* note : notes) NodeIndexing(note).Index();
            document->PrepareLynx();
        }
        done = true;
    });
    int rounds = 0;
    // Runs for as long as the writer does, but at least ten rounds, in case the writer finishes
    // before the first query.
    while (!done || rounds < 10) {
        NodeVector const found = notes[0]->GetLynx()->MostSimilarTo(notes[0], 5, false);
        EXPECT_LE(found.size(), 5);
        // The word occurs once in the note, so a reader that saw a table emptied but not yet
        // refilled would get 0 here.
        EXPECT_EQ(notes[1]->GetLynx()->Get("river"), 1);
        ++rounds;
    }
    writer.join();
}

}  // namespace
}  // namespace weft
