/*
 * Translates the kinds this platform's pasteboard offers into those the program uses. ItemsOf
 * walks them in the order offered, puts most into a first item under their new names, and sets
 * addresses aside until the walk ends. The first address then joins that item, and each further
 * one gets an item of its own. LocalPath decides whether an address is stored as a file or as a
 * URL.
 */
#include "exchange/import/PasteboardKinds.h"

#include <glib.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

namespace weft {
namespace {

// Where a kind of this platform goes, unless the item already holds the kind it becomes.
struct Renamed {
    std::string_view from;
    char const* to;
};

constexpr Renamed kRenamed[] = {
    {"text/plain", PasteboardKinds::kPlainText},   {"UTF8_STRING", PasteboardKinds::kPlainText},
    {"STRING", PasteboardKinds::kPlainText},       {"TEXT", PasteboardKinds::kPlainText},
    {"application/rtf", PasteboardKinds::kRTF},    {"text/vcard", PasteboardKinds::kVCard},
    {"text/x-vcard", PasteboardKinds::kVCard},     {"text/directory", PasteboardKinds::kVCard},
    {"image/png", PasteboardKinds::kImage},        {"image/jpeg", PasteboardKinds::kImage},
    {"image/tiff", PasteboardKinds::kImage},       {"image/gif", PasteboardKinds::kImage},
    {"image/bmp", PasteboardKinds::kImage},
};

// These two kinds are handled apart from the table above because their texts have to be taken to
// pieces first.
constexpr std::string_view kURIList = "text/uri-list";
constexpr std::string_view kMozURL = "text/x-moz-url";

// CR, LF and CRLF each end one line, so "a\r\nb\n" gives "a", "b" and an empty line. Empty text
// gives one empty line, so the result always has a front.
std::vector<std::string> Lines(std::string const& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

// Browsers write this kind in UTF-16.
std::string Utf8OfMozURL(std::string const& bytes) {
    // A zero byte is taken as the sign of UTF-16; bytes without one, or of odd length, are
    // returned as they came.
    if (bytes.find('\0') == std::string::npos || bytes.size() % 2 != 0) return bytes;
    std::u16string units(bytes.size() / 2, u'\0');
    // Units are put together low byte first: 0x68 0x00 becomes U+0068.
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    glong written = 0;
    gchar* text = g_utf16_to_utf8(reinterpret_cast<gunichar2 const*>(units.data()),
                                  static_cast<glong>(units.size()), nullptr, &written, nullptr);
    if (text == nullptr) return {};
    std::string result(text, static_cast<std::size_t>(written));
    g_free(text);
    // Cuts at the first null, so that a terminator does not end up in the address or the name.
    result.erase(std::find(result.begin(), result.end(), '\0'), result.end());
    return result;
}

void PutURI(PasteboardData& item, std::string const& uri) {
    if (!PasteboardKinds::LocalPath(uri).empty())
        item.Put(PasteboardKinds::kFileURL, uri);
    else
        item.Put(PasteboardKinds::kURL, uri);
}

}  // namespace

std::string PasteboardKinds::LocalPath(std::string const& uri) {
    if (!uri.starts_with("file:")) return {};
    gchar* host = nullptr;
    gchar* path = g_filename_from_uri(uri.c_str(), &host, nullptr);
    // GLib allocates both strings, and owning them before the checks frees them on each return.
    std::unique_ptr<gchar, decltype(&g_free)> const ownedHost(host, g_free);
    std::unique_ptr<gchar, decltype(&g_free)> const ownedPath(path, g_free);
    if (path == nullptr) return {};
    if (host != nullptr && std::string_view(host) != "localhost") return {};
    return path;
}

std::vector<PasteboardData> PasteboardKinds::ItemsOf(PasteboardData const& read) {
    if (read.Empty()) return {};
    // There is one item from the start, so kinds other than addresses have a place even when no
    // address comes.
    std::vector<PasteboardData> items(1);
    PasteboardData& first = items.front();
    std::vector<std::string> uris;
    std::optional<std::string> mozURL;
    for (std::string const& type : read.Types()) {
        std::optional<std::string> const text = read.StringForType(type);
        if (type == kURIList) {
            // Lines that begin with # are comments in a URI list.
            for (std::string const& line : Lines(text.value_or(std::string())))
                if (!line.empty() && line.front() != '#') uris.push_back(line);
            continue;
        }
        if (type == kMozURL) {
            mozURL = Utf8OfMozURL(text.value_or(std::string()));
            continue;
        }
        auto const renamed = std::find_if(std::begin(kRenamed), std::end(kRenamed),
                                          [&](Renamed const& entry) { return entry.from == type; });
        std::string const kind = renamed != std::end(kRenamed) ? renamed->to : type;
        // The first kind offered wins: after UTF8_STRING, a later STRING maps to the same kind and
        // is dropped, even if the first had no text yet.
        if (first.Has(kind)) continue;
        if (text)
            first.Put(kind, *text);
        else
            first.Offer(kind);
    }
    if (mozURL) {
        std::vector<std::string> const lines = Lines(*mozURL);
        // The URI list takes precedence, and this address serves only when the list gave none. The
        // second line is the page's name and is kept either way.
        if (uris.empty() && !lines.front().empty()) uris.push_back(lines.front());
        if (lines.size() > 1 && !lines[1].empty()) first.Put(kURLName, lines[1]);
    }
    for (std::size_t i = 0; i < uris.size(); ++i) {
        // Growing the vector may move its items and leave the reference first dangling. It is used
        // after this loop only when there are no addresses, and then nothing was added.
        if (i > 0) items.emplace_back();
        PutURI(items.back(), uris[i]);
    }
    // A drag's list not read yet still offers its kinds, so that a drop can be accepted.
    if (uris.empty() && read.Has(std::string(kURIList)) && !read.StringForType(std::string(kURIList)))
        first.Offer(kURL);
    return items;
}

}  // namespace weft
