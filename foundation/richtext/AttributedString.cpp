/*
 * Keeps UTF-8 text with its looks as a list of runs, each a byte range with attributes. Runs lie
 * end to end, because appending extends text and runs together. Most edits rebuild the text from
 * slices through the same Append calls, which also merge neighbours that look alike. A run list
 * may be shared between texts, so writers go through MutableRuns, which clones a shared one.
 * Offsets are bytes, except where the last methods convert to and from UTF-16 units.
 */
#include "foundation/richtext/AttributedString.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace weft::platform {

bool TextAttributes::operator==(const TextAttributes& other) const {
    // Attachments match as the same object or by equal contents.
    const bool sameAttachment = attachment == other.attachment ||
                                (attachment && other.attachment && *attachment == *other.attachment);
    return sameAttachment && fontFamily == other.fontFamily && fontSize == other.fontSize &&
           bold == other.bold && italic == other.italic && underline == other.underline &&
           strikethrough == other.strikethrough && colour == other.colour && highlight == other.highlight &&
           link == other.link && linkToken == other.linkToken && paragraph == other.paragraph;
}

std::shared_ptr<std::vector<AttributedString::Run>> AttributedString::NoRuns() {
    // The static holds a reference itself, so a text using this list sees a count above one and
    // MutableRuns clones it; the shared list stays empty.
    static const auto none = std::make_shared<std::vector<Run>>();
    return none;
}

AttributedString::AttributedString(AttributedString&& other) noexcept
    : text_(std::move(other.text_)), runs_(std::exchange(other.runs_, NoRuns())) {
    // A moved-from string has unspecified contents; clearing it keeps it in agreement with the
    // empty run list.
    other.text_.clear();
}

AttributedString& AttributedString::operator=(AttributedString&& other) noexcept {
    // Without this test a self-move would clear the text.
    if (this != &other) {
        text_ = std::move(other.text_);
        other.text_.clear();
        runs_ = std::exchange(other.runs_, NoRuns());
    }
    return *this;
}

std::vector<AttributedString::Run>& AttributedString::MutableRuns() {
    // Only the owner's thread copies or changes a text, so a count of one stays one.
    if (runs_.use_count() > 1) runs_ = std::make_shared<std::vector<Run>>(*runs_);
    return *runs_;
}

AttributedString::AttributedString(std::string text, const TextAttributes& attributes) {
    Append(text, attributes);
}

// A boundary belongs to the run that starts there: with runs 0–3 and 3–5, offset 3 gives the
// second. Offsets at or past the end give the last run.
TextAttributes AttributedString::AttributesAt(std::size_t offset) const {
    if (runs_->empty()) return {};
    for (const Run& run : *runs_)
        if (offset < run.start + run.length) return run.attributes;
    return runs_->back().attributes;
}

// The run is recorded before the text grows, since text_.size() is its start: adding "cd" to "ab"
// either lengthens the run from 2 to 4 or adds one at 2.
void AttributedString::Append(std::string_view text, const TextAttributes& attributes) {
    if (text.empty()) return;
    // An attachment belongs to its one placeholder, so runs holding one never merge.
    if (!MutableRuns().empty() && !attributes.attachment && MutableRuns().back().attributes == attributes)
        MutableRuns().back().length += text.size();
    else
        MutableRuns().push_back({text_.size(), text.size(), attributes});
    text_.append(text);
}

void AttributedString::AppendAttachment(std::shared_ptr<const Attachment> attachment,
                                        TextAttributes attributes) {
    attributes.attachment = std::move(attachment);
    MutableRuns().push_back({text_.size(), kAttachmentCharacter.size(), std::move(attributes)});
    text_.append(kAttachmentCharacter);
}

std::size_t AttributedString::ImageCount() const {
    return std::count_if(runs_->begin(), runs_->end(),
                         [](const Run& run) { return run.attributes.attachment != nullptr; });
}

std::vector<std::shared_ptr<const Attachment>> AttributedString::Attachments() const {
    std::vector<std::shared_ptr<const Attachment>> found;
    for (const Run& run : *runs_)
        if (run.attributes.attachment) found.push_back(run.attributes.attachment);
    return found;
}

AttributedString AttributedString::Slice(std::size_t start, std::size_t length) const {
    start = std::min(start, text_.size());
    // Limiting length to what is left avoids overflow in the sum: in 10 bytes, start 4 and length
    // 100 end at 10. Replace relies on this when it passes the whole size for the tail.
    const std::size_t end = start + std::min(length, text_.size() - start);
    AttributedString piece;
    for (const Run& run : *runs_) {
        const std::size_t from = std::max(start, run.start);
        const std::size_t to = std::min(end, run.start + run.length);
        if (from >= to) continue;
        if (run.attributes.attachment)
            piece.AppendAttachment(run.attributes.attachment, run.attributes);
        else
            piece.Append(std::string_view(text_).substr(from, to - from), run.attributes);
    }
    return piece;
}

void AttributedString::Append(const AttributedString& other) {
    for (const Run& run : *other.runs_) {
        if (run.attributes.attachment)
            AppendAttachment(run.attributes.attachment, run.attributes);
        else
            Append(std::string_view(other.text_).substr(run.start, run.length), run.attributes);
    }
}

