#pragma once

#include <unicode/unistr.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "export/HTMLMarkupTag.h"

namespace weft {

class Node;

// A text as a tree of segments, each covering [first, last) with the tags that open and close
// there; writes the text with its tags properly nested. Positions count UTF-16 units.
class HTMLCode {
public:
    HTMLCode(std::string const& text, bool entities);
    explicit HTMLCode(icu::UnicodeString text);
    virtual ~HTMLCode();
    HTMLCode(HTMLCode const&) = delete;
    HTMLCode& operator=(HTMLCode const&) = delete;

    void SetLast(int32_t n);
    int32_t End() const { return end_; }
    void SetText(icu::UnicodeString const& text) { text_ = text; }

    // A single tag at its position.
    void Add(HTMLMarkupTag const& tag);
    // A pair nested inside whatever already covers its range.
    void Insert(HTMLMarkupTag const& open, HTMLMarkupTag const& close);
    // A pair outside whatever lies in its range.
    void Enclose(HTMLMarkupTag const& open, HTMLMarkupTag const& close);
    HTMLCode* SplitLeft(int32_t p);
    HTMLCode* SplitRight(int32_t p);

    std::string ToString(Node const* note) { return ToHTML(note); }
    std::string ToHTML(Node const* note);

private:
    HTMLCode(HTMLCode const& from, int32_t first, int32_t last);
    std::vector<HTMLCode*> Reaching(int32_t a, int32_t b);
    void InsertHere(HTMLMarkupTag const& open, HTMLMarkupTag const& close);
    void EncloseHere(HTMLMarkupTag const& open, HTMLMarkupTag const& close);
    void ForNode(Node const* note);
    void Generate(std::ostream& stream, Node const* note);
    void Export(std::ostream& stream, int32_t start, int32_t length) const;

    icu::UnicodeString text_;
    bool keepAmpersands_ = false;
    bool quoteHTML_ = false;
    bool entities_ = true;
    int32_t first_ = 0;
    int32_t last_ = 0;
    int32_t end_ = 0;
    TagList open_;
    TagList close_;
    Node const* note_ = nullptr;
    std::unique_ptr<HTMLCode> left_;
    std::unique_ptr<HTMLCode> right_;
};

}  // namespace weft
