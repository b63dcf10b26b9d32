/*
 * Reads and writes a note's text through two private helpers, Read and Write, which run a small
 * function on the original note's Content while its lock is held. SetText, DoSetText and
 * SetTextAndRTFD also mark the note modified, report the change and index the words once the lock
 * is released, while the setters for RTFD, RTF and struck spans only store. IndexText, ImageCount,
 * HasText and ConstantFontSize work on the attributed string from Attributed, which copies the
 * rich forms out under the lock and parses them after it.
 */
#include "model/nodes/NodeText.h"

#include <algorithm>

#include "foundation/richtext/Rtf.h"
#include "foundation/richtext/Rtfd.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeIndexing.h"
#include "model/reading/History.h"
#include "platform/Log.h"

namespace weft {

namespace {

// Rich text longer than this counts as text without being read.
constexpr std::size_t kSurelyText = 1000;
// Change bit of a note's text.
constexpr std::uint64_t kTextChanged = 0x4;

}  // namespace

// The reader must hand back a copy, since a reference into the Content would outlive the lock. An
// invalid note, or one without content, reads as one shared empty Content, so the getters need no
// null checks.
template <typename T>
T NodeText::Read(std::function<T(Content const&)> const& reader) const {
    static Content const kEmpty;
    if (Invalid()) return reader(kEmpty);
    // An alias's text is its original's, guarded by the original's lock.
    Node const* owner = GetNode()->GetOriginal();
    std::lock_guard guard(owner->Lock());
    Content const* content = owner->GetContent();
    return reader(content != nullptr ? *content : kEmpty);
}

void NodeText::Write(std::function<void(Content&)> const& writer) const {
    if (Invalid()) return;
    Node* owner = GetNode()->GetOriginal();
    std::lock_guard guard(owner->Lock());
    writer(*owner->GetContent());
}

std::string NodeText::GetText() const {
    return Read<std::string>([](Content const& content) { return content.GetText(); });
}

void NodeText::SetText(std::string const& text) const {
    Store(text, false);
}

void NodeText::DoSetText(std::string const& text) const {
    Store(text, true);
}

void NodeText::Store(std::string const& text, bool keepRichText) const {
    // GetText takes and releases the lock itself before Write takes it again. Equal text returns
    // here whichever flag was passed, so SetText with the same text leaves the rich forms alone.
    if (Invalid() || text == GetText()) return;
    GetOriginal()->HasBeenModified();
    Write([&](Content& content) {
        if (keepRichText)
            content.DoSetText(text);
        else
            content.SetText(text);
    });
    // Write has let go of the lock by now, and the new text is in place for the indexing that
    // follows.
    Changed(kTextChanged);
    NodeIndexing(GetNode()).Index();
}

std::string NodeText::IndexText() const {
    return CreateAttributedString().Text();
}

bool NodeText::HasText() const {
    if (Invalid() || IsHidden()) return false;
    // Short rich text may be nothing but markup, so it is parsed before it counts. Without plain
    // text, 1001 bytes of RTF answer true at once, while 1000 bytes still go through
    // CreateAttributedString.
    bool const surely = Read<bool>([](Content const& content) {
        return content.TextSize() != 0 || content.GetRTF().size() > kSurelyText ||
               content.GetRTFD().size() > kSurelyText;
    });
    return surely || !CreateAttributedString().Empty();
}

NodeText::Stored NodeText::GetStored() const {
    return Read<Stored>([](Content const& content) {
        return Stored{content.GetText(), content.HasRTFD() ? content.GetRTFD() : std::string(),
                      content.HasRTF() ? content.GetRTF() : std::string(), content.GetStrike()};
    });
}

void NodeText::ReadContent(std::function<void(Content const&)> const& reader) const {
    Read<bool>([&reader](Content const& content) {
        reader(content);
        return true;
    });
}

std::size_t NodeText::TextSize() const {
    return Read<std::size_t>([](Content const& content) { return content.TextSize(); });
}

std::string NodeText::GetRTFD() const {
    return Read<std::string>([](Content const& content) { return content.GetRTFD(); });
}

bool NodeText::HasRTFD() const {
    return Read<bool>([](Content const& content) { return content.HasRTFD(); });
}

void NodeText::SetRTFD(std::string const& bytes) const {
    Write([&](Content& content) { content.SetRTFD(bytes); });
}

void NodeText::SetRTFD(platform::AttributedString const& text) const {
    SetRTFD(platform::WriteRtfd(text));
}

void NodeText::SetTextAndRTFD(std::string const& text, std::string const& rtfd) const {
    // With the plain text unchanged only the RTFD is stored, without the modified mark, change
    // report or indexing.
    if (Invalid() || text == GetText()) return SetRTFD(rtfd);
    GetOriginal()->HasBeenModified();
    Write([&](Content& content) {
        // SetText drops the rich forms, which DoSetText would keep, so the RTFD has to go in after
        // it.
        content.SetText(text);
        content.SetRTFD(rtfd);
    });
    Changed(kTextChanged);
    NodeIndexing(GetNode()).Index();
}

std::string NodeText::GetRTF() const {
    return Read<std::string>([](Content const& content) { return content.GetRTF(); });
}

bool NodeText::HasRTF() const {
    return Read<bool>([](Content const& content) { return content.HasRTF(); });
}

void NodeText::SetRTF(std::string const& bytes) const {
    Write([&](Content& content) { content.SetRTF(bytes); });
}

std::size_t NodeText::UnicodeTextSize() const {
    // A character beyond U+FFFF takes two units, so "a" followed by one such character gives 3.
    return platform::AttributedString(GetText()).Utf16Length();
}

int NodeText::WordCount() const {
    return Read<int>([](Content const& content) { return content.WordCount(); });
}

int NodeText::RecursiveWordCount() const {
    // The original's words are counted where the original stands; counting them here too would
    // double them. The alias's children are not visited either.
    if (IsAlias()) return 0;
    int words = WordCount();
    ApplyToChildren([&words](Node* child) { words += NodeText(child).RecursiveWordCount(); });
    return words;
}

int NodeText::ImageCount() const {
    return static_cast<int>(CreateAttributedString().ImageCount());
}

TextSpans NodeText::GetStrike() const {
    return Read<TextSpans>([](Content const& content) { return content.GetStrike(); });
}

void NodeText::SetStrike(TextSpans const& spans) const {
    Write([&](Content& content) { content.SetStrike(spans); });
}

int NodeText::PictureCount() const {
    return Read<int>([](Content const& content) { return content.CountPictures(); });
}

int NodeText::Justification() const {
    // The attribute overrules the text. Any value but these two, "left" included, falls through to
    // the alignment held in the Content.
    std::string const align = GetString("TextAlign");
    if (align == "center") return Content::kCenter;
    if (align == "right") return Content::kRight;
    return Read<int>([](Content const& content) { return content.Justification(); });
}

double NodeText::ConstantFontSize(std::size_t location, std::size_t length) const {
    platform::AttributedString const text = CreateAttributedString();
    std::size_t const units = text.Utf16Length();
    if (location > units) return 0;
    // Runs are measured in bytes, so the range is converted first, its end clamped to the text. In
    // ten ASCII characters with 0 to 4 at size 12 and 4 to 10 at size 14, location 4 and length 3
    // skip the first run and give 14; location 2 and length 5 touch both and give 0.
    std::size_t const first = text.ByteOffsetOfUtf16(location);
    std::size_t const last = text.ByteOffsetOfUtf16(std::min(units, location + length));
    // -1 means that no run has overlapped yet, and it is what remains when the location is the
    // very end of the text.
    double size = -1;
    for (auto const& run : text.Runs()) {
        if (run.start + run.length <= first || run.start >= last) continue;
        if (size == -1)
            size = run.attributes.fontSize;
        else if (run.attributes.fontSize != size)
            size = 0;
    }
    return size;
}

platform::AttributedString NodeText::CreateAttributedString() const {
    return Attributed(false);
}

platform::AttributedString NodeText::CreateAttributedThumbnail() const {
    return Attributed(true);
}

platform::AttributedString NodeText::Attributed(bool thumbnail) const {
    struct Rich {
        std::string rtfd;
        std::string rtf;
    };
    Rich const rich = Read<Rich>([](Content const& content) {
        return Rich{content.GetRTFD(), content.HasRTF() ? content.GetRTF() : std::string()};
    });
    std::optional<platform::AttributedString> text;
    if (!rich.rtfd.empty()) text = platform::ReadRtfd(rich.rtfd);
    // RTF is tried when there is no RTFD or it could not be read. The warning comes only if the
    // RTF was there and failed as well.
    if (!text && !rich.rtf.empty()) {
        text = platform::ReadRtf(rich.rtf);
        if (!text) platform::Log(platform::LogLevel::Warning, "Unable to read RTF or RTFD for " + Name());
    }
    // Plain text is the last resort and returns before the tail indent is touched, so a thumbnail
    // of it equals the full string.
    if (!text) return platform::AttributedString(GetText());
    if (thumbnail) text->SetTailIndent(0);
    return *text;
}

std::string NodeText::InitialTextFont() const {
    return Read<std::string>([](Content const& content) { return content.InitialFont(); });
}

double NodeText::TextFontSize() const {
    return Valid() ? GetDouble("TextFontSize") : 12;
}

std::string NodeText::TextFont() const {
    return GetString("TextFont");
}

// The other note's text is copied under its lock and stored under this one's, so the two
// locks are never held together.
void NodeText::CopyContentFrom(Node const* other) const {
    if (other == nullptr || Invalid()) return;
    Content const copy = NodeText(other).Read<Content>([](Content const& content) { return content; });
    // The whole Content is replaced, so the rich forms and struck spans come over along with the
    // plain text.
    Write([&](Content& content) { content = copy; });
    Changed(kTextChanged);
}

Node* NodeText::GoBack() const {
    Hypertext* const document = GetHypertext();
    std::shared_ptr<History> const history = document != nullptr ? document->GetHistory() : nullptr;
    Node* note = nullptr;
    // Pop's result decides, not the pointer: when it fails, null is returned whatever it left in
    // note.
    if (!history || !history->Pop(note)) return nullptr;
    return note;
}

}  // namespace weft
