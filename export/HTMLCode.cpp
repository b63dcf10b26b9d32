/*
 * Writes a text as HTML from a binary tree of segments that grows by splitting. Add, Insert and
 * Enclose find the segments a tag or pair touches and cut them at its positions, so tags sit only
 * at the edges of segments. An in-order walk of the tree gives the order of the text: what hangs
 * left of a segment comes before it, what hangs right comes after. ToHTML starts that walk in
 * Generate, where each segment writes its opening tags, its text and its closing tags.
 */
#include "export/HTMLCode.h"

#include <algorithm>
#include <sstream>

#include "export/HTMLEncoder.h"
#include "model/nodes/Node.h"

namespace weft {

HTMLCode::HTMLCode(std::string const& text, bool entities)
    : text_(icu::UnicodeString::fromUTF8(text)),
      entities_(entities),
      last_(text_.length()),
      end_(text_.length()) {}

HTMLCode::HTMLCode(icu::UnicodeString text)
    : text_(std::move(text)), last_(text_.length()), end_(text_.length()) {}

HTMLCode::HTMLCode(HTMLCode const& from, int32_t first, int32_t last)
    : text_(from.text_), entities_(from.entities_), first_(first), last_(last), end_(from.end_) {}

// Cuts the output at n, since Generate ends a segment's text at last_. It belongs before the first
// split: afterwards last_ is only the end of the root's own piece, and moving it would repeat or
// lose text next to the right segments.
void HTMLCode::SetLast(int32_t n) {
    last_ = n;
    end_ = n;
}

HTMLCode::~HTMLCode() {
    // A long run of splits makes a deep chain: free it without recursing once per segment.
    std::vector<std::unique_ptr<HTMLCode>> pending;
    if (left_) pending.push_back(std::move(left_));
    if (right_) pending.push_back(std::move(right_));
    while (!pending.empty()) {
        // Both children are moved out before this segment dies, so its own destructor finds
        // nothing left to free.
        std::unique_ptr<HTMLCode> segment = std::move(pending.back());
        pending.pop_back();
        if (segment->left_) pending.push_back(std::move(segment->left_));
        if (segment->right_) pending.push_back(std::move(segment->right_));
    }
}

// Gives [first_, p) to a new segment without tags and keeps [p, last_) here; the caller shares out
// the tags. The old left subtree goes under the new piece to keep the text order: [4, 10) with [0,
// 4) on its left, split at 6, becomes [6, 10) with [4, 6) on its left and [0, 4) below that.
HTMLCode* HTMLCode::SplitLeft(int32_t p) {
    auto piece = std::unique_ptr<HTMLCode>(new HTMLCode(*this, first_, p));
    piece->left_ = std::move(left_);
    left_ = std::move(piece);
    first_ = p;
    return left_.get();
}

HTMLCode* HTMLCode::SplitRight(int32_t p) {
    auto piece = std::unique_ptr<HTMLCode>(new HTMLCode(*this, p, last_));
    piece->right_ = std::move(right_);
    right_ = std::move(piece);
    last_ = p;
    return right_.get();
}

// The segments a pair over [a, b) must visit, found before any of them splits; each split
// only changes its own segment, so the order they are then visited in does not matter.
std::vector<HTMLCode*> HTMLCode::Reaching(int32_t a, int32_t b) {
    std::vector<HTMLCode*> found;
    std::vector<HTMLCode*> stack{this};
    while (!stack.empty()) {
        HTMLCode* segment = stack.back();
        stack.pop_back();
        // Taken even when the range misses it, as InsertHere and EncloseHere test the range
        // themselves. The pointers outlast the splits, which move ownership of segments but not
        // the segments.
        found.push_back(segment);
        if (a < segment->first_ && segment->left_) stack.push_back(segment->left_.get());
        if (segment->last_ < b && segment->right_) stack.push_back(segment->right_.get());
    }
    return found;
}

void HTMLCode::Insert(HTMLMarkupTag const& open, HTMLMarkupTag const& close) {
    for (HTMLCode* segment : Reaching(open.GetPosition(), close.GetPosition()))
        segment->InsertHere(open, close);
}

// The tags already here are copied to the pieces cut off, so each piece opens and closes them
// itself and the new pair goes innermost. With bold over [0, 10), italic over [3, 6) gives [0, 3)
// bold, [3, 6) bold with italic inside it, and [6, 10) bold.
void HTMLCode::InsertHere(HTMLMarkupTag const& open, HTMLMarkupTag const& close) {
    int32_t a = open.GetPosition();
    int32_t b = close.GetPosition();
    if (first_ <= b && a < last_) {
        int32_t from = std::max(a, first_);
        int32_t to = std::min(b, last_);
        if (first_ < from) {
            HTMLCode* piece = SplitLeft(from);
            piece->open_ = open_;
            piece->close_ = close_;
        }
        if (to < last_) {
            HTMLCode* piece = SplitRight(to);
            piece->open_ = open_;
            piece->close_ = close_;
        }
        open_.push_back(open);
        close_.push_front(close);
    }
}

void HTMLCode::Enclose(HTMLMarkupTag const& open, HTMLMarkupTag const& close) {
    for (HTMLCode* segment : Reaching(open.GetPosition(), close.GetPosition()))
        segment->EncloseHere(open, close);
}

// The tags already here are moved, not copied: the left piece takes the opening ones and the right
// piece the closing ones. An older pair over [0, 10) thus stays a single pair around a new one
// over [3, 6).
void HTMLCode::EncloseHere(HTMLMarkupTag const& open, HTMLMarkupTag const& close) {
    int32_t a = open.GetPosition();
    int32_t b = close.GetPosition();
    if (first_ <= b && a < last_) {
        if (first_ < a) {
            HTMLCode* piece = SplitLeft(a);
            piece->open_ = std::move(open_);
            open_.clear();
        }
        if (b < last_) {
            HTMLCode* piece = SplitRight(b);
            piece->close_ = std::move(close_);
            close_.clear();
        }
        // In a range over several segments, those that neither start at a nor end at b get no tag.
        if (a == first_) open_.push_front(open);
        if (b == last_) close_.push_back(close);
    }
}

// A position on the border of two segments goes to the right-hand one, after the tags already
// opening there. A position outside the text is dropped.
void HTMLCode::Add(HTMLMarkupTag const& tag) {
    int32_t p = tag.GetPosition();
    HTMLCode* segment = this;
    for (;;) {
        if (p < segment->first_ && segment->left_)
            segment = segment->left_.get();
        else if (p >= segment->last_ && segment->right_)
            segment = segment->right_.get();
        else
            break;
    }
    if (p == segment->first_) {
        segment->open_.push_back(tag);
    } else if (p == segment->last_) {
        segment->close_.push_back(tag);
    } else if (p > segment->last_ || p < segment->first_) {
        return;
    } else {
        // The new right piece starts with the tag and takes over the closing tags, so pairs opened
        // in this segment now close at the end of that piece.
        HTMLCode* piece = segment->SplitRight(p);
        piece->close_ = std::move(segment->close_);
        segment->close_.clear();
        piece->open_.push_back(tag);
    }
}

// A note already held is kept, and its settings replace the entities flag given to the
// constructor.
void HTMLCode::ForNode(Node const* note) {
    if (note_ == nullptr) note_ = note;
    if (note_ != nullptr && note_->IsValid()) {
        quoteHTML_ = note_->GetBoolean("HTMLQuoteHTML");
        entities_ = note_->GetBoolean("HTMLEntities");
    }
}

std::string HTMLCode::ToHTML(Node const* note) {
    if (text_.isEmpty()) return {};
    keepAmpersands_ = false;
    if (note != nullptr) ForNode(note);
    std::ostringstream out;
    Generate(out, note_);
    return out.str();
}

void HTMLCode::Generate(std::ostream& stream, Node const* note) {
    // Iterative in-order walk: a long run of splits makes a deep chain.
    std::vector<HTMLCode*> stack;
    HTMLCode* segment = this;
    while (segment != nullptr || !stack.empty()) {
        while (segment != nullptr) {
            stack.push_back(segment);
            segment = segment->left_.get();
        }
        segment = stack.back();
        stack.pop_back();
        if (note != nullptr) {
            // Pieces are split off without a note, so each gets it here, before its text is
            // filtered by the note's settings.
            segment->note_ = note;
            segment->ForNode(note);
        }
        int32_t skip = segment->open_.Write(stream, 0);
        int32_t start = segment->first_ + skip;
        if (start < segment->last_) segment->Export(stream, start, segment->last_ - start);
        segment->close_.Write(stream, 0);
        segment = segment->right_.get();
    }
}

void HTMLCode::Export(std::ostream& stream, int32_t start, int32_t length) const {
    std::string piece;
    text_.tempSubString(start, length).toUTF8String(piece);
    if (entities_)
        stream << HTMLEncoder::EntityFilter(piece, keepAmpersands_, quoteHTML_);
    else
        stream << piece;
}

}  // namespace weft
