/*
 * Cuts a note's text into paragraphs and decides what markup each gets. FromText makes the flat
 * list, Assemble nests list items under the first item of their list, and AddTo walks the result,
 * calling back into HTMLMarkup to place the tags. A list is held by its first item: laterItems_
 * has the items that follow at its level, and children_ has the first item of an inner list, which
 * holds its own list the same way.
 */
#include "export/HTMLMarkupParagraph.h"

#include "export/HTMLMarkup.h"
#include "export/NodeExport.h"
#include "model/nodes/NodeText.h"

namespace weft {

namespace {

bool IsWhite(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool EndsWith(icu::UnicodeString const& text, char16_t const* ending) {
    return text.endsWith(icu::UnicodeString(ending));
}

}  // namespace

// Keeps its own copy of the slice. Indexes into text_ start at 0, while start_ and end_ stay
// positions in the whole text.
HTMLMarkupParagraph::HTMLMarkupParagraph(icu::UnicodeString const& text, int32_t start, int32_t end)
    : start_(start), end_(end), text_(text, start, end - start) {}

bool HTMLMarkupParagraph::IsListCharacter(char16_t character) const {
    return character == GetListCharacter() || character == GetOrderedListCharacter() ||
           character == u'\u2022';
}

bool HTMLMarkupParagraph::HasText() const {
    for (int32_t i = 0; i < text_.length(); ++i) {
        char16_t c = text_.charAt(i);
        if (c == 0) return false;
        if (!IsWhite(c)) return true;
    }
    return false;
}

bool HTMLMarkupParagraph::IsHTMLMarkup() const {
    int32_t first = 0;
    int32_t last = text_.length() - 1;
    while (first <= last && IsBlank(text_.charAt(first))) ++first;
    while (last >= first && IsBlank(text_.charAt(last))) --last;
    // Only the two ends are looked at, so "<b>Hi</b> and <i>you</i>" counts as a line of HTML and
    // gets no paragraph tags.
    return first <= last && text_.charAt(first) == u'<' && text_.charAt(last) == u'>';
}

bool HTMLMarkupParagraph::IsMacro() const {
    return text_.length() >= 4 && text_.startsWith(icu::UnicodeString(u"^do")) &&
           (EndsWith(text_, u")") || EndsWith(text_, u")^"));
}

bool HTMLMarkupParagraph::IsMarkup() const {
    if (text_.length() < 4 || text_.charAt(0) != u'^') return false;
    char16_t second = text_.charAt(1);
    bool letter = (second >= u'a' && second <= u'z') || (second >= u'A' && second <= u'Z');
    return letter && EndsWith(text_, u"^");
}

int HTMLMarkupParagraph::ListLevel(HTMLMarkup const& markup) {
    if (!markup.ListsAreEnabled()) return 0;
    int level = 0;
    while (level < text_.length() && IsListCharacter(text_.charAt(level))) ++level;
    // Remembered here for ListMarkup, so this must run on a list's first item before its list is
    // placed. "*#x" has level 2 and the character "*".
    if (level > 0) listCharacter_ = text_.charAt(0);
    return level;
}

int32_t HTMLMarkupParagraph::EndOfList() const {
    HTMLMarkupParagraph const* item = this;
    for (;;) {
        // Later items come first because they stand after the inner list of this item in the text.
        if (!item->laterItems_.empty())
            item = &item->laterItems_.back();
        else if (!item->children_.empty())
            item = &item->children_.front();
        else
            return item->end_;
    }
}

// Walks down along the end of the list until the level fits. Take "*a", "**b", "**c", "*d": b is
// deeper than a and becomes its child; c goes past a to b and joins b's later items; d is no
// deeper than a and joins a's. A following "**e" would go to d, the last later item, and become
// its child.
void HTMLMarkupParagraph::AddList(HTMLMarkupParagraph const& paragraph, HTMLMarkup const& markup) {
    HTMLMarkupParagraph added = paragraph;
    int level = added.ListLevel(markup);
    HTMLMarkupParagraph* item = this;
    for (;;) {
        if (level <= item->ListLevel(markup)) {
            item->laterItems_.push_back(std::move(added));
            return;
        }
        if (!item->laterItems_.empty()) {
            item = &item->laterItems_.back();
        } else if (item->children_.empty()) {
            item->children_.push_back(std::move(added));
            return;
        } else {
            item = &item->children_.front();
        }
    }
}

bool HTMLMarkupParagraph::Add(HTMLMarkup& markup, int k) {
    // These paragraphs stay as written. They return false, so they don't advance the paragraph
    // count k.
    if (!HasText() || IsPreformatted() || IsHTMLMarkup() || IsMacro() || IsMarkup()) return false;
    if (ListLevel(markup) == 0) return ParagraphMarkup(markup, k);
    ListMarkup(markup);
    return false;
}

int HTMLMarkupParagraph::ConstantFontSize(HTMLMarkup const& markup, int32_t start, int32_t end) const {
    return static_cast<int>(markup.ConstantFontSize(start, end));
}

bool HTMLMarkupParagraph::ParagraphMarkup(HTMLMarkup& markup, int k) {
    Node const* note = markup.GetNode();
    int base = static_cast<int>(NodeText(note).TextFontSize());
    NodeExport exported(note);
    bool plain =
        exported.OpenParagraphMarkup(k, U' ').empty() && exported.CloseParagraphMarkup(k, U' ').empty();
    // With both paragraph tags empty the size is taken as the base, which rules out headings.
    // Mixed sizes (0) and missing fonts (-1) also end up as ordinary paragraphs.
    int size = plain ? base : ConstantFontSize(markup, start_, end_);
    int difference = size - base;
    if (difference <= 1) {
        if (markup.IsProse()) {
            markup.AddParagraphMarkup(*this, k);
            return true;
        }
        markup.Add(HTMLMarkupTag("<br>", end_, false));
        return false;
    }
    // With a base size of 12, 13 is still an ordinary paragraph, 14 gives h3, 17 gives h2 and 18
    // gives h1.
    char const* level = difference <= 3 ? "3" : difference <= 5 ? "2" : "1";
    markup.Enclose(
        HTMLMarkupTag(std::string("<h") + level + ">", start_, true),
        HTMLMarkupTag(std::string("</h") + level + ">", std::min(end_, markup.LimitedEnd()), false));
    return false;
}

// Inner lists are placed before their items and items before their list, so that Enclose nests
// them list, item, inner list, inner item. An explicit stack: lists nest as deep as the text says.
void HTMLMarkupParagraph::ListMarkup(HTMLMarkup& markup) {
    struct Frame {
        HTMLMarkupParagraph* first;
        int level;
        std::size_t next;
        bool innerDone;
    };
    std::vector<Frame> stack{{this, ListLevel(markup), 0, false}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        HTMLMarkupParagraph& first = *frame.first;
        // Place 0 is the first item itself and place n is laterItems_[n - 1], so the list is done
        // once next exceeds their number. Its kind follows the first item: "#a" then "*b" is an
        // ordered list.
        if (frame.next > first.laterItems_.size()) {
            markup.AddList(first.start_, first.EndOfList(), first.listCharacter_);
            stack.pop_back();
            continue;
        }
        HTMLMarkupParagraph& item = frame.next == 0 ? first : first.laterItems_[frame.next - 1];
        if (!item.children_.empty() && !frame.innerDone) {
            // Set before the push, which may move the frames and leave the reference dangling. On
            // return the flag lets the item itself be placed.
            frame.innerDone = true;
            HTMLMarkupParagraph& inner = item.children_.front();
            int level = inner.ListLevel(markup);
            stack.push_back({&inner, level, 0, false});
            continue;
        }
        // The item must reach around its inner list. Its own EndOfList would not do: for a first
        // item that is the end of the whole list.
        int32_t end = item.children_.empty() ? item.end_ : item.children_.front().EndOfList();
        markup.AddListItem(item.start_, end, frame.level);
        ++frame.next;
        frame.innerDone = false;
    }
}

HTMLMarkupParagraphList HTMLMarkupParagraphList::FromText(icu::UnicodeString const& text) {
    HTMLMarkupParagraphList paragraphs;
    char16_t const* units = text.getBuffer();
    int32_t const length = text.length();
    HTMLMarkup::TagState pre("<pre", "</pre");
    int32_t start = 0;
    int32_t cursor = 0;
    while (start < length) {
        // Stops at a line break or where "<pre" begins. "One\n\n  Two" gives [0, 3) and [7, 10):
        // the white space between belongs to neither.
        while (cursor < length) {
            pre.Scan(units + cursor, units + length);
            char16_t c = units[cursor];
            if (c == u'\n' || c == u'\r' || pre.Inside()) break;
            ++cursor;
        }
        if (cursor != start) paragraphs.emplace_back(text, start, cursor);
        start = cursor;
        if (pre.Inside()) {
            // Line breaks inside the element don't split it. If it is never closed, the rest of
            // the text becomes one preformatted paragraph.
            cursor = static_cast<int32_t>(pre.EndOfTag(units + cursor, units + length) - units);
            paragraphs.emplace_back(text, start, cursor);
            paragraphs.back().Preformatted(true);
        }
        while (cursor < length && IsWhite(units[cursor])) ++cursor;
        start = cursor;
    }
    return paragraphs;
}

HTMLMarkupParagraphList HTMLMarkupParagraphList::Assemble(HTMLMarkup const& markup) const {
    HTMLMarkupParagraphList assembled;
    for (HTMLMarkupParagraph paragraph : *this) {
        // An item joins only a list directly before it: "*a", "*b", "c", "*d" leaves three
        // entries, a with b nested, c, and d.
        if (assembled.empty() || paragraph.ListLevel(markup) == 0 || assembled.back().ListLevel(markup) == 0)
            assembled.push_back(std::move(paragraph));
        else
            assembled.back().AddList(paragraph, markup);
    }
    return assembled;
}

void HTMLMarkupParagraphList::AddTo(HTMLMarkup& markup) {
    int k = 0;
    for (HTMLMarkupParagraph& paragraph : *this) {
        // Only prose paragraphs count, so the first one after a heading still gets k = 0.
        if (paragraph.Add(markup, k)) ++k;
    }
}

}  // namespace weft
