/*
 * Stands in for a note web service so that client code can be tested over real HTTP without
 * leaving the machine. Tests fill it with Add, let the client log in and send requests, then check
 * the stored notes with Get and the traffic with To and Count. Requests arrive in Answer, which
 * parses them with FormPairs, checks the token and replies from the stored notes. A lock guards
 * the notes, which both the test and the request handler use.
 */
#pragma once

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "exchange/web/KlxInternet.h"
#include "formats/settings/Prefs.h"
#include "foundation/data/Base64.h"
#include "tests/model/web/LoopbackServer.h"

namespace weft::test {

// The query or form text's pairs, percent-decoded.
inline std::map<std::string, std::string> FormPairs(std::string const& text) {
    // An escape needs two characters after the percent sign; otherwise the sign is copied as it
    // is. In "a%40b" the digits 40 become '@' and the index skips past them. A '+' is not turned
    // into a space.
    auto decode = [](std::string const& part) {
        std::string out;
        for (std::size_t i = 0; i < part.size(); ++i) {
            if (part[i] == '%' && i + 2 < part.size()) {
                out += static_cast<char>(std::strtol(part.substr(i + 1, 2).c_str(), nullptr, 16));
                i += 2;
            } else {
                out += part[i];
            }
        }
        return out;
    };
    std::map<std::string, std::string> pairs;
    std::size_t start = 0;
    // Without the check for empty text, an empty query would yield one pair with an empty key.
    // Splitting comes before decoding, so an encoded '&' or '=' stays within its value.
    while (start <= text.size() && !text.empty()) {
        std::size_t end = text.find('&', start);
        // At the last pair end is npos, and substr cuts the oversized length to what is left.
        std::string pair = text.substr(start, end - start);
        std::size_t equals = pair.find('=');
        // A part without '=' becomes a key with an empty value, and a repeated key keeps its last
        // value.
        pairs[decode(pair.substr(0, equals))] =
            equals == std::string::npos ? "" : decode(pair.substr(equals + 1));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return pairs;
}

// The note service as the client expects it, on a loopback server: one account, notes with
// keys, an index read in pages whose mark is the position of the next note, and a record of
// what was asked. The machine's service address points at it while it lives.
class FakeNoteService {
public:
    // Json writes deleted and tags without quotes, so they must hold JSON text such as false or
    // []. Clearing hasContent leaves the content field out of the reply altogether.
    struct Note {
        std::string key{};
        std::string content{};
        int syncnum = 1;
        int version = 1;
        std::string modifydate = "1700000000";
        std::string deleted = "false";
        std::string tags = "[]";
        bool hasContent = true;
    };

    FakeNoteService() : server_([this](LoopbackRequest const& request) { return Answer(request); }) {
        KlxInternet::AllowLoopbackHttp(true);
        Prefs::Get().SetString("SimplenoteServer", server_.URL(""));
    }
    // Both settings go to fixed values, not to what they were before, so two services should not
    // live at the same time: the first to go would clear the address for the other.
    ~FakeNoteService() {
        Prefs::Get().SetString("SimplenoteServer", "");
        KlxInternet::AllowLoopbackHttp(false);
    }

    void Add(Note note) {
        std::lock_guard guard(lock_);
        notes_.push_back(std::move(note));
    }
    // Returns a copy, so later updates do not show in it. An unknown key gives a default note,
    // recognisable by its empty key.
    Note Get(std::string const& key) {
        std::lock_guard guard(lock_);
        for (Note const& note : notes_)
            if (note.key == key) return note;
        return {};
    }
    // The requests to the path (without the query), in order.
    std::vector<LoopbackRequest> To(std::string const& method, std::string const& path) const {
        std::vector<LoopbackRequest> found;
        for (LoopbackRequest const& request : server_.Requests())
            if (request.method == method && request.path == path) found.push_back(request);
        return found;
    }
    // Matches the start of the path, unlike To, so "/api2/data/" counts the requests for any note.
    std::size_t Count(std::string const& method, std::string const& prefix) const {
        std::size_t count = 0;
        for (LoopbackRequest const& request : server_.Requests())
            if (request.method == method && request.path.rfind(prefix, 0) == 0) ++count;
        return count;
    }
    LoopbackServer& Server() { return server_; }

    // Tests set these fields directly, without the lock, so set them before the client starts
    // asking.
    std::string email = "me@x.org";
    std::string password = "secret";
    std::string token = "TOKEN";
    // An index whose every page names a further one.
    bool endlessMarks = false;
    // When set, the answer to every update.
    std::string updateAnswer;

private:
    // Strings are inserted unescaped: a quote or line break in the content must already be written
    // as a JSON escape.
    static std::string Json(Note const& note, bool withContent) {
        std::string text = "{\"key\":\"" + note.key + "\",\"syncnum\":" + std::to_string(note.syncnum) +
                           ",\"version\":" + std::to_string(note.version) + ",\"modifydate\":\"" +
                           note.modifydate + "\",\"deleted\":" + note.deleted + ",\"tags\":" + note.tags;
        if (withContent && note.hasContent) text += ",\"content\":\"" + note.content + "\"";
        return text + "}";
    }

    LoopbackServer::Page Answer(LoopbackRequest const& request) {
        std::lock_guard guard(lock_);
        auto query = FormPairs(request.query);
        // Login comes before the token check because it is what hands the token out. Its body is a
        // Base64-encoded form.
        if (request.path == "/api/login") {
            auto form = FormPairs(Base64::Decode(request.body));
            if (form["email"] != email || form["password"] != password)
                return {401, "text/plain", "no such account"};
            return {200, "text/plain", token};
        }
        if (query["auth"] != token) return {401, "text/plain", "log in first"};
        if (request.path == "/api2/index") {
            // With five notes and a length of 2, the pages start at 0, 2 and 4. The first two
            // carry the marks "2" and "4"; the third has none, since 4 + 2 reaches past the end.
            // The length must be present, as stoul throws on empty text.
            std::size_t from = query.count("mark") ? std::stoul(query["mark"]) : 0;
            std::size_t length = std::stoul(query["length"]);
            std::string data;
            for (std::size_t i = from; i < notes_.size() && i < from + length; ++i)
                data += (data.empty() ? "" : ",") + Json(notes_[i], false);
            std::string page = "{\"count\":" + std::to_string(notes_.size()) + ",\"data\":[" + data + "]";
            if (endlessMarks || from + length < notes_.size())
                page += ",\"mark\":\"" + std::to_string(from + length) + "\"";
            return {200, "application/json", page + "}"};
        }
        if (request.path == "/api/delete") {
            // The note is only marked, so it stays in the index and can still be fetched. An
            // unknown key is answered with 200 as well.
            for (Note& note : notes_)
                if (note.key == query["key"]) note.deleted = "true";
            return {200, "text/plain", ""};
        }
        std::string const data = "/api2/data/";
        if (request.path.rfind(data, 0) == 0) {
            std::string key = request.path.substr(data.size());
            for (Note& note : notes_) {
                if (note.key != key) continue;
                if (request.method == "GET") return {200, "application/json", Json(note, true)};
                // A set updateAnswer is returned before the counters move. Otherwise an update
                // raises both numbers and returns the note, but the request's body is not stored,
                // so the content stays as added.
                if (!updateAnswer.empty()) return {200, "application/json", updateAnswer};
                ++note.syncnum;
                ++note.version;
                return {200, "application/json", Json(note, true)};
            }
        }
        return {404, "text/plain", "not here"};
    }

    std::mutex lock_;
    std::vector<Note> notes_;
    // Declared last so that it is built after the lock, the notes and the public fields its
    // handler uses, and destroyed before them.
    LoopbackServer server_;
};

}  // namespace weft::test
