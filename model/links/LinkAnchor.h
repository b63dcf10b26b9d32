#pragma once

namespace weft {

class Node;

// Where a link being dragged out of a note's text starts: the note and the text range.
class LinkAnchor {
public:
    struct Span {
        int location = 0;
        int length = 0;
        bool operator==(Span const&) const = default;
    };

    LinkAnchor(Node* source, Span span) : source_(source), span_(span) {}

    Node* Source() const { return source_; }
    void SetSource(Node* source) { source_ = source; }
    Span SourceSpan() const { return span_; }
    void SetSourceSpan(Span span) { span_ = span; }

private:
    Node* source_;
    Span span_;
};

}  // namespace weft
