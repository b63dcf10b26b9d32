/*
 * Produces page text from a note's body, its dates or its depth. Constructors parse the arguments
 * once, and the const ExportValue methods then resolve the designated note and build the output on
 * each call. MarkupText may shorten the body at an offset from FindFirstWordsOf, whose virtual
 * IsWordDelimiter lets a subclass count other units with the same scan. MarkupDate does the
 * formatting and number conversion for its subclasses, which supply just the time through GetTime.
 */
#include "export/MarkupText.h"

#include <cctype>
#include <cstdlib>
#include <random>
#include <vector>

#include "export/ExportTemplate.h"
#include "export/TemplateRandom.h"
#include "foundation/time/STime.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeActions.h"
#include "model/nodes/NodeText.h"

namespace weft {

namespace {

// Taking a plain char and comparing it directly keeps the bytes of multi-byte UTF-8 characters out
// of the test and makes the result independent of the locale.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A decimal integer at the start of the text; 0 when it begins with none.
long DecimalAtStart(std::string const& text) {
    return std::strtol(text.c_str(), nullptr, 10);
}

}  // namespace

MarkupText::MarkupText(std::string name, std::string arguments)
    : MarkupNodeRelative(std::move(name), std::move(arguments)) {
    ArgList const& args = GetArgs();
    // A designator that begins with a digit is taken as such only when a second argument follows;
    // alone, "25" means the first 25 words of "this".
    if (!Arguments().empty() && args.size() == 1 &&
        std::isdigit(static_cast<unsigned char>(Argument(0)[0]))) {
        // A lone number counts words of the note itself.
        designator_ = "this";
        count_ = static_cast<int>(DecimalAtStart(Argument(0)));
    } else if (!Arguments().empty()) {
        designator_ = Argument(0);
        // A second argument of "plain" holds no digits, so count_ becomes 0, which ExportValue
        // reads as no limit.
        if (args.size() >= 2) count_ = static_cast<int>(DecimalAtStart(Argument(1)));
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args.at(static_cast<long>(i)) == "plain") plain_ = true;
    }
}

// An empty designator means the note being exported, so the element works without arguments.
Node const* MarkupText::GetNode(Node const* note, ExportTemplate* exportTemplate, bool strict) const {
    if (note == nullptr || designator_.empty()) return note;
    return GetNodeNamed(note, designator_, exportTemplate, strict);
}

bool MarkupText::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    Node const* subject = GetNode(note, exportTemplate, false);
    return subject != nullptr && NodeText(subject).HasText();
}

std::string MarkupText::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    if (note == nullptr)
        return exportTemplate != nullptr ? exportTemplate->DoTextMarkup(nullptr, 0) : std::string();
    Node const* textNote = GetNode(note, exportTemplate, false);
    if (textNote == nullptr) return {};
    // Without this check a note whose text contains this element for itself would expand without
    // end; the message takes the place of the inner copy.
    if (exportTemplate != nullptr && exportTemplate->ExportingTextFrom(textNote)) {
        return "<^text(" + note->Name() + "," + exportTemplate->GetName() +
               "):: text tries to include itself >";
    }
    bool unmarked = !textNote->GetBoolean("HTMLMarkupText");
    bool templateNote = textNote->IsTemplate();
    std::string text = NodeText(textNote).GetText();
    // A count of 0 keeps the whole text, while a negative count makes the cut 0.
    std::size_t cut = count_ != 0 ? FindFirstWordsOf(text, count_) : text.size();
    // Text of templates, of notes without HTMLMarkupText and of plain requests skips DoTextMarkup
    // and only has its entities filtered.
    if (templateNote || unmarked || plain_) {
        text.resize(cut);
        return exportTemplate != nullptr ? exportTemplate->EntityFilter(text, templateNote || unmarked)
                                         : text;
    }
    if (exportTemplate == nullptr) return count_ != 0 ? text.substr(0, cut) : std::string();
    // A cut of nothing is no text, never the whole of it.
    if (count_ != 0 && cut == 0) return {};
    return exportTemplate->DoTextMarkup(textNote, count_ != 0 ? static_cast<int>(cut) : 0);
}