void AttributedString::Replace(std::size_t start, std::size_t length, std::string_view text,
                               const TextAttributes& attributes) {
    start = std::min(start, text_.size());
    length = std::min(length, text_.size() - start);
    // Typing: text inserted into (or at the end of) a run of the same look only lengthens it.
    if (length == 0 && !text.empty() && !attributes.attachment) {
        std::vector<Run>& runs = MutableRuns();
        // At a boundary the text joins the run on its left: with runs 0–3 and 3–5, one byte at 3
        // makes them 0–4 and 4–6. At offset 0 no run qualifies, and the slices below do the work.
        const auto run = std::find_if(runs.begin(), runs.end(), [start](const Run& r) {
            return start > r.start && start <= r.start + r.length;
        });
        if (run != runs.end() && !run->attributes.attachment && run->attributes == attributes) {
            text_.insert(start, text);
            run->length += text.size();
            for (auto later = run + 1; later != runs.end(); ++later) later->start += text.size();
            return;
        }
    }
    // The old text stays untouched until the final assignment, so the tail is still cut by the old
    // offsets.
    AttributedString result = Slice(0, start);
    result.Append(text, attributes);
    result.Append(Slice(start + length, text_.size()));
    *this = std::move(result);
}

void AttributedString::Replace(std::size_t start, std::size_t length, const AttributedString& with) {
    start = std::min(start, text_.size());
    length = std::min(length, text_.size() - start);
    AttributedString result = Slice(0, start);
    result.Append(with);
    result.Append(Slice(start + length, text_.size()));
    *this = std::move(result);
}

void AttributedString::ChangeAttributes(std::size_t start, std::size_t length,
                                        const std::function<void(TextAttributes&)>& change) {
    start = std::min(start, text_.size());
    length = std::min(length, text_.size() - start);
    AttributedString result = Slice(0, start);
    AttributedString middle = Slice(start, length);
    // Slicing has split the runs at both ends of the range, so change sees only what lies inside,
    // once per run. Changing 3–7 in a single run of 10 can leave three runs; appending merges
    // those that still look alike.
    for (Run& run : middle.MutableRuns()) change(run.attributes);
    result.Append(middle);
    result.Append(Slice(start + length, text_.size()));
    *this = std::move(result);
}

void AttributedString::SetTailIndent(double indent) {
    // Cloning a shared list here keeps the indent of other texts that hold it.
    for (Run& run : MutableRuns()) run.attributes.paragraph.tailIndent = indent;
    // Runs that differed only in their tail indent now look alike.
    AttributedString merged;
    for (const Run& run : *runs_) {
        const std::string_view piece = std::string_view(text_).substr(run.start, run.length);
        if (run.attributes.attachment)
            merged.AppendAttachment(run.attributes.attachment, run.attributes);
        else
            merged.Append(piece, run.attributes);
    }
    *this = std::move(merged);
}

AttributedString AttributedString::WithoutAttachments() const {
    AttributedString plain;
    // Dropping a placeholder brings its neighbours together, and Append joins them if they look
    // alike.
    for (const Run& run : *runs_)
        if (!run.attributes.attachment)
            plain.Append(std::string_view(text_).substr(run.start, run.length), run.attributes);
    return plain;
}

namespace {

// UTF-16 units of the character whose UTF-8 form starts with the byte.
std::size_t Utf16UnitsOf(unsigned char lead) {
    // Bytes from 0xF0 up lead four-byte characters, which need a surrogate pair in UTF-16. Callers
    // rule out continuation bytes first.
    return lead >= 0xF0 ? 2 : 1;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Whether the eight bytes are all ASCII.
bool IsAscii(const char* bytes) {
    // memcpy reads from any alignment, and the mask tests each byte's top bit. Eight readable
    // bytes are required.
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return (word & 0x8080808080808080ULL) == 0;
}

}  // namespace

// For "a", a four-byte character and "b", position 1 gives byte 1 and position 3 gives byte 5.
// Position 2, inside the surrogate pair, also gives 5.
std::size_t AttributedString::ByteOffsetOfUtf16(std::size_t position) const {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text_.size()) {
        // Stretches of plain ASCII count one unit a byte, eight bytes at a time.
        if (units + 8 <= position && i + 8 <= text_.size() && IsAscii(text_.data() + i)) {
            units += 8;
            i += 8;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text_[i]);
        if (!IsContinuation(byte)) {
            if (units >= position) return i;
            units += Utf16UnitsOf(byte);
        }
        ++i;
    }
    return text_.size();
}

// A character counts in full once its lead byte lies before the offset: in that same text, offset
// 2 gives 3 units.
std::size_t AttributedString::Utf16OffsetOfByte(std::size_t offset) const {
    std::size_t units = 0;
    const std::size_t end = std::min(offset, text_.size());
    std::size_t i = 0;
    for (; i + 8 <= end && IsAscii(text_.data() + i); i += 8) units += 8;
    for (; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(text_[i]);
        if (!IsContinuation(byte)) units += Utf16UnitsOf(byte);
        // Back to eight at a time once past the character.
        if (i + 1 < end && (i + 1) % 8 == 0) {
            // Here i is the last byte counted, so the next eight are i + 1 to i + 8. From i = 7,
            // ASCII in 8–15 leaves i at 15, and the outer ++i moves on to 16.
            for (; i + 9 <= end && IsAscii(text_.data() + i + 1); i += 8) units += 8;
        }
    }
    return units;
}

std::size_t AttributedString::Utf16Length() const {
    return Utf16OffsetOfByte(text_.size());
}

}  // namespace weft::platform
