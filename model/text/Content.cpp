/*
 * Stores a note's plain text in one counted block and puts everything else in a Rich part that is
 * allocated on first need. Setting plain text discards the rich forms and style runs, while
 * setting a rich form leaves the plain text alone, so readers prefer stored plain text and convert
 * a rich form only when there is none. The two flags say which rich form holds bytes, and a set
 * flag implies that rich_ exists.
 */
#include "model/text/Content.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "foundation/richtext/Rtf.h"
#include "foundation/richtext/Rtfd.h"

namespace weft {

// Rich is copied deeply so the two notes share nothing, but PicList's own copy rule makes the new
// picture list start empty.
Content::Content(Content const& other)
    : text_(other.text_),
      rich_(other.rich_ ? std::make_unique<Rich>(*other.rich_) : nullptr),
      justification_(other.justification_),
      hasRTF_(other.hasRTF_),
      hasRTFD_(other.hasRTFD_) {}

Content& Content::operator=(Content const& other) {
    if (this == &other) return *this;
    text_ = other.text_;
    rich_ = other.rich_ ? std::make_unique<Rich>(*other.rich_) : nullptr;
    justification_ = other.justification_;
    hasRTF_ = other.hasRTF_;
    hasRTFD_ = other.hasRTFD_;
    return *this;
}

namespace {
using Count = std::uint32_t;

// The size of a whole block, count included: "abc" takes 4 + 3 = 7 bytes. Allocation and release
// both compute it here, so they agree.
std::size_t BlockBytes(std::size_t characters) {
    return sizeof(Count) + characters;
}
}  // namespace

Content::Chars& Content::Chars::operator=(Chars const& other) {
    if (this != &other) assign(other.view());
    return *this;
}

std::string_view Content::Chars::view() const {
    if (block_ == nullptr) return {};
    Count count;
    // Copied out with memcpy, since a char block may not be read directly as a Count.
    std::memcpy(&count, block_, sizeof count);
    return {block_ + sizeof count, count};
}

// The new block is filled before the old one goes, so a text may be set from itself.
void Content::Chars::assign(std::string_view text) {
    // Empty text needs no block: block_ becomes null, and view() reads null as empty.
    char* block = nullptr;
    if (!text.empty()) {
        // The count is 32 bits wide, so a longer text would be recorded with a truncated length.
        // Throwing here leaves the old text in place.
        if (text.size() > std::numeric_limits<Count>::max())
            throw std::length_error("a note's text is too long");
        std::size_t const bytes = BlockBytes(text.size());
        block = static_cast<char*>(bytes > SmallBlocks::kLargest ? SmallBlocks::AllocateLarge(bytes)
                                                                 : SmallBlocks::Allocate(bytes));
        auto const count = static_cast<Count>(text.size());
        std::memcpy(block, &count, sizeof count);
        std::memcpy(block + sizeof count, text.data(), text.size());
    }
    Free(block_);
    block_ = block;
}

// The size is recovered from the stored count, and the same kLargest test as in assign() returns
// the block to the allocator it came from.
void Content::Chars::Free(char* block) noexcept {
    if (block == nullptr) return;
    Count count;
    std::memcpy(&count, block, sizeof count);
    std::size_t const bytes = BlockBytes(count);
    if (bytes > SmallBlocks::kLargest)
        SmallBlocks::FreeLarge(block, bytes);
    else
        SmallBlocks::Free(block, bytes);
}

Content::Rich& Content::MakeRich() {
    if (!rich_) rich_ = std::make_unique<Rich>();
    return *rich_;
}

TStyle const& Content::Style() const {
    // A shared empty value lets const readers return a reference without allocating Rich for a
    // plain note.
    static TStyle const none;
    return rich_ ? rich_->style : none;
}

PicList const& Content::Pictures() const {
    static PicList const none;
    return rich_ ? rich_->pictures : none;
}

// Strike spans and picture descriptors survive; the style runs go in DoSetText. The flags are
// cleared before that virtual call, so an override already sees a note without rich forms.
void Content::SetText(std::string text) {
    if (rich_) {
        rich_->rtf.clear();
        rich_->rtfd.clear();
    }
    hasRTF_ = hasRTFD_ = false;
    DoSetText(text);
}

void Content::DoSetText(std::string_view text) {
    text_.assign(text);
    if (rich_) rich_->style = TStyle();
}

// With both rich forms set, RTF wins here, whereas GetRTF prefers RTFD. The conversion is not
// cached, so each call on a note without plain text repeats it.
std::string Content::GetText() const {
    if (std::string_view text = text_.view(); !text.empty()) return std::string(text);
    if (hasRTF_) return platform::PlainTextOfRtf(rich_->rtf);
    if (hasRTFD_) return platform::PlainTextOfRtfd(rich_->rtfd);
    return {};
}

// Counts the steps from a break into a word: "don't stop-now" gives 3, as the apostrophe joins and
// the hyphen splits. Only stored plain text is read, so a note held in rich form alone counts 0.
int Content::WordCount() const {
    int words = 0;
    bool inWord = false;
    for (unsigned char byte : text_.view()) {
        bool const breaks = IsWordBreak(byte);
        if (!breaks && !inWord) ++words;
        inWord = !breaks;
    }
    return words;
}

bool Content::IsWordBreak(unsigned char byte) {
    // Bytes of multibyte UTF-8 characters are above 127 and count as word characters, so an
    // accented letter never splits a word.
    if (byte > 127) return false;
    if (std::isspace(byte)) return true;
    return byte != '\'' && std::ispunct(byte);
}

void Content::SetRTF(std::string const& bytes) {
    hasRTF_ = !bytes.empty();
    // Empty bytes must still overwrite an older form when rich_ exists, but they are no reason to
    // allocate one.
    if (hasRTF_ || rich_) MakeRich().rtf = bytes;
}

void Content::SetRTFD(std::string const& bytes) {
    hasRTFD_ = !bytes.empty();
    if (hasRTFD_ || rich_) MakeRich().rtfd = bytes;
}

void Content::SetStrike(TextSpans const& spans) {
    if (!spans.empty() || rich_) MakeRich().strike = spans;
}

std::string Content::GetRTF() const {
    if (hasRTFD_) return platform::RtfdToRtf(rich_->rtfd);
    return hasRTF_ ? rich_->rtf : std::string();
}

void Content::SetStyle(std::vector<StyleElement> const& runs) {
    MakeRich().style = TStyle(runs);
}

void Content::SetStyle(unsigned char* const* handle, double scale, PColor const& colour) {
    TStyle loaded;
    loaded.FromHandle(handle);
    std::vector<StyleElement> runs;
    for (int i = 0; i < loaded.GetCount(); ++i) runs.push_back(loaded.GetStyleElement(i));
    SetStyle(runs, scale, colour);
}

// Runs are kept at the text's own size and in black; the view magnifies them and shows black
// in the document's text colour.
void Content::SetStyle(std::vector<StyleElement> const& runs, double scale, PColor const& colour) {
    // Repeats are removed before scaling, so runs that become equal only by rounding both stay: at
    // scale 2, sizes 23 and 24 each end as 12. The scale must not be zero, as sizes are divided by
    // it.
    std::vector<StyleElement> unscaled = TStyle::RemoveExtraStyles(runs);
    for (StyleElement& run : unscaled) {
        run.SetFontSize(run.FontSize() / scale);
        if (run.Color() == colour) run.SetColor(PColor::Black());
    }
    MakeRich().style = TStyle(std::move(unscaled));
}

SRect Content::GetPictureFrame(int i) const {
    SRect frame;
    Pictures().GetPictureFrame(i, frame);
    return frame;
}

}  // namespace weft
