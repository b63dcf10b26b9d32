/*
 * Represents a file as a path text and a validity flag, and does the disk work behind it. The text
 * is kept unexpanded; NSPath replaces "~" whenever the disk, a name or a URL is needed. Reading
 * passes through ReadData, which reports failure, to Read, which guesses the encoding and gives
 * UTF-8. Create writes through FileReplacement, so the old content stays until the new is
 * complete. Nothing about the file is cached, so each question asks the disk afresh.
 */
#include "foundation/files/SFile.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "foundation/files/FileReplacement.h"
#include "foundation/text/UnicodeString.h"
#include "platform/Log.h"

namespace weft {
namespace fs = std::filesystem;
namespace {

// An unset or empty HOME falls back to GLib's answer.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : g_get_home_dir();
}

// "~" and "~/..." name the home folder; "~user" is left alone.
std::string ExpandTilde(std::string const& path) {
    if (path.empty() || path[0] != '~' || (path.size() > 1 && path[1] != '/')) return path;
    return HomeFolder() + path.substr(1);
}

// Trailing slashes do not count: "/a/b/" gives "b", while "/" stays "/".
std::string LastComponent(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path == "/") return path;
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Closes the converter on each way out of Decode.
struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};

// Decodes with an ICU converter that stops at the first byte it cannot map.
std::optional<std::string> Decode(std::string const& bytes, char const* encoding) {
    UErrorCode error = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(encoding, &error));
    if (U_FAILURE(error)) return std::nullopt;
    // By default ICU puts a substitute character for bytes it cannot map, and a wrong encoding
    // would pass for a right one. A failure here needs no check of its own, since ICU calls do
    // nothing once error holds one.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    icu::UnicodeString text(bytes.data(), static_cast<int32_t>(bytes.size()), converter.get(), error);
    if (U_FAILURE(error)) return std::nullopt;
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

bool HasUTF16ByteOrderMark(std::string const& bytes) {
    // The marks are written as char literals because char may be signed: a byte compared with the
    // integer 0xFF would then never match.
    return bytes.size() >= 2 &&
           ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> DecodePercentEscapes(std::string const& text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Both digits must lie inside the text, so a "%" or "%4" at the end is refused. For "%20"
        // the digits 2 and 0 give 2 * 16 + 0 = 32, a blank.
        int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low < 0) return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // Checked only at the end because one character may take several escapes: "%C3%A9" is a whole
    // one, while "%E9" alone is refused.
    if (!IsUTF8(decoded)) return std::nullopt;
    return decoded;
}

