/*
 * Builds a word cloud: it gathers common words, gives each one of five size classes and writes
 * each run of one class between its start and end markup. ExportValue drives the work and leaves
 * two steps to overrides, GetMaxWords for the limit and CommonWords for the text that is counted.
 * The stop list has to be filled before CommonWords reads it.
 */
#include "export/MarkupCloud.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <shared_mutex>
#include <sstream>

#include "foundation/files/SFile.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft {

MarkupCloud::MarkupCloud(std::string name, std::string arguments)
    : MarkupNodeRelative(std::move(name), std::move(arguments)) {}

int MarkupCloud::MaxWordsFrom(long index) const {
    if (static_cast<std::size_t>(index) >= GetArgs().size()) return kMaxWords;
    std::string const text = Argument(index);
    int max = 0;
    // from_chars reads the leading digits, so "25 words" gives 25; text that starts with no
    // number, or with one too large for int, gives kMaxWords. Zero and negative numbers pass
    // through and lead to an empty cloud.
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), max);
    return error == std::errc() && end != text.data() ? max : kMaxWords;
}

int MarkupCloud::GetMaxWords() const {
    return MaxWordsFrom(1);
}

void MarkupCloud::InitializeStopList(Hypertext* document) const {
    SFile const file = SFile::ConfigFile("stoplist.txt");
    if (!file.Exists()) return;
    stopList_.FromFile(file);
    stopList_.For(document);
}

std::vector<WordRecord> MarkupCloud::CommonWords(Node const* note, ExportTemplate*, int max) const {
    std::shared_ptr<Lynx> const lynx = note->GetLynx();
    // The limit is tested before the cast, which would turn a negative value into a huge size_t.
    if (!lynx || max <= 0) return {};
    return lynx->CommonWords(static_cast<std::size_t>(max), stopList_);
}

std::vector<WordRecord> MarkupCloudSection::CommonWords(Node const* note, ExportTemplate*, int max) const {
    if (max <= 0) return {};
    Lynx section;
    // Kept in a named local so that it lasts through the whole walk; a temporary would end with
    // this statement.
    auto const hold = note->ReadStructure();
    // In outline order, without recursion: the youngest child goes on the stack first.
    std::vector<Node const*> pending{note};
    while (!pending.empty()) {
        Node const* each = pending.back();
        pending.pop_back();
        section.Add(each->GetLynx().get());
        for (Node const* child = each->YoungestSon(); child != nullptr; child = child->ElderBrother())
            pending.push_back(child);
    }
    return section.CommonWords(static_cast<std::size_t>(max), StopList());
}

int MarkupCloudDocument::GetMaxWords() const {
    return MaxWordsFrom(0);
}

// The words come from the document, yet ExportValue still takes the class markup from its subject
// note.
std::vector<WordRecord> MarkupCloudDocument::CommonWords(Node const* note, ExportTemplate*, int max) const {
    Hypertext* document = note->GetOriginal()->GetHypertext();
    std::shared_ptr<Lynx> const lynx = document != nullptr ? document->GetLynx() : nullptr;
    if (!lynx || max <= 0) return {};
    return lynx->CommonWords(static_cast<std::size_t>(max), StopList());
}

void MarkupCloud::ExportWord(std::ostream& stream, std::string const& word, std::string const& start,
                             std::string const& end, int wordClass) const {
    if (wordClass != openClass_) {
        stream << closing_ << ' ' << start << ' ';
        closing_ = end;
    }
    stream << word << ' ';
    openClass_ = wordClass;
}

std::string MarkupCloud::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    int const max = GetMaxWords();
    Node const* subject = note != nullptr ? GetNode(note, exportTemplate, false) : nullptr;
    if (subject == nullptr) return {};
    InitializeStopList(note->GetOriginal()->GetHypertext());
    std::vector<WordRecord> const words = CommonWords(subject, exportTemplate, max);
    if (words.empty()) return {};
    auto [low, high] = std::minmax_element(words.begin(), words.end());
    double const lo = std::sqrt(static_cast<double>(low->count));
    // The 0.1 keeps the divisor above zero when all counts are equal. With counts from 1 to 16 the
    // scale is 4 / 3.1, about 1.29: a count of 4 gives k = 1 and class 2, and 16 gives k = 4 and
    // class 5.
    double const scale = 4 / (std::sqrt(static_cast<double>(high->count)) + 0.1 - lo);
    // An earlier use leaves its last class here; a first word of that same class would then lack
    // its start markup.
    openClass_ = -1;
    closing_.clear();
    std::ostringstream out;
    for (WordRecord const& word : words) {
        int const k = static_cast<int>(std::floor((std::sqrt(static_cast<double>(word.count)) - lo) * scale + 0.5));
        int const wordClass = k >= 0 && k <= 3 ? k + 1 : 5;
        std::string const n = std::to_string(wordClass);
        ExportWord(out, word.word, subject->GetString("HTMLCloud" + n + "Start"),
                   subject->GetString("HTMLCloud" + n + "End"), k);
    }
    out << closing_ << ' ';
    return out.str();
}

}  // namespace weft
