/*
 * Turns note texts into sorted word tables and ranks notes by the rare words they share. Filter
 * blanks out all that is not part of a word, Counted tallies the rest and Combined joins two
 * tables; a finished table is put in place by Swap, and readers work from a Snapshot. Merging a
 * document gathers, from the notes' own tables, the number of notes that hold each word, and
 * Similarity and MostSimilarTo weigh words by it. IndexNode refreshes a note's table on the agent
 * queue if there is one, and at once otherwise.
 */
#include "model/reading/Lynx.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <shared_mutex>
#include <string_view>

#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeText.h"
#include "model/nodes/NoteHandle.h"
#include "model/reading/WordList.h"

namespace weft {

namespace {

// The range from tab to carriage return also takes in newline, vertical tab and form feed.
bool IsBlank(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Printable ASCII that is neither a letter nor a blank: digits and punctuation.
bool IsDigitOrPunctuation(unsigned char c) {
    return c > ' ' && c < 0x7f && !IsLetter(c);
}

// Drops a template code after its "^": up to and including a "^", a blank before any "(", a
// ")" or "," after one, or the end. Answers where reading goes on.
std::size_t SkipMarkup(std::string const& text, std::size_t at) {
    // Once a "(" is met, blanks no longer end the code: in "^do(a b) c" reading goes on after the
    // ")", while in "^do c" it goes on at the c.
    bool arguments = false;
    while (at < text.size()) {
        unsigned char const c = static_cast<unsigned char>(text[at++]);
        if (c == '^') break;
        if (!arguments && IsBlank(c)) break;
        if (arguments && (c == ')' || c == ',')) break;
        if (c == '(') arguments = true;
    }
    return at;
}

// The prototype at the end of the note's chain of prototypes.
Node const* ChainEnd(Node const* prototype) {
    // Holds the prototypes already passed, so a chain A, B, A stops at B instead of running
    // forever. The caller passes a prototype that is not null.
    std::vector<Node const*> seen;
    while (Node const* next = prototype->GetPrototype()) {
        // A chain that comes round again ends where it closes.
        if (std::find(seen.begin(), seen.end(), next) != seen.end()) break;
        seen.push_back(prototype);
        prototype = next;
    }
    return prototype;
}

double LengthOf(Node const* note) {
    // The added 50 keeps the length of an empty note above zero, so LengthFactor never divides by
    // zero, and it evens out the differences between short notes.
    return static_cast<double>(NodeText(note).TextSize() + note->Name().size() + 50);
}

// Largest for equal lengths, falling towards 0 as they draw apart.
double LengthFactor(double la, double lb) {
    // Only the ratio of the lengths matters. Equal lengths give 1 / (2 * sqrt(2)), about 0.354;
    // lengths of 100 and 900 give about 0.099.
    return la * lb / (std::sqrt(la * la + lb * lb) * (la + lb));
}

}  // namespace

// words_ starts as an empty table rather than null, so a snapshot can be read without a test.
Lynx::Lynx() : words_(std::make_shared<Table const>()), lastIndexed_(STime::Now()) {}

Lynx::Lynx(std::string const& text, int minimumLength)
    : minimumLength_(minimumLength), words_(std::make_shared<Table const>()), lastIndexed_(STime::Never()) {
    Scan(text);
}

std::shared_ptr<Lynx::Table const> Lynx::Snapshot() const {
    std::lock_guard guard(lock_);
    return words_;
}

void Lynx::Swap(std::shared_ptr<Table const> table) {
    std::lock_guard guard(lock_);
    words_.swap(table);
    // The old table goes when its last reader lets go, outside the lock.
}

std::string Lynx::Filter(std::string const& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        unsigned char const c = static_cast<unsigned char>(text[at]);
        if (c == '^') {
            // The whole code becomes one blank, so the words on either side of it do not join.
            at = SkipMarkup(text, at + 1);
            out.push_back(' ');
            continue;
        }
        // Setting bit 0x20 lower-cases an ASCII letter. Apostrophes stay except at the very start
        // of the text, and bytes from 0x80 up pass unchanged, so a UTF-8 letter of several bytes
        // stays whole but keeps its case. "It's 5pm" becomes "it's", two blanks and "pm".
        if (IsLetter(c))
            out.push_back(static_cast<char>(c | 0x20));
        else if (c == '\'' && at != 0)
            out.push_back('\'');
        else if (c == '\'' || IsBlank(c) || IsDigitOrPunctuation(c))
            out.push_back(' ');
        else
            out.push_back(static_cast<char>(c));
        ++at;
    }
    return out;
}

void Lynx::Count(Table& table, std::string const& text, int minimumLength) {
    Table counted = Counted({Filter(text)}, minimumLength);
    // An empty table takes the new counts by move, as in Scan; otherwise the two are joined into a
    // new table before the old one is replaced.
    table = table.empty() ? std::move(counted) : Combined(table, counted, true);
}

// The words are sorted first and filed in order, so a table is built in one block rather than
// a node per word, and the words of several texts are counted together rather than merged.
Lynx::Table Lynx::Counted(std::vector<std::string> const& filtered, int minimumLength) {
    // The views point into the filtered texts, which outlive them; a word is copied only once,
    // when it becomes a key of the table.
    std::vector<std::string_view> words;
    for (std::string const& text : filtered) {
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t const end = std::min(text.find(' ', at), text.size());
            // Length is counted in bytes. With a minimum of 2, "a  cat" splits into runs of 1, 0
            // and 3 bytes, and only "cat" is kept; this is also what discards the empty runs
            // between neighbouring blanks.
            if (static_cast<long>(end - at) >= minimumLength) words.emplace_back(text.data() + at, end - at);
            at = end + 1;
        }
    }
    std::sort(words.begin(), words.end());
    // A note's table lasts as long as the note: it is sized to the distinct words, not to every
    // word of the text.
    std::size_t distinct = words.empty() ? 0 : 1;
    // Equal words stand together after sorting, so each change from one word to the next marks a
    // new distinct word.
    for (std::size_t at = 1; at < words.size(); ++at)
        if (words[at] != words[at - 1]) ++distinct;
    Table counted;
    counted.reserve(distinct);
    for (std::size_t first = 0; first < words.size();) {
        std::size_t next = first + 1;
        while (next < words.size() && words[next] == words[first]) ++next;
        // The views sort in the same order as the table's keys, so each word belongs at the end
        // and nothing already filed has to move. The sorted words cat, cat, dog give cat 2 and dog
        // 1.
        counted.emplace_hint(counted.end(), std::string(words[first]),
                             static_cast<std::int32_t>(next - first));
        first = next;
    }
    return counted;
}

