/*
 * Finds delimiter matches one after another and derives the pieces between them. The walks all go
 * through indexOfDelimiter, which leaves the length of its match in members, and they read it
 * straight afterwards to step past the delimiter. Nothing about the pieces is cached: each
 * question by index searches again from the start of the stored text.
 */
#include "browsers/Chunker.h"

#include <boost/regex.hpp>

#include <exception>
#include <string_view>

#include "platform/Log.h"

namespace weft {

namespace {

// UTF-16 units of UTF-8 text: one per character, two for those beyond the basic plane.
std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (unsigned char const c : text) {
        // Continuation bytes (10xxxxxx) add nothing, and a four-byte lead adds a second unit for
        // the surrogate pair: "é" has two bytes and counts 1, an emoji of four bytes counts 2.
        if ((c & 0xC0) != 0x80) ++units;
        if (c >= 0xF0) ++units;
    }
    return units;
}

}  // namespace

struct Chunker::Pattern {
    boost::regex regex;
};

Chunker::Chunker() = default;
// Defined here, where Pattern is complete, because the unique_ptr member has to delete it.
Chunker::~Chunker() = default;

void Chunker::withText(std::string const& text, std::string const& delimiter) {
    if (text == data_ && delimiter == delim_) return;
    data_ = text;
    delim_ = delimiter;
}

Chunker::Pattern const* Chunker::Compiled() {
    if (compiled_ && compiledFrom_ == delim_) return pattern_.get();
    // Marked before compiling, so a failure is remembered too: a bad delimiter is compiled and
    // logged once, not at every search.
    compiled_ = true;
    compiledFrom_ = delim_;
    pattern_.reset();
    try {
        auto pattern = std::make_unique<Pattern>(Pattern{boost::regex(delim_, boost::regex::perl)});
        // A pattern that matches empty text would never move the walk on.
        if (boost::regex_search(std::string(), pattern->regex)) return nullptr;
        pattern_ = std::move(pattern);
    } catch (std::exception const& error) {
        platform::Log(platform::LogLevel::Debug, "delimiter \"" + delim_ + "\": " + error.what());
    }
    return pattern_.get();
}

long Chunker::indexOfDelimiter(std::string const& text) {
    if (text.empty()) return -1;
    matchLength_ = 0;
    unicodeMatchLength_ = 0;
    Pattern const* pattern = Compiled();
    if (pattern == nullptr) return -1;
    boost::smatch match;
    try {
        // The search itself can throw when a pattern proves too complex for the text; that counts
        // as no match.
        if (!boost::regex_search(text, match, pattern->regex)) return -1;
    } catch (std::exception const& error) {
        platform::Log(platform::LogLevel::Debug, "delimiter \"" + delim_ + "\": " + error.what());
        return -1;
    }
    // An empty match (a boundary inside the text) finds nothing, as above.
    if (match.length() == 0) return -1;
    matchLength_ = static_cast<std::size_t>(match.length());
    unicodeMatchLength_ = Utf16Length(std::string_view(text).substr(static_cast<std::size_t>(match.position()),
                                                                    matchLength_));
    return static_cast<long>(match.position());
}

void Chunker::enumerate(std::string const& text, Block const& block) {
    remainder_.clear();
    std::string rest = text;
    bool stop = false;
    long position;
    while (!stop && (position = indexOfDelimiter(rest)) >= 0) {
        std::size_t const at = static_cast<std::size_t>(position);
        // The position counts from the end of the previous delimiter, not from the start of the
        // text. For "a,bb,c" cut at commas the block gets 1 with "a", then 2 with "bb", and "c"
        // remains. A block that sets stop after "a" leaves "bb,c" as the remainder.
        block(position, rest.substr(0, deleteDelimiter_ ? at : at + matchLength_), stop);
        rest.erase(0, at + matchLength_);
    }
    remainder_ = rest;
}

int Chunker::chunks() {
    if (delim_.empty()) return 0;
    int count = 0;
    enumerate(data_, [&count](long, std::string const&, bool&) { ++count; });
    // Text after the last delimiter counts only when there is some: "a,b" and "a,b," both give 2.
    // The walk also replaces the remainder.
    return count + (remainder_.empty() ? 0 : 1);
}

Chunker::Range Chunker::getRange(int n) {
    if (delim_.empty()) return {};
    std::string_view rest = data_;
    std::size_t start = 0;
    long position;
    for (int k = 0; (position = indexOfDelimiter(std::string(rest))) >= 0; ++k) {
        std::size_t const at = static_cast<std::size_t>(position);
        // In "a,bb,c" piece 1 starts at byte 2 and has length 2, or 3 when delimiters are kept.
        if (k == n) return {start, deleteDelimiter_ ? at : at + matchLength_};
        start += at + matchLength_;
        rest.remove_prefix(at + matchLength_);
    }
    // An index beyond the last match gets the tail, here byte 5 with length 1.
    return {start, rest.size()};
}

std::string Chunker::getChunk(int n) {
    Range const range = getRange(n);
    return data_.substr(std::min(range.location, data_.size()), range.length);
}

Chunker::Range Chunker::getUnicodeRange(int n) {
    if (delim_.empty()) return {};
    std::string_view rest = data_;
    std::size_t start = 0;
    long position;
    for (int k = 0; (position = indexOfDelimiter(std::string(rest))) >= 0; ++k) {
        std::size_t const at = static_cast<std::size_t>(position);
        // The view advances in bytes while the answer counts UTF-16 units. In "é,b" piece 1 is at
        // byte 3 but at unit 2.
        std::size_t const before = Utf16Length(rest.substr(0, at));
        if (k == n) return {start, deleteDelimiter_ ? before : before + unicodeMatchLength_};
        start += before + unicodeMatchLength_;
        rest.remove_prefix(at + matchLength_);
    }
    return {start, Utf16Length(rest)};
}

}  // namespace weft
