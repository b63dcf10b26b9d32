#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"
#include "model/links/TextSpan.h"
#include "model/text/PicList.h"
#include "model/text/TStyle.h"

namespace weft {

using TextSpans = std::vector<TextSpan>;

// The text of one note as the model keeps it: plain text, the rich text as RTF or as RTFD
// (rich text with its attachments), legacy style runs and picture descriptors, the struck-
// through spans and the paragraph alignment.
class Content {
public:
    // Paragraph alignments.
    static constexpr int kLeft = 0;
    static constexpr int kCenter = 1;
    static constexpr int kRight = -1;

    Content() = default;
    // A copy keeps everything, struck-through spans included.
    Content(Content const& other);
    Content& operator=(Content const& other);
    virtual ~Content() = default;

    // Drops both rich forms, then stores the text.
    virtual void SetText(std::string const& text);
    // Stores the text and drops the style runs.
    virtual void DoSetText(std::string const& text);
    // The plain text; without one, the text of the RTF form, else of the RTFD form.
    virtual std::string GetText() const;
    virtual std::size_t TextSize() const { return GetText().size(); }
    // Runs of the plain text's bytes between word breaks.
    virtual int WordCount() const;
    // White space and ASCII punctuation other than the apostrophe break words.
    static bool IsWordBreak(unsigned char byte);

    // Each form is stored as given; empty bytes leave it unset.
    virtual void SetRTF(std::string const& bytes);
    virtual void SetRTFD(std::string const& bytes);
    // The RTFD converted to RTF when there is RTFD, else the RTF form.
    virtual std::string GetRTF() const;
    virtual std::string GetRTFD() const { return hasRTFD_ ? rtfd_ : std::string(); }
    virtual bool HasRTF() const { return hasRTF_; }
    virtual bool HasRTFD() const { return hasRTFD_; }

    virtual TextSpans GetStrike() const { return strike_; }
    virtual void SetStrike(TextSpans const& spans) { strike_ = spans; }

    // Replaces the style runs.
    virtual void SetStyle(std::vector<StyleElement> const& runs);
    // Loads runs from a native scrap or a list, shrinks them by the view's scale and turns
    // the document's text colour back into black.
    virtual void SetStyle(unsigned char* const* handle, double scale, PColor const& colour);
    virtual void SetStyle(std::vector<StyleElement> const& runs, double scale, PColor const& colour);
    virtual bool HasStyle() const { return style_->HasStyle(); }
    virtual int GetStyleCount() const { return style_->GetCount(); }
    virtual StyleElement GetStyleElement(int i) const { return style_->GetStyleElement(i); }
    virtual void SetStyleElement(int i, StyleElement const& run) { style_->SetStyleElement(i, run); }
    virtual int GetStyleFont(int i) const { return style_->GetStyleFont(i); }

    virtual int CountPictures() const { return pictures_.Count(); }
    virtual int CountPicturesBefore(int position) const { return pictures_.CountPicturesBefore(position); }
    virtual int GetPicturePosition(int i) const { return pictures_.GetPicturePosition(i); }
    virtual int IndexOfPictureAt(int position) const { return pictures_.IndexOfPictureAt(position); }
    virtual SRect GetPictureFrame(int i) const;
    virtual bool GetPictureFrame(int i, SRect& frame) const { return pictures_.GetPictureFrame(i, frame); }
    virtual bool SetPictureFrame(int i, SRect const& frame) { return pictures_.SetPictureFrame(i, frame); }
    virtual bool PictureIsCompressed(int i) const { return pictures_.IsCompressed(i); }
    // A movie's frame is placed off the top line.
    virtual bool IsMovie(int i) const { return GetPictureFrame(i).Top() != 0; }

    virtual int Justification() const { return justification_; }
    virtual void SetJustification(int justification) { justification_ = justification; }
    virtual std::string InitialFont() const { return "HelveticaNeue"; }

private:
    std::string text_;
    std::unique_ptr<TStyle> style_ = std::make_unique<TStyle>();
    PicList pictures_;
    int justification_ = kLeft;
    std::string rtf_;
    std::string rtfd_;
    bool hasRTF_ = false;
    bool hasRTFD_ = false;
    TextSpans strike_;
};

}  // namespace weft