bool StartsWith(std::string const& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// Takes the text as it stands: no URL prefix is removed, no escape decoded, and even an empty path
// counts as valid.
SFile::SFile(std::string path) : path_(std::move(path)), valid_(true) {}

SFile::SFile(std::u16string_view platformText) {
    std::string text;
    icu::UnicodeString(false, platformText.data(), static_cast<int32_t>(platformText.size()))
        .toUTF8String(text);
    for (std::string_view prefix : {"file://localhost", "file://"})
        if (StartsWith(text, prefix)) {
            text.erase(0, prefix.size());
            break;
        }
    if (!text.empty() && text[0] != '/' && text[0] != '~') {
        std::error_code error;
        text = (fs::current_path(error) / text).string();
    }
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    // Text with a malformed escape, such as "100%", sets neither member.
    if (auto decoded = DecodePercentEscapes(text)) {
        path_ = std::move(*decoded);
        valid_ = true;
    }
}

// Both sides are expanded and made absolute, so different spellings of a path can be equal; links
// are not followed.
bool SFile::operator==(SFile const& other) const {
    return URL() == other.URL();
}

std::string SFile::NSPath() const {
    return ExpandTilde(UnixPath());
}

std::string SFile::Extension() const {
    std::string name = LastComponent(UnixPath());
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Cuts at the last dot: "a.tar.gz" gives "a.tar", and a name without a dot stays whole. ".profile"
// gives an empty text, which the folder listings take as the sign of a hidden name.
std::string SFile::NameWithoutExtension() const {
    std::string name = Name();
    return name.substr(0, name.rfind('.'));
}

std::string SFile::URL() const {
    std::error_code error;
    fs::path absolute = fs::absolute(NSPath(), error);
    // GLib accepts only an absolute path here and answers null otherwise, which becomes an empty
    // URL.
    gchar* uri = g_filename_to_uri(absolute.c_str(), nullptr, nullptr);
    std::string url = uri ? uri : "";
    g_free(uri);
    return url;
}

std::optional<std::string> SFile::ReadData() const {
    if (!valid_) return std::nullopt;
    std::ifstream in(NSPath(), std::ios::binary);
    if (!in) return std::nullopt;
    // The buffer throws when a read fails (a folder opens but cannot be read).
    try {
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return bytes;
    } catch (std::exception const&) {
        return std::nullopt;
    }
}

// The encodings are tried from the strictest to the one that accepts anything. A UTF-16 mark
// contains bytes that UTF-8 never uses, so the first test cannot claim such text. An unreadable
// file and an empty one both give an empty text; ReadData tells them apart.
std::string SFile::Read() const {
    auto bytes = ReadData();
    if (!bytes) return {};
    if (IsUTF8(*bytes)) return *bytes;
    // Mac Roman maps every byte, so UTF-16 must be recognised by its mark before it.
    if (HasUTF16ByteOrderMark(*bytes))
        if (auto text = Decode(*bytes, "UTF-16")) return *text;
    return Decode(*bytes, "macintosh").value_or(std::string());
}

// An invalid file (a refused name, or a copy of the null file) names nothing, whatever its
// text would resolve to from the working folder.
bool SFile::Exists() const {
    if (!valid_) return false;
    std::error_code error;
    return fs::exists(NSPath(), error);
}

bool SFile::IsDirectory() const {
    if (!valid_) return false;
    std::error_code error;
    return fs::is_directory(NSPath(), error);
}

// Zero may mean an empty file or a size that could not be read.
std::int64_t SFile::FileSize() const {
    if (!valid_) return 0;
    std::error_code error;
    auto size = fs::file_size(NSPath(), error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

std::int64_t SFile::GetLength() const {
    return FileSize();
}

std::string SFile::NSDisplayName() const {
    return DisplayName();
}

std::string SFile::DisplayName() const {
    return LastComponent(NSPath());
}

std::string SFile::Name() const {
    return DisplayName();
}

// A file that does not exist is not read-only.
bool SFile::ReadOnly() const {
    return Exists() && access(NSPath().c_str(), W_OK) != 0;
}

bool SFile::Create(std::string const& text) const {
    if (!valid_) return false;
    FileReplacement file(NSPath());
    // If Write fails, Commit is not called, and the destructor removes the unfinished file.
    return file.Write(text) && file.Commit();
}

bool SFile::CreateDirectory() const {
    if (!valid_) return false;
    std::error_code error;
    fs::create_directories(NSPath(), error);
    // Asks for the outcome, because create_directories answers false when the folder was there
    // already.
    return fs::is_directory(NSPath(), error);
}

bool SFile::Delete() const {
    if (!valid_) return false;
    std::error_code error;
    fs::path path = NSPath();
    // Looks at the link itself, so a link whose target is gone can still be deleted. remove_all
    // then takes away the link and not its target, but a real folder goes with all its contents.
    if (!fs::exists(fs::symlink_status(path, error))) return false;
    return fs::remove_all(path, error) > 0 && !error;
}

// Works on the text alone: "/a/b/" gives "/a", "/a" gives "/", "/" stays itself, and a bare name
// gives an empty path.
SFile SFile::Parent() const {
    std::string path = UnixPath();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return SFile(std::string());
    return SFile(slash == 0 ? std::string("/") : path.substr(0, slash));
}

bool SFile::IsMyDocument() const {
    return Extension() == "klx";
}

// Logs and answers false without touching the disk, so a caller sees an ordinary failure.
bool NotAFile::Create(std::string const&) const {
    platform::Log(platform::LogLevel::Warning, "NotAFile: creating a file!");
    return false;
}

bool NotAFile::CreateDirectory() const {
    platform::Log(platform::LogLevel::Warning, "NotAFile: creating directory!");
    return false;
}

}  // namespace weft