std::size_t MarkupText::FindFirstWordsOf(std::string const& text, int count) const {
    if (count < 1 || text.empty()) return 0;
    bool gap = IsWordDelimiter(text[0], true);
    std::size_t cut = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Passing the current state lets an override judge the same character differently inside a
        // gap and inside a unit.
        bool delimiter = IsWordDelimiter(text[i], gap);
        if (delimiter == gap) {
            cut = i;
            continue;
        }
        gap = delimiter;
        if (!delimiter && --count < 1) return cut + 1;
    }
    // The text ran out before the count did, so nothing is cut off.
    return text.size();
}

bool MarkupText::IsWordDelimiter(char c, bool) const {
    return IsSpace(c);
}

// Only a line break ends a paragraph, but once in a gap, spaces and tabs extend it. A blank line
// holding a few spaces therefore does not count as a paragraph, and neither does the indentation
// before one.
bool MarkupFirstParagraphs::IsWordDelimiter(char c, bool inGap) const {
    if (c == '\r' || c == '\n') return true;
    return inGap && IsSpace(c);
}

bool MarkupRandomLine::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    Node const* subject = GetNode(note, exportTemplate, false);
    return subject != nullptr && NodeText(subject).HasText();
}

std::string MarkupRandomLine::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    Node const* subject = GetNode(note, exportTemplate, false);
    if (subject == nullptr) return {};
    std::string text = NodeText(subject).GetText();
    // A separator at the very end adds no line, but empty lines between separators are kept: "a",
    // two returns, "b" and a return give "a", an empty line and "b".
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t found = text.find(separator_); found != std::string::npos;
         found = text.find(separator_, start)) {
        lines.push_back(text.substr(start, found - start));
        start = found + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    // Besides giving empty text for an empty note, this keeps lines.size() - 1 below from wrapping
    // round to a huge bound.
    if (lines.empty()) return {};
    std::uniform_int_distribution<std::size_t> choose(0, lines.size() - 1);
    return lines[choose(TemplateRandom::Engine())];
}

MarkupIndent::MarkupIndent(std::string name, std::string arguments)
    : MarkupExportElement(std::move(name), std::move(arguments)) {
    if (Arguments().empty()) return;
    indent_ = TrimQuotes(Argument(0));
    if (GetArgs().size() >= 2) depth_ = TrimQuotes(Argument(1));
}

std::string MarkupIndent::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    if (note == nullptr || exportTemplate == nullptr) return {};
    // The depth is an expression evaluated on the note, and only the integer at the start of its
    // result counts.
    long depth = DecimalAtStart(NodeActions(note).Evaluate(depth_, true));
    // Depths outside 0 to 100 become no indent at all instead of being clamped, so 100 repeats the
    // text 100 times and 101 gives an empty string.
    if (depth < 0 || depth > 100) depth = 0;
    std::string out;
    for (long i = 0; i < depth; ++i) out += indent_;
    return out;
}

MarkupDate::MarkupDate(std::string name, std::string arguments)
    : MarkupNodeRelative(std::move(name), std::move(arguments)) {
    if (GetArgs().size() >= 2) format_ = TrimQuotes(Argument(1));
}

std::string MarkupDate::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    Node const* subject = GetNode(note, exportTemplate, false);
    if (subject == nullptr) return {};
    return STime(GetTime(subject)).AsExportString(format_);
}

long long MarkupDate::AsNumber(Node const* note, ExportTemplate* exportTemplate) const {
    Node const* subject = GetNode(note, exportTemplate, false);
    // The fraction of a second is dropped, and a note that is not found gives 0.
    return subject != nullptr ? static_cast<long long>(GetTime(subject)) : 0;
}

MarkupToday::MarkupToday(std::string name, std::string arguments)
    : MarkupDate(std::move(name), std::move(arguments)) {
    // A lone argument is the format here, whereas the base constructor takes a format only from
    // the second argument.
    Format(!Arguments().empty() && GetArgs().size() == 1 ? TrimQuotes(Argument(0)) : "l");
}

// The note is ignored, yet the base ExportValue still gives empty text when no note is found.
double MarkupToday::GetTime(Node const*) const {
    return STime::Now().SecondsSince1970();
}

double MarkupCreated::GetTime(Node const* note) const {
    // An invalid note yields 0, which formats as the start of 1970.
    return NodeFacade(note).Valid() ? note->GetDate("Created").SecondsSince1970() : 0;
}

double MarkupModified::GetTime(Node const* note) const {
    NodeFacade facade(note);
    return facade.Valid() ? facade.Modified().SecondsSince1970() : 0;
}

}  // namespace weft