Lynx::Table Lynx::Combined(Table const& mine, Table const& theirs, bool addCounts) {
    Table table;
    table.reserve(mine.size() + theirs.size());
    auto a = mine.begin();
    auto b = theirs.begin();
    while (a != mine.end() || b != theirs.end()) {
        // Walks both sorted tables in step. The test for the end of theirs comes first, so b is
        // read only while it points at a word, here and below.
        if (b == theirs.end() || (a != mine.end() && a->first < b->first)) {
            table.emplace_hint(table.end(), *a++);
            continue;
        }
        // With mine holding cat 2 and theirs cat 3 and dog 4, adding counts gives cat 5 and dog 4;
        // otherwise the result is cat 3 and dog 1.
        std::int32_t const added = addCounts ? b->second : 1;
        if (a != mine.end() && a->first == b->first) {
            table.emplace_hint(table.end(), a->first, a->second + added);
            ++a;
        } else {
            table.emplace_hint(table.end(), b->first, added);
        }
        ++b;
    }
    return table;
}

void Lynx::Scan(std::string const& text) {
    Table table;
    Count(table, text, minimumLength_);
    Swap(std::make_shared<Table const>(std::move(table)));
}

void Lynx::Extend(std::string const& text) {
    Table table = *Snapshot();
    Count(table, text, minimumLength_);
    Swap(std::make_shared<Table const>(std::move(table)));
}

std::size_t Lynx::size() const {
    return Snapshot()->size();
}

std::int32_t Lynx::Find(Table const& table, std::string const& word) {
    if (!word.empty() && word.front() == '\'') return 0;
    auto const found = table.find(word);
    return found != table.end() ? found->second : 0;
}

std::int32_t Lynx::Get(std::string const& word) const {
    auto const table = Snapshot();
    // Filtering lets "Cat" find "cat". A word that gains a blank, as "cat5" does, is not found,
    // because the words of a text are split at blanks.
    auto const found = table->find(Filter(word));
    return found != table->end() ? found->second : 0;
}

void Lynx::clear() {
    Swap(std::make_shared<Table const>());
}

void Lynx::Merge(Lynx const* other) {
    if (other == nullptr) return;
    // Both snapshots are taken before the swap and their locks are held one after the other, so a
    // table can be merged with itself.
    Swap(std::make_shared<Table const>(Combined(*Snapshot(), *other->Snapshot(), false)));
}

void Lynx::Add(Lynx const* other) {
    if (other == nullptr) return;
    Swap(std::make_shared<Table const>(Combined(*Snapshot(), *other->Snapshot(), true)));
}

