#pragma once

#include <cstdint>

namespace weft {

// A range of a note's text in UTF-16 units, with a mark carried along. The end position
// counts as inside the span, so spans that only touch overlap. A start of -1 means no span.
class TextSpan {
public:
    TextSpan() = default;
    TextSpan(int start, unsigned length, bool flag) : start_(start), length_(length), flag_(flag) {}
    TextSpan(TextSpan const&) = default;
    TextSpan& operator=(TextSpan const&) = default;
    virtual ~TextSpan() = default;

    virtual int Start() const { return start_; }
    // Wraps as 32-bit arithmetic does.
    virtual int End() const { return static_cast<int>(static_cast<std::uint32_t>(start_) + length_); }
    virtual unsigned Length() const { return length_; }
    virtual void Set(int start, unsigned length, bool flag);
    virtual void SetStart(int start) { start_ = start; }
    virtual void SetLength(unsigned length) { length_ = length; }
    // Keeps the start; an end at or before it leaves an empty span.
    virtual void SetEnd(int end);
    virtual bool Overlaps(TextSpan const& other) const;
    // Grows this span to the union of both when they overlap, ORing the marks; answers whether it did.
    virtual bool Add(TextSpan const& other);
    virtual bool GetFlag() const { return flag_; }
    virtual bool IsEmpty() const { return length_ == 0; }
    virtual bool IsBeforeSpan(int position) const { return position < Start(); }
    virtual bool IsAfterSpan(int position) const { return End() < position; }
    virtual bool IsInSpan(int position) const { return !IsBeforeSpan(position) && !IsAfterSpan(position); }
    virtual bool empty() const { return IsEmpty(); }

private:
    int start_ = -1;
    unsigned length_ = 0;
    bool flag_ = false;
};

}  // namespace weft
