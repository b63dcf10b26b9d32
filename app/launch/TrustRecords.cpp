/*
 * Keeps the trust in documents as lines of one string in the global preferences. Trusting a file
 * replaces its line with a digest of what it holds now; asking about it digests the file again and
 * looks for exactly that line. Any change to the bytes or the path therefore ends the trust.
 */
#include "app/launch/TrustRecords.h"

#include <glib.h>

#include <memory>
#include <optional>
#include <sstream>

#include "formats/settings/Prefs.h"
#include "foundation/files/SFile.h"

namespace weft {

namespace {

constexpr char kKey[] = "TrustedDocuments";

// One record a line: the digest, a space, the path with its spaces and line breaks escaped.
std::string Escaped(std::string const& path) {
    // The slash and UTF-8 letters stay readable; a space becomes "%20" and a line break "%0A", so
    // "/a b.klx" is kept as "/a%20b.klx". A path can thus neither split a record nor add one.
    std::unique_ptr<char, decltype(&g_free)> escaped(g_uri_escape_string(path.c_str(), "/", TRUE), &g_free);
    return escaped.get();
}

std::optional<std::string> DigestOfFile(std::string const& path) {
    std::optional<std::string> bytes = SFile(path).ReadData();
    if (!bytes) return std::nullopt;
    return TrustRecords::Digest(*bytes);
}

// The records other than the path's.
std::string OthersThan(std::string const& records, std::string const& escapedPath) {
    std::istringstream lines(records);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        std::size_t const space = line.find(' ');
        // The digest is hexadecimal, so the first space is where the path begins. A line without a
        // space is no record and is dropped too.
        if (space == std::string::npos || line.compare(space + 1, std::string::npos, escapedPath) == 0)
            continue;
        kept += line + "\n";
    }
    return kept;
}

}  // namespace

std::string TrustRecords::Digest(std::string_view bytes) {
    std::unique_ptr<GChecksum, decltype(&g_checksum_free)> checksum(g_checksum_new(G_CHECKSUM_SHA256),
                                                                    &g_checksum_free);
    g_checksum_update(checksum.get(), reinterpret_cast<guchar const*>(bytes.data()),
                      static_cast<gssize>(bytes.size()));
    // The text belongs to the checksum; it is copied into the result before the checksum is freed.
    return g_checksum_get_string(checksum.get());
}

bool TrustRecords::IsTrusted(std::string const& path) const {
    if (path.empty()) return false;
    std::string const escaped = Escaped(path);
    // Leaving out the path's record shortens the text, so an equal length below means there was
    // none.
    std::string const records = Prefs::Get().GetString(kKey);
    // A large file is read and digested only when there is a record of it to compare with.
    if (OthersThan(records, escaped).size() == records.size()) return false;
    std::optional<std::string> digest = DigestOfFile(path);
    if (!digest) return false;
    std::string const record = *digest + " " + escaped;
    std::istringstream lines(records);
    for (std::string line; std::getline(lines, line);)
        if (line == record) return true;
    return false;
}

bool TrustRecords::Trust(std::string const& path) {
    std::optional<std::string> digest = path.empty() ? std::nullopt : DigestOfFile(path);
    if (!digest) return false;
    std::string const escaped = Escaped(path);
    Prefs& preferences = Prefs::Get();
    preferences.SetString(kKey,
                          OthersThan(preferences.GetString(kKey), escaped) + *digest + " " + escaped + "\n");
    // The record is set by now: a failed write answers false but does not take it back.
    preferences.HasChanged(true);
    return preferences.ToPreferencesFile();
}

}  // namespace weft
