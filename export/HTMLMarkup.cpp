/*
 * Turns a note's rich text into an HTML fragment, with all the placing of tags done from the
 * constructor. ReadText splits the text into plain UTF-16 units, style runs and picture positions;
 * code_ is built on the plain text, and Init places tags for pictures, styles, links and finally
 * paragraphs. Paragraph work goes out to HTMLMarkupParagraphList and comes back through
 * AddParagraphMarkup, AddListItem and AddList. The order of steps matters, because a later Enclose
 * goes around what earlier ones placed. ToString asks code_ for the result.
 */
#include "export/HTMLMarkup.h"

#include <algorithm>
#include <sstream>

#include "export/ExportTemplate.h"
#include "export/LinkClusters.h"
#include "export/NodeExport.h"
#include "formats/settings/NodeSettings.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"

namespace weft {

namespace {

bool IsWhite(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// Frames in the default form of a text stream: 120.0 is "120".
std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

bool IsMovie(std::string const& fileName) {
    std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = fileName.substr(dot + 1);
    // The cast matters: std::tolower is undefined for the negative values a plain char can hold.
    // "clip.MOV" yields "mov" and counts as a movie.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "mov" || extension == "mp4" || extension == "m4v";
}

}  // namespace

HTMLMarkup::HTMLMarkup(Node const* note, Node const* exported, ExportTemplate* exportTemplate, int32_t limit)
    : note_(note), exported_(exported), template_(exportTemplate) {
    // The text must be read before code_ is built on it, and the limit set before Init, whose
    // steps ask LimitedEnd. A limit at or past the end of the text changes nothing.
    ReadText();
    code_ = std::make_unique<HTMLCode>(text_);
    if (limit > 0 && limit < text_.length()) code_->SetLast(limit);
    Init();
}

HTMLMarkup::~HTMLMarkup() = default;

// The plain text is the rich text without the characters standing for pictures; the pictures
// keep where they stand in it.
void HTMLMarkup::ReadText() {
    if (note_ == nullptr) return;
    NodeText text(note_);
    rich_ = text.CreateAttributedString();
    hasFonts_ = text.HasRTF() || text.HasRTFD();
    // Without runs the text is taken as it stands and runs_ stays empty, so no style markup
    // follows.
    if (rich_.Runs().empty()) {
        text_ = icu::UnicodeString::fromUTF8(rich_.Text());
        return;
    }
    for (auto const& run : rich_.Runs()) {
        int32_t position = text_.length();
        if (run.attributes.attachment) {
            // A picture adds no units: "ab", a picture and "cd" give the text "abcd" with the
            // picture at 2.
            pictures_.push_back({position, run.attributes.attachment});
            continue;
        }
        text_.append(
            icu::UnicodeString::fromUTF8(std::string_view(rich_.Text()).substr(run.start, run.length)));
        // The pointer leads into rich_, which must stay unchanged as long as runs_ is used. A
        // run's own start and length count UTF-8 bytes, while positions here count units: "é" is
        // two bytes but one unit.
        runs_.push_back({position, text_.length(), &run.attributes});
    }
}

int32_t HTMLMarkup::UnitsOf(std::string const& text, std::size_t bytes) {
    std::string prefix = NodeExport::CutUTF8(text, bytes);
    icu::UnicodeString units = icu::UnicodeString::fromUTF8(prefix);
    // Taking out the picture characters brings the count in line with positions in text_: "a", a
    // picture and "b" are 3 units and count as 2.
    int32_t pictures = 0;
    for (int32_t i = 0; i < units.length(); ++i) {
        if (units.charAt(i) == u'\uFFFC') ++pictures;
    }
    return units.length() - pictures;
}

std::string HTMLMarkup::ToString() {
    return code_->ToString(note_);
}

void HTMLMarkup::Add(HTMLMarkupTag const& tag) {
    code_->Add(tag);
}

void HTMLMarkup::Enclose(HTMLMarkupTag const& open, HTMLMarkupTag const& close) {
    code_->Enclose(open, close);
}

void HTMLMarkup::Insert(HTMLMarkupTag const& open, HTMLMarkupTag const& close) {
    code_->Insert(open, close);
}

bool HTMLMarkup::ListsAreEnabled() const {
    return !note_->GetString("HTMLListItemStart").empty() || !note_->GetString("HTMLListItemEnd").empty();
}

bool HTMLMarkup::IsProse() const {
    return NodeSettings(note_).IsProse();
}

void HTMLMarkup::Init() {
    if (note_ == nullptr || !NodeText(note_).HasText()) return;
    AddImages();
    AddStyleMarkup(note_->GetString("HTMLBoldStart"), note_->GetString("HTMLBoldEnd"), 1);
    AddStyleMarkup(note_->GetString("HTMLItalicStart"), note_->GetString("HTMLItalicEnd"), 2);
    AddUnderlineMarkup(note_->GetString("HTMLUnderlineStart"), note_->GetString("HTMLUnderlineEnd"), 4);
    AddStrikeMarkup(note_->GetString("HTMLStrikeStart"), note_->GetString("HTMLStrikeEnd"));
    AddTextLinks();
    // Placed before the paragraphs, so that the markup closing the paragraph cut short comes after
    // the dots.
    if (LimitedEnd() < text_.length()) Add(HTMLMarkupTag("...", LimitedEnd(), false));
    AddParagraphs();
}

void HTMLMarkup::AddImages() {
    if (template_ == nullptr) return;
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        Picture const& picture = pictures_[i];
        // The index counts movies too, so it is the picture's place among all the pictures of the
        // note.
        int index = static_cast<int>(i);
        std::string name = template_->ImageFileName(note_, index);
        std::string size = " width=\"" + Number(picture.attachment->width) + "\" height=\"" +
                           Number(picture.attachment->height) + "\"";
        std::string tag;
        bool movie = IsMovie(picture.attachment->fileName);
        if (movie) {
            std::size_t dot = name.rfind('.');
            if (dot != std::string::npos) name.erase(dot);
            name += ".mov";
            tag = "\r<embed src=\"" + name + "\"" + size + " >\r";
        } else {
            // HTMLImageStart has to leave its tag open, since the attributes are appended to it
            // and HTMLImageEnd follows them.
            tag = "\r" + note_->GetString("HTMLImageStart") + " src=\"" + name + "\"" + size + " alt=\"\" " +
                  note_->GetString("HTMLImageEnd") + "\r";
        }
        Add(HTMLMarkupTag(tag, picture.position, true));
        if (!movie) ExportImageFile(name, note_, index);
    }
}

// Neighbouring runs that agree on what is enumerated count as one, as a run of one font does.
template <typename Same, typename Marked>
void HTMLMarkup::InsertRuns(std::string const& open, std::string const& close, Same same, Marked marked) {
    // Only the first run of a group is tested with marked, so same must compare everything that
    // marked reads. A bold run of 12 points beside a bold one of 18 differs in size and gets its
    // own pair of tags.
    for (std::size_t i = 0; i < runs_.size();) {
        std::size_t j = i + 1;
        while (j < runs_.size() && same(*runs_[i].attributes, *runs_[j].attributes)) ++j;
        if (marked(*runs_[i].attributes))
            Insert(HTMLMarkupTag(open, runs_[i].start, true), HTMLMarkupTag(close, runs_[j - 1].end, false));
        i = j;
    }
}

void HTMLMarkup::AddStyleMarkup(std::string const& open, std::string const& close, int mask) {
    InsertRuns(
        open, close,
        [](platform::TextAttributes const& a, platform::TextAttributes const& b) {
            return a.fontFamily == b.fontFamily && a.fontSize == b.fontSize && a.bold == b.bold &&
                   a.italic == b.italic;
        },
        [mask](platform::TextAttributes const& a) {
            // Bold is 1 and italic 2, so a run that is both has 3 and answers to either mask.
            int traits = (a.bold ? 1 : 0) | (a.italic ? 2 : 0);
            return (traits & mask) != 0;
        });
}

void HTMLMarkup::AddUnderlineMarkup(std::string const& open, std::string const& close, int) {
    InsertRuns(
        open, close,
        [](platform::TextAttributes const& a, platform::TextAttributes const& b) {
            return a.underline == b.underline;
        },
        [](platform::TextAttributes const& a) { return a.underline; });
}

void HTMLMarkup::AddStrikeMarkup(std::string const& open, std::string const& close) {
    InsertRuns(
        open, close,
        [](platform::TextAttributes const& a, platform::TextAttributes const& b) {
            return a.strikethrough == b.strikethrough;
        },
        [](platform::TextAttributes const& a) { return a.strikethrough; });
}

void HTMLMarkup::MarkupLinks(bool textLinks) {
    NodeLinks links(note_->GetOriginal());
    LinkClusters clusters;
    clusters.FormFrom(textLinks ? links.OutboundTextLinks() : links.WebLinks(), note_, this);
    clusters.DoMarkup(exported_, template_);
}

void HTMLMarkup::AddTextLinks() {
    // Without a template only web links are marked; with one, either its text links or none at
    // all.
    if (template_ == nullptr) {
        AddWebLinks();
    } else if (template_->HasTextLinks()) {
        MarkupLinks(true);
    }
}

void HTMLMarkup::AddWebLinks() {
    MarkupLinks(false);
}

HTMLMarkupParagraphList HTMLMarkup::FindParagraphs() const {
    return HTMLMarkupParagraphList::FromText(text_);
}

HTMLMarkupParagraphList HTMLMarkup::AssembleParagraphs(HTMLMarkupParagraphList const& paragraphs) const {
    return paragraphs.Assemble(*this);
}

void HTMLMarkup::AddParagraphs() {
    HTMLMarkupParagraphList paragraphs = AssembleParagraphs(FindParagraphs());
    paragraphs.AddTo(*this);
    std::string before = note_->GetString("HTMLExportBefore");
    std::string after = note_->GetString("HTMLExportAfter");
    // One of the two being set is enough to place both. Coming last, they go around the
    // paragraphs' markup as well.
    if (!before.empty() || !after.empty())
        Enclose(HTMLMarkupTag(before, 0, true), HTMLMarkupTag(after, LimitedEnd(), false));
}

void HTMLMarkup::AddParagraphMarkup(HTMLMarkupParagraph const& paragraph, int k) {
    int32_t start = paragraph.Start();
    if (start >= LimitedEnd()) return;
    // The paragraph markup depends on the white space before the paragraph. In "One\n\tTwo" the
    // second paragraph starts at 5, so the character at 4, the tab, is passed on. At position 0
    // there is nothing before it and the first character itself is used.
    char16_t leading = text_.charAt(start);
    if (start > 0 && !IsWhite(leading)) leading = text_.charAt(start - 1);
    NodeExport exported(note_);
    Enclose(HTMLMarkupTag(exported.OpenParagraphMarkup(k, leading), start, true),
            HTMLMarkupTag(exported.CloseParagraphMarkup(k, leading), std::min(paragraph.End(), LimitedEnd()),
                          false));
}

void HTMLMarkup::AddListItem(int32_t start, int32_t end, int level) {
    if (start >= LimitedEnd()) return;
    HTMLMarkupTag open(note_->GetString("HTMLListItemStart"), start, true);
    // Drops the list characters behind the tag: "**Two" at level 2 shows as "Two".
    open.Skip(level);
    Enclose(open, HTMLMarkupTag(note_->GetString("HTMLListItemEnd"), std::min(end, LimitedEnd()), false));
}

void HTMLMarkup::AddList(int32_t start, int32_t end, char16_t character) {
    // A list that starts past the limit gets no tags; one that the limit cuts is closed at the
    // limit, so its tags stay paired.
    if (start >= LimitedEnd()) return;
    bool ordered = character == u'#';
    Enclose(HTMLMarkupTag(note_->GetString(ordered ? "HTMLOrderedListStart" : "HTMLListStart"), start, true),
            HTMLMarkupTag(note_->GetString(ordered ? "HTMLOrderedListEnd" : "HTMLListEnd"),
                          std::min(end, LimitedEnd()), false));
}

double HTMLMarkup::ConstantFontSize(int32_t start, int32_t end) const {
    if (!hasFonts_) return -1;
    // -1 means no run seen yet, and is also the answer for a range that no run touches. With runs
    // [0, 5) at 12 and [5, 9) at 18, the range [5, 9) begins at the second run and gives 18, while
    // [0, 9) meets both sizes and gives 0.
    double size = -1;
    // Runs lie in text order: start at the first that reaches past the start.
    auto first = std::upper_bound(runs_.begin(), runs_.end(), start,
                                  [](int32_t position, Run const& run) { return position < run.end; });
    for (auto run = first; run != runs_.end() && run->start < end; ++run) {
        if (size == -1)
            size = run->attributes->fontSize;
        else if (run->attributes->fontSize != size)
            size = 0;
    }
    return size;
}

}  // namespace weft
