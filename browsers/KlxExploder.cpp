/*
 * Cuts a note's text into pieces at a delimiter and gives each piece's title, plain text and
 * styled text. Every request goes through prepare, which chunks the whole text again and leaves
 * piece n in chunk_, so changed settings take effect at once. That buffer is shared: titleString
 * prepares it anew and may trim it, so a caller that needs the piece must copy it first.
 */
#include "browsers/KlxExploder.h"

#include "foundation/text/Parser.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"

namespace weft {

namespace {

bool IsSentenceEnd(char c) {
    return c == '.' || c == '!' || c == '?' || c == '\n';
}

std::size_t Utf16Length(std::string const& text) {
    return platform::AttributedString(text).Utf16Length();
}

}  // namespace

bool KlxExploder::isValid() const {
    // The tests run from left to right, so the note is touched only once it is known not to be
    // null.
    return !delimiter_.empty() && node_ != nullptr && !node_->IsAlias() && NodeText(node_).TextSize() != 0;
}

std::string KlxExploder::text() const {
    if (!isValid()) return {};
    NodeText const facet(node_);
    // Reading the text out of the rich form keeps the chunker's ranges in step with the attributed
    // string that styledText slices.
    if (facet.HasRTFD() || facet.HasRTF()) return facet.CreateAttributedString().Text();
    return facet.GetText();
}

void KlxExploder::prepare(int n) {
    if (!chunker_) chunker_ = std::make_unique<Chunker>();
    chunker_->setDeleteDelimiter(deleteDelimiter_);
    chunker_->withText(text(), delimiter_);
    chunk_ = chunker_->getChunk(n);
    if (deleteDelimiter_) {
        // An index of -1 means the piece holds no delimiter and stays whole.
        long const at = chunker_->indexOfDelimiter(chunk_);
        if (at >= 0) chunk_.resize(static_cast<std::size_t>(at));
    }
}

int KlxExploder::count() {
    // Any piece would do; the call is made to run the chunker over the current text.
    prepare(0);
    return chunker_->chunks();
}

long KlxExploder::endOfSentence(std::string const& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (IsSentenceEnd(text[i])) return static_cast<long>(i);
    return -1;
}

long KlxExploder::endOfParagraph(std::string const& text) {
    std::size_t const at = text.find('\n');
    return at == std::string::npos ? -1 : static_cast<long>(at);
}

std::string KlxExploder::titleString(int n) {
    if (!isValid()) return "Can\xe2\x80\x99t explode";
    prepare(n);
    if (titleType_ == kFirstParagraph) {
        long const end = endOfParagraph(chunk_);
        // Both -1, no newline, and 0, a newline at the very start, give the whole piece rather
        // than an empty title.
        return end <= 0 ? chunk_ : chunk_.substr(0, static_cast<std::size_t>(end));
    }
    if (titleType_ != kFirstSentence && titleType_ != kTwoSentences) return {};
    while (!chunk_.empty() && IsSentenceEnd(chunk_.front())) chunk_.erase(0, 1);
    long const first = endOfSentence(chunk_);
    if (titleType_ == kFirstSentence) return first <= 0 ? chunk_ : chunk_.substr(0, static_cast<std::size_t>(first));
    if (first < 0) return chunk_;
    // The second search runs on the text after the first end, so its result counts from first + 1.
    // In "Hi. Go on. x" first is 2 and second is 6, and the 9 characters kept are "Hi. Go on".
    long const second = endOfSentence(chunk_.substr(static_cast<std::size_t>(first) + 1));
    if (second < 0) return chunk_;
    return chunk_.substr(0, static_cast<std::size_t>(first + second + 1));
}

std::string KlxExploder::text(int n) {
    if (!isValid() || omitText_) return {};
    prepare(n);
    // Copied because titleString below overwrites chunk_.
    std::string piece = chunk_;
    if (removeTitle_) {
        std::size_t const title = titleString(n).size();
        // The extra 1 skips the character that ended the title: "One. Two" has a title of 3 bytes,
        // and the rest from byte 4 trims to "Two". A title as long as the piece leaves nothing.
        piece = title < piece.size() ? Parser::Trim(piece.substr(title + 1)) : std::string();
    }
    return Parser::Trim(piece);
}

platform::AttributedString KlxExploder::styledText(int n) {
    if (!isValid() || omitText_) return {};
    platform::AttributedString const whole = NodeText(node_).CreateAttributedString();
    prepare(n);
    // Ranges count UTF-16 units while Slice takes bytes, hence the conversions: "é" is one unit
    // but two bytes in UTF-8. The range is that of the text last prepared, so prepare has to come
    // first.
    Chunker::Range const range = chunker_->getUnicodeRange(n);
    std::size_t const start = whole.ByteOffsetOfUtf16(range.location);
    std::size_t const end = whole.ByteOffsetOfUtf16(range.location + range.length);
    platform::AttributedString cut = whole.Slice(start, end - start);
    if (!removeTitle_) return cut;
    std::size_t const title = Utf16Length(titleString(n));
    if (title >= cut.Utf16Length()) return {};
    std::size_t const from = cut.ByteOffsetOfUtf16(title);
    return cut.Slice(from, cut.Text().size() - from);
}

}  // namespace weft
