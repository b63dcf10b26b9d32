#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"
#include "model/links/TextSpan.h"
#include "model/text/PicList.h"
#include "model/text/TStyle.h"
#include "model/values/SmallBlocks.h"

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
    // Kept in the model's small blocks; the virtual destructor passes the real size back.
    static void* operator new(std::size_t bytes) { return SmallBlocks::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { SmallBlocks::Free(block, bytes); }

    // Drops both rich forms, then stores the text.
    virtual void SetText(std::string text);
    // Stores the text and drops the style runs.
    virtual void DoSetText(std::string_view text);
    // The plain text; without one, the text of the RTF form, else of the RTFD form.
    virtual std::string GetText() const;
    virtual std::size_t TextSize() const {
        return text_.view().empty() ? GetText().size() : text_.view().size();
    }
    // The plain text as stored, without making it from a rich form: empty when only they hold it.
    std::string_view StoredText() const { return text_.view(); }
    // Runs of the plain text's bytes between word breaks.
    virtual int WordCount() const;
    // White space and ASCII punctuation other than the apostrophe break words.
    static bool IsWordBreak(unsigned char byte);

    // Each form is stored as given; empty bytes leave it unset.
    virtual void SetRTF(std::string const& bytes);
    virtual void SetRTFD(std::string const& bytes);
    // The RTFD converted to RTF when there is RTFD, else the RTF form.
    virtual std::string GetRTF() const;
    virtual std::string GetRTFD() const { return hasRTFD_ ? rich_->rtfd : std::string(); }
    virtual bool HasRTF() const { return hasRTF_; }
    virtual bool HasRTFD() const { return hasRTFD_; }

    virtual TextSpans GetStrike() const { return rich_ ? rich_->strike : TextSpans(); }
    virtual void SetStrike(TextSpans const& spans);

    // Replaces the style runs.
    virtual void SetStyle(std::vector<StyleElement> const& runs);
    // Loads runs from a native scrap or a list, shrinks them by the view's scale and turns
    // the document's text colour back into black.
    virtual void SetStyle(unsigned char* const* handle, double scale, PColor const& colour);
    virtual void SetStyle(std::vector<StyleElement> const& runs, double scale, PColor const& colour);
    virtual bool HasStyle() const { return Style().HasStyle(); }
    virtual int GetStyleCount() const { return Style().GetCount(); }
    virtual StyleElement GetStyleElement(int i) const { return Style().GetStyleElement(i); }
    virtual void SetStyleElement(int i, StyleElement const& run) { MakeRich().style.SetStyleElement(i, run); }
    virtual int GetStyleFont(int i) const { return Style().GetStyleFont(i); }

    virtual int CountPictures() const { return Pictures().Count(); }
    virtual int CountPicturesBefore(int position) const { return Pictures().CountPicturesBefore(position); }
    virtual int GetPicturePosition(int i) const { return Pictures().GetPicturePosition(i); }
    virtual int IndexOfPictureAt(int position) const { return Pictures().IndexOfPictureAt(position); }
    virtual SRect GetPictureFrame(int i) const;
    virtual bool GetPictureFrame(int i, SRect& frame) const { return Pictures().GetPictureFrame(i, frame); }
    virtual bool SetPictureFrame(int i, SRect const& frame) {
        return MakeRich().pictures.SetPictureFrame(i, frame);
    }
    virtual bool PictureIsCompressed(int i) const { return Pictures().IsCompressed(i); }
    // A movie's frame is placed off the top line.
    virtual bool IsMovie(int i) const { return GetPictureFrame(i).Top() != 0; }

    virtual int Justification() const { return justification_; }
    virtual void SetJustification(int justification) { justification_ = justification; }
    virtual std::string InitialFont() const { return "HelveticaNeue"; }

private:
    // What only rich, legacy or struck-through text needs, made on first use, so that a plain
    // note's text costs little more than its characters.
    struct Rich {
        std::string rtf;
        std::string rtfd;
        TStyle style;
        PicList pictures;
        TextSpans strike;
    };
    Rich& MakeRich();
    TStyle const& Style() const;
    PicList const& Pictures() const;

    // The plain text's bytes after their count, in one block with the note in the model's small
    // blocks: a document's notes are read on a thread whose heap would otherwise grow a page at a
    // time for their texts, and a note's text costs its characters and a word beside them.
    class Chars {
    public:
        Chars() = default;
        Chars(Chars const& other) { assign(other.view()); }
        Chars& operator=(Chars const& other);
        ~Chars() { Free(block_); }

        std::string_view view() const;
        void assign(std::string_view text);

    private:
        static void Free(char* block) noexcept;

        char* block_ = nullptr;
    };

    Chars text_;
    std::unique_ptr<Rich> rich_;
    int justification_ = kLeft;
    bool hasRTF_ = false;
    bool hasRTFD_ = false;
};

}  // namespace weft
