/*
 * Gives signed, unsigned and floating-point numbers the common value interface. The number in each
 * is const, so an object can be shared without one holder changing it for another. The plain kinds
 * still make a new object on Clone, while the counted kinds retain themselves and hand out the
 * same one.
 */
#pragma once

#include <cstdint>

#include "model/values/Value.h"

namespace weft {

// A signed whole number; stored text reads back whole numbers of 64 bits.
class LongValue : public Value {
public:
    explicit LongValue(std::int64_t number) : number_(number) {}

    Value const* Clone() const override;
    std::string AsString() const override;
    long AsLong() const override { return number_; }
    // A negative number wraps: -1 becomes the largest unsigned long.
    unsigned long AsUnsignedLong() const override { return static_cast<unsigned long>(number_); }
    bool AsBoolean() const override { return number_ != 0; }
    double AsDouble() const override { return static_cast<double>(number_); }
    std::string AsXML() const override { return AsString(); }
    bool XMLIsPlain() const override { return true; }
    using Value::compare;
    int compare(Value const* other) const override;

protected:
    // Protected so that the boolean subclass can choose its word from it.
    std::int64_t const number_;
};

// A signed whole number whose Clone costs no allocation: it retains this object, so a clone has
// the same address as its source.
class CountedLongValue : public LongValue {
public:
    explicit CountedLongValue(std::int64_t number) : LongValue(number) {}
    Value const* Clone() const override { return Retain(); }
};

// True (1) or false (0), written "true" and "false".
class CountedBooleanValue : public CountedLongValue {
public:
    // Kept as 1 or 0, so the numeric conversions and the order come from LongValue, and false
    // sorts before true.
    explicit CountedBooleanValue(bool flag) : CountedLongValue(flag ? 1 : 0) {}
    // True only for the text "true".
    explicit CountedBooleanValue(std::string const& text) : CountedBooleanValue(text == "true") {}
    Value const* Clone() const override { return Retain(); }
    std::string AsString() const override { return number_ != 0 ? "true" : "false"; }
    std::string AsXML() const override { return AsString(); }
};

// A 32-bit unsigned number, ordered as unsigned after the other value is cut to 32 bits.
class UnsignedValue : public Value {
public:
    explicit UnsignedValue(std::uint32_t number) : number_(number) {}

    Value const* Clone() const override;
    std::string AsString() const override { return std::to_string(number_); }
    // Numbers from 2^31 up come out negative: 4294967295 gives -1. AsUnsignedLong and AsDouble
    // keep the number as it is.
    long AsLong() const override { return static_cast<std::int32_t>(number_); }
    unsigned long AsUnsignedLong() const override { return number_; }
    bool AsBoolean() const override { return number_ != 0; }
    double AsDouble() const override { return number_; }
    std::string AsXML() const override { return AsString(); }
    // Writes the digits straight into out, without the temporary string AsXML makes.
    void AppendXML(std::string& out) const override;
    bool XMLIsPlain() const override { return true; }
    using Value::compare;
    int compare(Value const* other) const override;

private:
    std::uint32_t const number_;
};

// A floating-point number, written with at most 10 significant digits.
class DoubleValue : public Value {
public:
    explicit DoubleValue(double number) : number_(number) {}

    Value const* Clone() const override;
    std::string AsString() const override;
    long AsLong() const override;
    // Gives 0 for a negative number, where LongValue wraps.
    unsigned long AsUnsignedLong() const override;
    double AsDouble() const override { return number_; }
    std::string AsXML() const override { return AsString(); }
    // Must keep the same precision as AsString, so that both ways of getting the XML give the same
    // text.
    void AppendXML(std::string& out) const override;
    bool XMLIsPlain() const override { return true; }
    using Value::compare;
    int compare(Value const* other) const override;

private:
    double const number_;
};

}  // namespace weft
