#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "foundation/richtext/AttributedString.h"
#include "model/nodes/NodeFacade.h"
#include "model/text/Content.h"

namespace weft {

// The facet of a note's text: its plain and rich forms, the counts taken from it, the
// attributed strings the views show, and the text attributes of the note.
class NodeText : public NodeFacade {
public:
    explicit NodeText(Node const* note) : NodeFacade(note) {}

    // The plain text, or the text of the rich form when there is no plain text.
    virtual std::string GetText() const;
    // The text of the rich form, else the plain text, for the word index.
    virtual std::string IndexText() const;
    // Nothing when the text is unchanged; otherwise marks the note modified, reports it and
    // indexes its words again.
    virtual void SetText(std::string const& text) const;
    // The same, keeping the rich forms.
    virtual void DoSetText(std::string const& text) const;
    // A hidden note shows no text; long rich text counts without reading it.
    virtual bool HasText() const;
    virtual std::size_t TextSize() const;
    virtual std::string GetRTFD() const;
    virtual bool HasRTFD() const;
    virtual void SetRTFD(std::string const& bytes) const;
    virtual void SetRTFD(platform::AttributedString const& text) const;
    // The plain text and its rich form in one store, so no reader sees one without the other.
    void SetTextAndRTFD(std::string const& text, std::string const& rtfd) const;
    virtual std::string GetRTF() const;
    virtual bool HasRTF() const;
    virtual void SetRTF(std::string const& bytes) const;
    // In UTF-16 units.
    virtual std::size_t UnicodeTextSize() const;
    virtual int WordCount() const;
    // The words of the note and its descendants; an alias counts none.
    virtual int RecursiveWordCount() const;
    virtual int ImageCount() const;
    virtual TextSpans GetStrike() const;
    virtual void SetStrike(TextSpans const& spans) const;
    virtual int PictureCount() const;
    // "center" 1, "right" -1, otherwise the text's own alignment.
    virtual int Justification() const;
    // The one font size used over a range of UTF-16 units: 0 for mixed sizes, -1 for an
    // empty range.
    virtual double ConstantFontSize(std::size_t location, std::size_t length) const;
    // The rich text, else the plain text, as an attributed string.
    virtual platform::AttributedString CreateAttributedString() const;
    // The same without right margins, for small previews.
    virtual platform::AttributedString CreateAttributedThumbnail() const;
    virtual std::string InitialTextFont() const;
    virtual double TextFontSize() const;
    virtual std::string TextFont() const;
    // Steps back one visit in the document's reading history: the note reached, or none when
    // the history holds fewer than two visits.
    virtual Node* GoBack() const;
    // Makes the note's text a copy of the other note's.
    virtual void CopyContentFrom(Node const* other) const;

    // The forms a document stores, taken together under one lock: the plain text, the rich
    // forms each note says it has (the RTF made from the RTFD where that is all there is), and
    // the struck spans.
    struct Stored {
        std::string text;
        std::string rtfd;
        std::string rtf;
        TextSpans strike;
    };
    virtual Stored GetStored() const;
    // Runs the reader on the note's text in place, under the note's lock, for a reader that
    // copies it out without a copy of its own; the reader takes no other lock.
    void ReadContent(std::function<void(Content const&)> const& reader) const;

private:
    // Runs the reader on the content under the note's lock; none answers as an empty content.
    template <typename T>
    T Read(std::function<T(Content const&)> const& reader) const;
    void Write(std::function<void(Content&)> const& writer) const;
    void Store(std::string const& text, bool keepRichText) const;
    platform::AttributedString Attributed(bool thumbnail) const;
};

}  // namespace weft
