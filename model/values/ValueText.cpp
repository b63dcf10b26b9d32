// The factories that make values from stored text and typed data.
#include <charconv>
#include <limits>

#include "foundation/text/UnicodeString.h"
#include "model/expressions/SetList.h"
#include "model/values/ColorValue.h"
#include "model/values/DateValue.h"
#include "model/values/FileValue.h"
#include "model/values/IntervalValue.h"
#include "model/values/NumberText.h"
#include "model/values/NumberValues.h"
#include "model/values/RectValue.h"
#include "model/values/StringValue.h"

namespace weft {

namespace {

// The values count up from 0 in this order. Create switches on them and OldTypeTag returns them,
// so a new type belongs at the end: inserting one earlier would change what the numbers callers
// pass mean. ForInt also relies on kString being 0.
enum TypeCode {
    kString,
    kColor,
    kNumber,
    kFile,
    kBoolean,
    kDate,
    kUnsigned,
    kAction,
    kSet,
    kURL,
    kList,
    kFont,
    kInterval
};

bool Contains(std::string const& text, char c) {
    return text.find(c) != std::string::npos;
}

std::string FirstWord(std::string const& text) {
    return NumberText(text).Word();
}

// A plain cast would wrap round instead: here -5 gives 0 and 5000000000 gives 4294967295.
std::uint32_t ClampUnsigned(std::int64_t number) {
    if (number < 0) return 0;
    if (number > std::numeric_limits<std::uint32_t>::max()) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(number);
}

// Reads up to the first character that is not a hex digit, so "ff" gives 255 and text with no
// leading digit gives 0. The 64-bit number lets "1ffffffff" be read whole and then held at the
// 32-bit maximum; a number too long even for 64 bits ends at the same maximum.
std::uint32_t ReadHex(std::string const& text) {
    std::uint64_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, 16);
    if (error == std::errc::result_out_of_range) return std::numeric_limits<std::uint32_t>::max();
    if (error != std::errc()) return 0;
    return number > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                              : static_cast<std::uint32_t>(number);
}

// The number of a tagged form: the tag word, the number, a closing word.
double TaggedDouble(std::string const& text) {
    NumberText reader(text);
    reader.Word();
    return reader.Double();
}

std::int64_t TaggedLong(std::string const& text) {
    NumberText reader(text);
    reader.Word();
    return reader.Long();
}

// The text without its commas, copied into the buffer only when it has any.
std::string_view WithoutCommas(std::string const& text, std::string& buffer) {
    // The view returned points into either text or buffer, so both must outlive its use and buffer
    // must not change meanwhile.
    if (!Contains(text, ',')) return text;
    buffer = NumberText::StripCommas(text);
    return buffer;
}

// The characters present choose the type of the value: "1,234.5" has a point and becomes a double,
// while "1,234" becomes the integer 1234. Commas are taken out first so that they do not end the
// number early.
ValueRef ReadNumber(std::string const& text) {
    std::string buffer;
    if (Contains(text, '.')) return Value::ForDouble(NumberText::LeadingDouble(WithoutCommas(text, buffer)));
    if (Contains(text, 'e')) return Value::ForDouble(NumberText::LeadingDouble(text));
    if (!text.empty() && text[0] == '#') return Value::ForUnsigned(ReadHex(text.substr(1)));
    return Value::ForInt(NumberText::LeadingLong(WithoutCommas(text, buffer)));
}

// The comparison is exact, so "False", "no" and " 0" all count as true.
bool ReadBoolean(std::string const& text) {
    return !(text.empty() || text == "false" || text == "0");
}

}  // namespace

// The type decides how the text is read, and the text's own tag word matters only where the chosen
// factory looks at it. A number that matches no case falls back to reading the tag.
ValueRef Value::Create(int type, std::string const& text) {
    switch (type) {
        case kColor:
            return ForColor(text);
        case kNumber:
            return ReadNumber(text);
        case kFile:
            return ForFile(text);
        case kBoolean:
            return ForBoolean(ReadBoolean(text));
        case kDate:
            return ForDate(text);
        case kUnsigned:
            // Passes a number, not the text, to ForUnsigned: the overload that takes text skips
            // the first word as a tag, and typed text such as "42" has none.
            return ForUnsigned(text.empty() ? 0 : ClampUnsigned(NumberText::LeadingLong(text)));
        case kAction:
            return ForAction(text);
        case kSet:
            // The set is split at semicolons and joined again, so what is stored is SetList's form
            // of it and not the text as given.
            return StringValue::CreateFor(SetList(text, ';').ToString(";"));
        case kInterval:
            return ForInterval(text);
        // Texts of these types are kept as written; only untyped text is read for tags.
        case kString:
        case kURL:
        case kList:
        case kFont:
            return StringValue::CreateFor(text);
        default:
            return Create(text);
    }
}

// File text goes straight to its own overload, which also converts to UTF-8; the other types are
// converted here.
ValueRef Value::Create(int type, UnicodeString const& text) {
    if (type == kFile) return ForFile(text);
    return Create(type, text.UTF8());
}

