/*
 * Converts whole strings through UTF-16 units as the middle step: two file-local helpers turn
 * Unicode text into units and back, and a pair of ICU converters handles the 8-bit side. Each ICU
 * step reports through a status, and a failed one makes the public call answer an empty string.
 * Encoded output is first written to a buffer shared by the thread, then copied into the result
 * before anything else can reuse it.
 */
#include "foundation/text/Unicoder.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace weft {
namespace {

const char* ConverterName(Unicoder::Encoding encoding) {
    return encoding == Unicoder::Encoding::MacRoman ? "macintosh" : "ISO-8859-1";
}

// Unicode text in the given form as UTF-16 units; false for text that is not well formed.
bool ToUnits(std::string const& text, Unicoder::Form form, std::u16string* units) {
    if (form == Unicoder::Form::UTF16) {
        // Halving drops an odd last byte, so 5 bytes give 2 units.
        units->resize(text.size() / 2);
        std::memcpy(units->data(), text.data(), units->size() * 2);
        return true;
    }
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // Measures only: without a destination ICU reports a buffer overflow yet still sets the
    // length, so that one error is expected here.
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return false;
    units->resize(length);
    // ICU calls do nothing when handed a failed status, so the overflow from measuring must be
    // cleared first.
    status = U_ZERO_ERROR;
    u_strFromUTF8(units->data(), length, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    return U_SUCCESS(status);
}

// UTF-16 units as Unicode text in the given form; false for unpaired surrogates.
bool FromUnits(std::u16string const& units, Unicoder::Form form, std::string* text) {
    if (form == Unicoder::Form::UTF16) {
        text->assign(reinterpret_cast<char const*>(units.data()), units.size() * 2);
        return true;
    }
    // A unit takes at most three UTF-8 bytes, and a surrogate pair takes four for its two units,
    // so 10 units never need more than 30 bytes.
    std::size_t capacity = units.size() * 3;
    char* buffer = Unicoder::Buffer(std::max<std::size_t>(capacity, 1));
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8(buffer, static_cast<int32_t>(capacity), &length, units.data(),
                static_cast<int32_t>(units.size()), &status);
    if (U_FAILURE(status)) return false;
    text->assign(buffer, length);
    return true;
}

}  // namespace

void Unicoder::CloseConverter::operator()(UConverter* converter) const {
    ucnv_close(converter);
}

Unicoder::Unicoder(Form form, Encoding encoding) : form_(form) {
    UErrorCode status = U_ZERO_ERROR;
    fromUnicode_.reset(ucnv_open(ConverterName(encoding), &status));
    // The stop callback replaces ICU's default of writing a substitute character, which would hide
    // a character the encoding lacks.
    if (U_SUCCESS(status))
        ucnv_setFromUCallBack(fromUnicode_.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                              &status);
    if (U_FAILURE(status)) fromUnicode_.reset();

    // Starts afresh, so that a failure in one direction leaves the other usable.
    status = U_ZERO_ERROR;
    toUnicode_.reset(ucnv_open(ConverterName(encoding), &status));
    if (U_SUCCESS(status))
        ucnv_setToUCallBack(toUnicode_.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) toUnicode_.reset();
}

Unicoder::~Unicoder() {
    CleanupFromUnicode();
    CleanupToUnicode();
}

// Converters are opened only in the constructor, so FromUnicode answers empty from here on.
void Unicoder::CleanupFromUnicode() {
    fromUnicode_.reset();
}

void Unicoder::CleanupToUnicode() {
    toUnicode_.reset();
}

std::string Unicoder::FromUnicode(std::string const& text) {
    if (!fromUnicode_) return {};
    std::u16string units;
    if (!ToUnits(text, form_, &units)) return {};
    std::size_t capacity = text.size() * 2;
    char* buffer = Buffer(std::max<std::size_t>(capacity, 1));
    ucnv_resetFromUnicode(fromUnicode_.get());
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = ucnv_fromUChars(fromUnicode_.get(), buffer, static_cast<int32_t>(capacity), units.data(),
                                     static_cast<int32_t>(units.size()), &status);
    if (U_FAILURE(status)) return {};
    return std::string(buffer, length);
}

std::string Unicoder::ToUnicode(std::string const& bytes) {
    if (bytes.empty()) return {};
    if (SeemsToBeUTF16(bytes)) {
        std::string latin1 = Unicoder(Form::UTF16, Encoding::ISOLatin1).FromUnicode(bytes);
        return Unicoder(Form::UTF8, Encoding::MacRoman).ToUnicode(latin1);
    }
    if (!toUnicode_) return {};
    // An 8-bit character becomes at most two UTF-16 units.
    std::u16string units(bytes.size() * 2, u'\0');
    ucnv_resetToUnicode(toUnicode_.get());
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = ucnv_toUChars(toUnicode_.get(), units.data(), static_cast<int32_t>(units.size()),
                                   bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return {};
    units.resize(length);
    std::string text;
    if (!FromUnits(units, form_, &text)) return {};
    return text;
}

bool Unicoder::SeemsToBeUTF16(std::string const& bytes) {
    // Zero bytes count wherever they lie: "abcd" in UTF-16 has four and passes, "abc" has three
    // and does not.
    return std::count(bytes.begin(), bytes.end(), '\0') > 3;
}

// The next call on the same thread may overwrite or replace the block, so callers copy their
// result out at once.
char* Unicoder::Buffer(std::size_t size) {
    thread_local std::vector<char> buffer;
    if (buffer.size() < size) {
        // Dropping the old block first saves copying contents nobody needs. A request for 1000
        // bytes then makes 1000 + 250 + 512 = 1762.
        buffer = std::vector<char>();
        buffer.resize(size + size / 4 + 512);
    }
    return buffer.data();
}

}  // namespace weft
