#include "model/text/Content.h"

#include <cctype>

#include "platform/richtext/Rtf.h"
#include "platform/richtext/Rtfd.h"

namespace weft {

Content::Content(Content const& other)
    : text_(other.text_),
      style_(other.style_->Clone()),
      pictures_(other.pictures_),
      justification_(other.justification_),
      rtf_(other.rtf_),
      rtfd_(other.rtfd_),
      hasRTF_(other.hasRTF_),
      hasRTFD_(other.hasRTFD_),
      strike_(other.strike_) {}

Content& Content::operator=(Content const& other) {
    if (this == &other) return *this;
    text_ = other.text_;
    style_ = other.style_->Clone();
    pictures_ = other.pictures_;
    justification_ = other.justification_;
    rtf_ = other.rtf_;
    rtfd_ = other.rtfd_;
    hasRTF_ = other.hasRTF_;
    hasRTFD_ = other.hasRTFD_;
    strike_ = other.strike_;
    return *this;
}

void Content::SetText(std::string const& text) {
    rtf_.clear();
    rtfd_.clear();
    hasRTF_ = hasRTFD_ = false;
    DoSetText(text);
}

void Content::DoSetText(std::string const& text) {
    text_ = text;
    style_ = std::make_unique<TStyle>();
}

std::string Content::GetText() const {
    if (!text_.empty()) return text_;
    if (hasRTF_) return platform::PlainTextOfRtf(rtf_);
    if (hasRTFD_) return platform::PlainTextOfRtfd(rtfd_);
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
    rtf_ = bytes;
    hasRTF_ = !bytes.empty();
}

void Content::SetRTFD(std::string const& bytes) {
    rtfd_ = bytes;
    hasRTFD_ = !bytes.empty();
}

std::string Content::GetRTF() const {
    if (hasRTFD_) return platform::RtfdToRtf(rtfd_);
    return hasRTF_ ? rtf_ : std::string();
}

void Content::SetStyle(std::vector<StyleElement> const& runs) {
    style_ = std::make_unique<TStyle>(runs);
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
    style_ = std::make_unique<TStyle>(std::move(unscaled));
}

SRect Content::GetPictureFrame(int i) const {
    SRect frame;
    pictures_.GetPictureFrame(i, frame);
    return frame;
}

}  // namespace weft
