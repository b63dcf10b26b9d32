#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <vector>

namespace weft {

class HTMLMarkup;
class Node;

// One paragraph of a note's text, [start, end) in UTF-16 units, with the list items nested
// under it when it is the first item of a list.
class HTMLMarkupParagraph {
public:
    HTMLMarkupParagraph(icu::UnicodeString const& text, int32_t start, int32_t end);
    virtual ~HTMLMarkupParagraph() = default;
    HTMLMarkupParagraph(HTMLMarkupParagraph const&) = default;
    HTMLMarkupParagraph& operator=(HTMLMarkupParagraph const&) = default;

    virtual bool IsListCharacter(char16_t character) const;
    virtual char16_t GetListCharacter() const { return u'*'; }
    virtual char16_t GetOrderedListCharacter() const { return u'#'; }

    int32_t Start() const { return start_; }
    int32_t End() const { return end_; }
    bool HasText() const;
    bool IsPreformatted() const { return preformatted_; }
    void Preformatted(bool flag) { preformatted_ = flag; }
    // A line of HTML: "<" first and ">" last, white space aside.
    bool IsHTMLMarkup() const;
    // A "^do" macro call.
    bool IsMacro() const;
    // A template code: "^" and a letter, ending with "^".
    bool IsMarkup() const;
    // The number of leading list characters; 0 when the markup has lists off.
    int ListLevel(HTMLMarkup const& markup);
    char16_t ListCharacter() const { return listCharacter_; }
    std::vector<HTMLMarkupParagraph> const& Children() const { return children_; }
    // Where the list this item opens ends: the end of its last item, nested lists included.
    int32_t EndOfList() const;
    // Nests a later list item under this one, the first item of a list.
    void AddList(HTMLMarkupParagraph const& paragraph, HTMLMarkup const& markup);
    // Places the paragraph's markup; true when it was a prose paragraph.
    bool Add(HTMLMarkup& markup, int k);
    bool ParagraphMarkup(HTMLMarkup& markup, int k);
    void ListMarkup(HTMLMarkup& markup);
    // The one font size over the range, truncated; 0 for mixed sizes, -1 without fonts.
    int ConstantFontSize(HTMLMarkup const& markup, int32_t start, int32_t end) const;

private:
    int32_t start_;
    int32_t end_;
    icu::UnicodeString text_;
    char16_t listCharacter_ = u'*';
    bool preformatted_ = false;
    std::vector<HTMLMarkupParagraph> laterItems_;
    std::vector<HTMLMarkupParagraph> children_;
};

// The paragraphs of a note's text in order.
class HTMLMarkupParagraphList : public std::vector<HTMLMarkupParagraph> {
public:
    virtual ~HTMLMarkupParagraphList() = default;

    static HTMLMarkupParagraphList FromText(icu::UnicodeString const& text);
    virtual void AddTo(HTMLMarkup& markup);
    // The same paragraphs with list items nested under the first item of their list.
    virtual HTMLMarkupParagraphList Assemble(HTMLMarkup const& markup) const;
};

}  // namespace weft