// Gathered in a tree, whose insertions stay cheap however many words the document holds.
void Lynx::Merge(Hypertext* document) {
    if (document == nullptr) return;
    // Counts notes, not occurrences: a word found five times in one note and once in another gets
    // 2.
    std::map<std::string, std::int32_t> counts;
    HypertextFacade(document).Apply([&counts](Node* note) {
        if (note->IsRoot() || note->IsAlias()) return;
        if (std::shared_ptr<Lynx> const lynx = note->GetLynx())
            for (auto const& [word, count] : *lynx->Snapshot()) ++counts[word];
    });
    // The tag tells flat_map that the range is already sorted and without duplicates, which a
    // std::map guarantees, so it need not sort again.
    Swap(std::make_shared<Table const>(boost::container::ordered_unique_range, counts.begin(), counts.end()));
    LastIndexed(STime::Now());
}

STime Lynx::LastIndexed() const {
    std::lock_guard guard(lock_);
    return lastIndexed_;
}

void Lynx::LastIndexed(STime const& time) {
    std::lock_guard guard(lock_);
    lastIndexed_ = time;
}

// Each text is filtered on its own, so no word or template code runs from one into the next.
Lynx::Table Lynx::Words(Node const* note, int minimumLength) {
    std::vector<std::string> texts{Filter(NodeText(note).IndexText()), Filter(note->Name())};
    AttributeInfo const info(note);
    for (std::string const& name : info.AttributesFor("User")) {
        Attribute const* attribute = info.GetAttribute(name);
        if (attribute != nullptr && attribute->IsValid() && attribute->IsString())
            texts.push_back(Filter(note->GetString(attribute)));
    }
    // The texts are counted together: a word once in the name and twice in the text gets 3.
    return Counted(texts, minimumLength);
}

std::shared_ptr<Lynx> Lynx::Of(Node const* note) {
    auto lynx = std::make_shared<Lynx>();
    // No lock is needed, as no other thread can know the new object yet.
    lynx->words_ = std::make_shared<Table const>(Words(note, lynx->minimumLength_));
    return lynx;
}

void Lynx::IndexNode(Node* note) {
    if (note == nullptr || note->IsAlias()) return;
    NodeFacade const facade(note);
    facade.Renamed();
    // Copied so that the queued block does not depend on this object, which may be gone when the
    // block runs.
    int const minimumLength = minimumLength_;
    Hypertext* document = note->GetHypertext();
    if (document == nullptr || HypertextFacade(document).AgentQueue() == nullptr) {
        Swap(std::make_shared<Table const>(Words(note, minimumLength)));
        return;
    }
    // The block reads the note when it runs, found again by its identity.
    facade.OnAgentQueue([document, handle = NoteHandle(note), minimumLength] {
        std::shared_lock hold(document->Structure());
        Node* found = handle.Get();
        // The note may have been deleted while the block was waiting.
        if (found == nullptr) return;
        // The result goes to the table the note has when the block runs, whereas the path without
        // a queue swaps it into this one.
        if (std::shared_ptr<Lynx> const lynx = found->GetLynx())
            lynx->Swap(std::make_shared<Table const>(Words(found, minimumLength)));
    });
}

double Lynx::Similarity(Lynx const* other, Hypertext* document) const {
    if (other == nullptr || document == nullptr) return 0;
    std::shared_ptr<Lynx> frequencies = document->GetLynx();
    if (!frequencies) return 0;
    auto const mine = Snapshot();
    auto const theirs = other->Snapshot();
    auto const notes = frequencies->Snapshot();
    // Must come before share, which divides by this size.
    if (theirs->empty()) return 0;
    double const n = document->CellCount();
    // From 12 up, the offset damps the rarest words: with n at 100, a word in one note weighs
    // log(100 / 4), about 3.2, instead of log(100), about 4.6. For small n it is left out; at 3 it
    // would make every weight negative.
    double const offset = n >= 12 ? 3.0 : 0.0;
    double const share = 1.0 / static_cast<double>(theirs->size());
    double sum = 0;
    for (auto const& [word, count] : *mine) {
        if (Find(*theirs, word) <= 0) continue;
        std::int32_t d = Find(*notes, word);
        // A word the document's table does not hold yet is taken to be in one note, which also
        // keeps the divisor above zero when the offset is 0.
        if (d <= 0) d = 1;
        // Only a word's presence counts, not how often it occurs. With n at 100, a shared word
        // found in 7 notes adds log(10), about 2.3, divided by the number of words in the other
        // table, so a long note does not win by sheer size. The result therefore depends on which
        // note is the other.
        sum += share * std::log(n / (d + offset));
    }
    return sum;
}

double Lynx::TextLengthFactor(Node const* a, Node const* b) {
    return LengthFactor(LengthOf(a), LengthOf(b));
}

