#pragma once

namespace weft {

// The line style of a link: independent bits, so a style may be dotted and dashed at once.
// No bit set is the normal style.
class LinkStyle {
public:
    static constexpr int kDotted = 8;
    static constexpr int kDashed = 16;
    static constexpr int kCurved = 32;
    static constexpr int kLinear = 64;
    static constexpr int kBold = 128;

    // Translates the legacy codes 1 to 4; any other value is taken as bits.
    explicit LinkStyle(int bits = 0) : bits_(bits) { Initialize(); }
    LinkStyle(LinkStyle const& other) : bits_(other.AsInt()) { Initialize(); }
    LinkStyle& operator=(LinkStyle const& other) {
        bits_ = other.bits_;
        return *this;
    }
    virtual ~LinkStyle() = default;

    virtual int AsInt() const { return bits_; }
    virtual bool IsNormal() const { return bits_ == 0; }
    virtual bool operator==(LinkStyle const& other) const { return bits_ == other.bits_; }
    // Compares the bits as they are, without translating legacy codes.
    virtual bool operator==(int bits) const { return bits_ == bits; }
    virtual bool IsDotted() const { return (bits_ & kDotted) != 0; }
    virtual bool IsLinear() const { return (bits_ & kLinear) != 0; }
    virtual bool IsCurved() const { return (bits_ & kCurved) != 0; }
    virtual bool IsBold() const { return (bits_ & kBold) != 0; }
    virtual bool IsDashed() const { return (bits_ & kDashed) != 0; }
    virtual void SetBold(bool on) { Set(on, kBold); }
    virtual void SetDotted(bool on) { Set(on, kDotted); }
    virtual void SetLinear(bool on) { Set(on, kLinear); }
    virtual void SetDashed(bool on) { Set(on, kDashed); }
    virtual void Set(bool on, unsigned bit);

private:
    void Initialize();

    int bits_;
};

}  // namespace weft
