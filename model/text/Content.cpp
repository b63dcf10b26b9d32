#include "model/text/Content.h"

#include <cctype>

#include "foundation/richtext/Rtf.h"
#include "foundation/richtext/Rtfd.h"

namespace weft {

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

Content::Rich& Content::MakeRich() {
    if (!rich_) rich_ = std::make_unique<Rich>();
    return *rich_;
}

TStyle const& Content::Style() const {
    static TStyle const none;
    return rich_ ? rich_->style : none;
}

PicList const& Content::Pictures() const {
    static PicList const none;
    return rich_ ? rich_->pictures : none;
}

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

std::string Content::GetText() const {
    if (!text_.empty()) return std::string(text_);
    if (hasRTF_) return platform::PlainTextOfRtf(rich_->rtf);
    if (hasRTFD_) return platform::PlainTextOfRtfd(rich_->rtfd);
    return {};
}

int Content::WordCount() const {
    int words = 0;
    bool inWord = false;
    for (unsigned char byte : text_) {
        bool const breaks = IsWordBreak(byte);
        if (!breaks && !inWord) ++words;
        inWord = !breaks;
    }
    return words;
}

bool Content::IsWordBreak(unsigned char byte) {
    if (byte > 127) return false;
    if (std::isspace(byte)) return true;
    return byte != '\'' && std::ispunct(byte);
}

void Content::SetRTF(std::string const& bytes) {
    hasRTF_ = !bytes.empty();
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