double Lynx::PrototypeFactor(Node const* a, Node const* b) {
    Node const* pa = a->GetPrototype();
    Node const* pb = b->GetPrototype();
    if (pa == nullptr && pb == nullptr) return 1.0;
    // Both being null was settled above, so equality here means a shared prototype. Different
    // prototypes whose chains end at the same one still earn 1.25.
    if (pa == pb) return 2.0;
    if (pa == nullptr || pb == nullptr) return 0.75;
    return ChainEnd(pa) == ChainEnd(pb) ? 1.25 : 0.75;
}

bool Lynx::IsExportable(Node const* note) {
    if (note == nullptr || note->IsAdornment()) return false;
    // Starts at the father, because the attribute governs a note's children and not the note
    // itself. The root is not asked.
    for (Node const* up = note->Father(); up != nullptr && !up->IsRoot(); up = up->Father())
        if (!up->GetBoolean("HTMLExportChildren")) return false;
    return true;
}

NodeVector Lynx::MostSimilarTo(Node const* note, std::size_t count, bool exportableOnly) const {
    if (note == nullptr || count == 0) return {};
    // An alias is compared through its original, whose document, length and prototype are used.
    Node const* original = note->GetOriginal();
    Hypertext* document = original->GetHypertext();
    if (document == nullptr) return {};
    std::shared_ptr<Lynx> const frequencies = document->GetLynx();
    if (!frequencies) return {};

    // Each word's weight depends only on the document table, so it is reckoned once.
    double const n = document->CellCount();
    double const offset = n >= 12 ? 3.0 : 0.0;
    auto const mine = Snapshot();
    auto const notes = frequencies->Snapshot();
    // The pointers refer to keys inside mine, which must stay alive until the scoring is done.
    std::vector<std::pair<std::string const*, double>> weights;
    weights.reserve(mine->size());
    for (auto const& [word, ignored] : *mine) {
        // Find never matches such a word, so it is left out here to keep the scores in line with
        // Similarity.
        if (word.front() == '\'') continue;
        std::int32_t d = Find(*notes, word);
        if (d <= 0) d = 1;
        weights.emplace_back(&word, std::log(n / (d + offset)));
    }
    double const length = LengthOf(original);

    std::vector<LynxRecord> kept;
    // Held for the whole walk, since the candidates are plain pointers into the document's
    // structure.
    std::shared_lock hold(document->Structure());
    for (Node* candidate = document->Root(); candidate != nullptr; candidate = candidate->Next()) {
        if (candidate == original || candidate == note || candidate->IsRoot() || candidate->IsAlias() ||
            candidate->IsAdornment() || candidate->IsSeparator())
            continue;
        std::shared_ptr<Lynx> const lynx = candidate->GetLynx();
        if (!lynx) continue;
        if (exportableOnly && !IsExportable(candidate)) continue;
        auto const theirs = lynx->Snapshot();
        // Also keeps the division by the table's size below from being one by zero.
        if (theirs->empty()) continue;
        double sum = 0;
        for (auto const& [word, weight] : weights)
            if (theirs->find(*word) != theirs->end()) sum += weight;
        double const similarity = sum / static_cast<double>(theirs->size());
        // A similarity of 0.5 between notes of equal length with the same prototype scores 0.5 *
        // 0.354 * 2, about 0.354.
        double const score =
            similarity * LengthFactor(length, LengthOf(candidate)) * PrototypeFactor(original, candidate);
        // Drops zero and negative scores as well, so fewer than count notes may come back, or
        // none.
        if (score >= 0.001) kept.push_back({candidate, score});
    }
    std::size_t const taken = std::min(count, kept.size());
    // Only the first taken records are put in order; the order of equal scores is not fixed.
    std::partial_sort(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(taken), kept.end(),
                      std::greater<>());
    NodeVector found;
    for (std::size_t i = 0; i < taken; ++i) found.Add(kept[i].note);
    return found;
}

std::vector<WordRecord> Lynx::CommonWords(std::size_t count) const {
    return CommonWords(count, WordList());
}

std::vector<WordRecord> Lynx::CommonWords(std::size_t count, WordList const& stopList) const {
    std::vector<WordRecord> records;
    for (auto const& [word, n] : *Snapshot())
        if (!stopList.Has(word)) records.push_back({word, n});
    // Sorted twice: first by count to choose the words, then by name for the answer. Of ant 3, cat
    // 5 and dog 9 with a count of 2, dog and cat are chosen and returned as cat, dog. Which of
    // several equal counts makes the cut is not fixed.
    std::size_t const taken = std::min(count, records.size());
    std::partial_sort(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(taken), records.end(),
                      std::greater<>());
    records.resize(taken);
    std::sort(records.begin(), records.end(), WordRecord::byName);
    return records;
}

}  // namespace weft
