#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/graphics/PColor.h"

namespace weft::platform {

enum class TextAlignment { Natural, Left, Center, Right, Justified };

// Paragraph settings; every run of one paragraph carries the same ones. Distances in points.
struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::Natural;
    double spaceBefore = 0;
    double spaceAfter = 0;
    double lineSpacing = 0;  // extra space between lines
    double firstLineIndent = 0;
    double headIndent = 0;
    double tailIndent = 0;
    // Left-aligned tab stops, in points from the leading edge, in increasing order.
    std::vector<double> tabStops;

    bool operator==(const ParagraphStyle&) const = default;
};

// A file carried inside rich text (an image, mostly): its name in the RTFD and its bytes.
struct Attachment {
    std::string fileName;
    std::string contents;
    double width = 0;  // points; 0 when unknown
    double height = 0;

    bool operator==(const Attachment&) const = default;
};

// A live object a link run stands for (a link of the document), carried by the text while it
// is edited. The rich-text forms do not store it: its owner marks the text again on reading.
class LinkToken {
public:
    virtual ~LinkToken() = default;
};

// The look of a stretch of text.
struct TextAttributes {
    std::string fontFamily = "Helvetica";  // as the text names it; see RichTextFonts.h
    double fontSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    std::optional<PColor> colour;     // none: the reader's text colour
    std::optional<PColor> highlight;  // the colour behind the text; none: no highlight
    std::string link;                 // URL; empty when the text links nowhere
    // The link the run stands for; compared by identity.
    std::shared_ptr<const LinkToken> linkToken;
    ParagraphStyle paragraph;
    // Set only on the single placeholder character (U+FFFC) that stands for the attachment.
    std::shared_ptr<const Attachment> attachment;

    // Attachments compare by their name and contents.
    bool operator==(const TextAttributes& other) const;
};

// UTF-8 text with runs of attributes; offsets and lengths are in bytes of the UTF-8 text.
// Runs cover the text without gaps, and neighbouring runs always differ.
class AttributedString {
public:
    struct Run {
        std::size_t start = 0;
        std::size_t length = 0;
        TextAttributes attributes;

        bool operator==(const Run&) const = default;
    };

    // The character standing for an attachment in the text.
    static constexpr std::string_view kAttachmentCharacter = "\xEF\xBF\xBC";

    AttributedString() = default;
    AttributedString(const AttributedString&) = default;
    AttributedString& operator=(const AttributedString&) = default;
    // A text moved from is left empty.
    AttributedString(AttributedString&& other) noexcept;
    AttributedString& operator=(AttributedString&& other) noexcept;
    explicit AttributedString(std::string text, const TextAttributes& attributes = {});

    const std::string& Text() const { return text_; }
    std::size_t Length() const { return text_.size(); }
    bool Empty() const { return text_.empty(); }
    const std::vector<Run>& Runs() const { return *runs_; }

    // The attributes of the run holding the byte; the last run's for the end; defaults when empty.
    TextAttributes AttributesAt(std::size_t offset) const;

    void Append(std::string_view text, const TextAttributes& attributes);
    // Appends the placeholder character carrying the attachment.
    void AppendAttachment(std::shared_ptr<const Attachment> attachment, TextAttributes attributes);

    // The runs that carry an attachment, in order.
    std::size_t ImageCount() const;
    std::vector<std::shared_ptr<const Attachment>> Attachments() const;

    // The piece from start for length bytes (cut to the text), with its runs.
    AttributedString Slice(std::size_t start, std::size_t length) const;
    // Appends the other's text and runs.
    void Append(const AttributedString& other);
    // Replaces the bytes from start for length (cut to the text) by the text in the attributes.
    void Replace(std::size_t start, std::size_t length, std::string_view text,
                 const TextAttributes& attributes);
    // The same with text that brings its own runs.
    void Replace(std::size_t start, std::size_t length, const AttributedString& with);
    // Changes the attributes of every run over the bytes from start for length.
    void ChangeAttributes(std::size_t start, std::size_t length,
                          const std::function<void(TextAttributes&)>& change);

    // Sets every paragraph's tail indent.
    void SetTailIndent(double indent);

    // The same text without attachments (their placeholders removed) and without their runs.
    AttributedString WithoutAttachments() const;

    // Converts between UTF-16 positions (as an NSRange counts) and byte offsets of the text;
    // positions beyond the end give the end.
    std::size_t ByteOffsetOfUtf16(std::size_t position) const;
    std::size_t Utf16OffsetOfByte(std::size_t offset) const;
    std::size_t Utf16Length() const;

    bool operator==(const AttributedString& other) const {
        return text_ == other.text_ && *runs_ == *other.runs_;
    }

private:
    // Copies share their runs until one of them changes: a copy of a long text is cheap.
    std::vector<Run>& MutableRuns();
    // The runs of every empty text, never changed in place.
    static std::shared_ptr<std::vector<Run>> NoRuns();

    std::string text_;
    std::shared_ptr<std::vector<Run>> runs_ = NoRuns();
};

}  // namespace weft::platform
