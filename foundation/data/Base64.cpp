/*
 * Turns bytes into Base64 text and back. Encoding takes whole groups of three bytes and then pads
 * a last group of one or two, while decoding feeds the text through a Base64Decoder, which gathers
 * six bits per character and emits a byte once eight are waiting. The decode table is shared by
 * the decoders and filled once, on first need.
 */
#include "foundation/data/Base64.h"

#include <array>
#include <mutex>
#include <sstream>

namespace weft {

const char* const Base64::Table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

namespace {

constexpr char kCarriageReturn = '\r';
constexpr int kLineBreakAfter = 72;  // a line breaks once it has grown past this: 76 characters

std::array<int, 256> gDecodeTable;
std::once_flag gDecodeTableFilled;

}  // namespace

std::string Base64::Encode(const std::string& text) {
    std::ostringstream out;
    Encode(out, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return out.str();
}

void Base64::Encode(std::ostream& stream, const unsigned char* bytes, std::size_t length) {
    std::size_t i = 0;
    int counter = 0;
    for (; i + 3 <= length; i += 3) {
        const unsigned b0 = bytes[i], b1 = bytes[i + 1], b2 = bytes[i + 2];
        stream << Table[b0 >> 2] << Table[((b0 & 0x03) << 4) | (b1 >> 4)]
               << Table[((b1 & 0x0f) << 2) | (b2 >> 6)] << Table[b2 & 0x3f];
        counter += 4;
        // Nineteen groups (57 bytes) make 76 characters and reach this break, so an input of
        // exactly 57 bytes ends in two carriage returns: this one and the closing one.
        if (counter > kLineBreakAfter) {
            stream << kCarriageReturn;
            counter = 0;
        }
    }
    const std::size_t remaining = length - i;
    if (remaining == 2) {
        const unsigned b0 = bytes[i], b1 = bytes[i + 1];
        stream << Table[b0 >> 2] << Table[((b0 & 0x03) << 4) | (b1 >> 4)] << Table[(b1 & 0x0f) << 2] << '=';
    } else if (remaining == 1) {
        const unsigned b0 = bytes[i];
        stream << Table[b0 >> 2] << Table[(b0 & 0x03) << 4] << "==";
    }
    // Written for empty input too, which encodes to this single character.
    stream << kCarriageReturn;
}

std::string Base64::Decode(const std::string& text) {
    Base64Decoder decoder;
    for (char c : text) decoder(c);
    return decoder.Result();
}

Base64Decoder::Base64Decoder() {
    Initialize();
}

void Base64Decoder::Initialize() {
    std::call_once(gDecodeTableFilled, [] {
        gDecodeTable.fill(-2);
        for (int value = 0; value < 64; ++value) {
            const auto c = static_cast<unsigned char>(Base64::Table[value]);
            gDecodeTable[c] = value;
            gDecodeTable[c | 0x80] = value;
        }
        gDecodeTable['='] = -1;
        gDecodeTable['=' | 0x80] = -1;
    });
}

int Base64Decoder::GetDecodeType(char c) {
    Initialize();
    return gDecodeTable[static_cast<unsigned char>(c) & 0x7f];
}

void Base64Decoder::operator()(char c) {
    lastType_ = GetDecodeType(c);
    // Leftover bits short of a byte stay unwritten: "TQ==" brings 12 bits, of which 8 become 'M'
    // and the last 4 are dropped.
    if (lastType_ < 0) return;
    // At most 12 bits are pending after this step, so what shifts out of the 32-bit accumulator
    // has already been written.
    accumulator_ = (accumulator_ << bitsPerCharacter_) | static_cast<std::uint32_t>(lastType_);
    pending_ += bitsPerCharacter_;
    while (pending_ >= 8) {
        pending_ -= 8;
        result_.push_back(static_cast<char>((accumulator_ >> pending_) & 0xff));
    }
}

}  // namespace weft