// Only the first word is tested against the tags. Text without a known tag stays a string, so "12"
// becomes the string "12" and not a number.
ValueRef Value::Create(std::string const& text) {
    std::string tag = FirstWord(text);
    if (tag == kRectangleTag) {
        NumberText reader(text);
        reader.Word();
        // Four separate statements keep the reads in the order the text stores them; as arguments
        // of one call they could be evaluated in a different order.
        double left = reader.Double();
        double top = reader.Double();
        double right = reader.Double();
        double bottom = reader.Double();
        return ForRectangle(SRect(left, top, right, bottom));
    }
    if (tag == kDateTag) return ForDate(text);
    if (tag == kColorTag) return ForColor(text);
    if (tag == kDoubleTag) return ForDouble(TaggedDouble(text));
    if (tag == kIntegerTag) return ForInt(TaggedLong(text));
    return StringValue::CreateFor(text);
}

// Reads tags, unlike Create with kString: text that opens with the colour tag comes back as a
// colour value.
ValueRef Value::ForString(std::string const& text) {
    return Create(text);
}

// Never read for tags, so an action that happens to begin with a tag word stays text.
ValueRef Value::ForAction(std::string const& text) {
    return StringValue::CreateFor(text);
}

ValueRef Value::ForBoolean(bool flag) {
    return ValueRef::Adopt((flag ? True() : False())->Clone());
}

// 1 and 0 are clones of One() and Zero(); other numbers get a LongValue of their own.
ValueRef Value::ForInt(std::int64_t number) {
    if (number == 1) return ValueRef::Adopt(One()->Clone());
    if (number == 0) return ValueRef::Adopt(Zero()->Clone());
    return ValueRef::Adopt(new LongValue(number));
}

// A result other than 0 (kString) means the text opens with an old tag, which must be skipped to
// reach the number. Untagged text is read from its start.
ValueRef Value::ForInt(std::string const& text) {
    if (OldTypeTag(text) != 0) return ForInt(TaggedLong(text));
    return ForInt(NumberText::LeadingLong(text));
}

ValueRef Value::ForUnsigned(std::uint32_t number) {
    return ValueRef::Adopt(new UnsignedValue(number));
}

// Expects tagged text: the first word is skipped without a check.
ValueRef Value::ForUnsigned(std::string const& text) {
    return ForUnsigned(ClampUnsigned(TaggedLong(text)));
}

ValueRef Value::ForDouble(double number) {
    return ValueRef::Adopt(new DoubleValue(number));
}

// Expects tagged text, as the unsigned form does.
ValueRef Value::ForDouble(std::string const& text) {
    return ForDouble(TaggedDouble(text));
}

ValueRef Value::ForColor(std::string const& text) {
    return ValueRef::Adopt(ColorValue::Make(text));
}

ValueRef Value::ForColor(PColor const& colour) {
    return ValueRef::Adopt(ColorValue::Make(colour));
}

// Text that STime reads as never ends in the same Never() clone as empty text, "never" and "0".
ValueRef Value::ForDate(std::string const& text) {
    if (text.empty() || text == "never" || text == "0") return ValueRef::Adopt(Never()->Clone());
    // Asked before STime::For, so that a deferred date keeps its inner text instead of being
    // turned into a time now.
    if (auto inner = DateValue::DeferredPart(text))
        return ValueRef::Adopt(DateValue::Deferred(std::string(*inner)));
    STime time = STime::For(text);
    if (time.IsNever()) return ValueRef::Adopt(Never()->Clone());
    return ForDate(time);
}

ValueRef Value::ForDate(STime const& time) {
    if (time == STime::Never()) return ValueRef::Adopt(Never()->Clone());
    return ValueRef::Adopt(new DateValue(time));
}

// 0 stands for no date here, not for the first second of 1970.
ValueRef Value::ForDate(std::uint32_t secondsSince1970) {
    if (secondsSince1970 == 0) return ValueRef::Adopt(Never()->Clone());
    return ValueRef::Adopt(new DateValue(STime(static_cast<double>(secondsSince1970))));
}

ValueRef Value::ForToday() {
    return ForDate(STime::Now());
}

ValueRef Value::ForRectangle(SRect const& rect) {
    return ValueRef::Adopt(new RectValue(rect));
}

ValueRef Value::ForFile(std::string const& text) {
    return ValueRef::Adopt(new FileValue(text));
}

ValueRef Value::ForFile(UnicodeString const& text) {
    return ForFile(text.UTF8());
}

ValueRef Value::ForFile(SFile const& file) {
    return ValueRef::Adopt(new FileValue(file));
}

ValueRef Value::ForInterval(std::string const& text) {
    return ForInterval(STimeInterval(text));
}

ValueRef Value::ForInterval(STimeInterval const& interval) {
    return ValueRef::Adopt(new IntervalValue(interval));
}

STime Value::AddTime(STime const& time, std::string const& text) {
    return time.Add(text);
}

// Double and integer tags both report kNumber. A rectangle tag is not recognised and gives
// kString, the same answer as for untagged text.
int Value::OldTypeTag(std::string const& text) {
    std::string tag = FirstWord(text);
    if (tag == kDateTag) return kDate;
    if (tag == kColorTag) return kColor;
    if (tag == kDoubleTag || tag == kIntegerTag) return kNumber;
    return kString;
}

}  // namespace weft
