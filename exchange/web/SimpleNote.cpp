/*
 * Talks to the note service over HTTP by building a path and query for each operation and passing
 * them through Request, the one place where the base address is joined on and the timeout applied.
 * Operations on notes obtain their token from GetToken, which logs in first when the kept one has
 * aged out. The login reads the response status from the same network object that carried the
 * request, so both must go through network_. Listing is left to index_, which comes back through
 * Request for its pages.
 */
#include "exchange/web/SimpleNote.h"

#include <atomic>
#include <cstdio>
#include <sstream>

#include "exchange/web/KlxInternet.h"
#include "exchange/web/URL.h"
#include "formats/settings/Prefs.h"
#include "foundation/data/Base64.h"
#include "foundation/data/JsonParser.h"
#include "platform/Log.h"

namespace weft {

SimpleNote::SimpleNote(std::string email, std::string password)
    : base_(Prefs::Get().GetString("SimplenoteServer")),
      email_(std::move(email)),
      password_(std::move(password)),
      network_(std::make_shared<KlxInternet>()) {}

SimpleNote::~SimpleNote() = default;

void SimpleNote::SetNetwork(std::shared_ptr<KlxInternet> network) {
    network_ = std::move(network);
}

bool SimpleNote::TokenIsCached() const {
    // The Never test comes first because no login has happened yet then. A token taken at second 0
    // is still used at 3599 and renewed from 3600 on.
    return !tokenTime_.IsNever() && clock_().SecondsSince(tokenTime_) < kTokenLife;
}

std::string SimpleNote::GetToken() {
    if (TokenIsCached()) return token_;
    std::string form = "email=" + URL::Escaped(email_) + "&password=" + URL::Escaped(password_);
    std::string token = Request("POST", "/api/login", {}, Base64::Encode(form));
    // The body alone cannot tell a token from an error text, so the status decides. Without a
    // service address Request returns an empty string, and the token.empty() test below rejects
    // the login whatever the response holds.
    auto response = network_ ? network_->GetResponse() : std::nullopt;
    bool success = response && response->status >= 200 && response->status < 300;
    if (!success || token.empty()) return {};
    token_ = std::move(token);
    tokenTime_ = clock_();
    return token_;
}

void SimpleNote::Delete(std::string const& key) {
    Request("GET", "/api/delete", {{"key", key}, {"auth", GetToken()}, {"email", email_}});
}

std::string SimpleNote::GetNote(std::string const& key) {
    return Request("GET", "/api2/data/" + key, {{"auth", GetToken()}, {"email", email_}});
}

int SimpleNote::GetIndex(SetList const& filter) {
    return index_.Fetch(filter);
}

JsonToken SimpleNote::Upload(int i, std::string const& content, unsigned version, std::string const& tags) {
    // Tags go in as they are, so the caller must pass finished JSON, while content is quoted here.
    // Content a"b, version 3 and tags ["x"] give {"content":"a\"b" , "version":3 , "tags":["x"]}.
    std::string body = "{\"content\":" + Quoted(content) + " , \"version\":" + std::to_string(version) +
                       " , \"tags\":" + tags + "}";
    std::string answer =
        Request("POST", "/api2/data/" + Key(i), {{"auth", GetToken()}, {"email", email_}}, body);
    if (answer.empty()) return JsonToken::Error("no answer");
    std::istringstream in(answer);
    return JsonParser(in).Parse();
}

std::string SimpleNote::Quoted(std::string const& text) const {
    std::string quoted = "\"";
    // Read as unsigned, the bytes of a multibyte UTF-8 character are 0x80 or more and are copied
    // through. As signed chars they could be negative and would fall under the c < 0x20 test.
    for (unsigned char c : text) {
        switch (c) {
            case '"':
            case '\\':
                quoted += '\\';
                quoted += static_cast<char>(c);
                break;
            case '\t':
                quoted += "\\t";
                break;
            case '\n':
            case '\r':
                quoted += "\\n";
                break;
            default:
                if (c < 0x20) {
                    char code[7];
                    std::snprintf(code, sizeof code, "\\u%04X", c);
                    quoted += code;
                } else {
                    quoted += static_cast<char>(c);
                }
        }
    }
    return quoted + '"';
}

std::string SimpleNote::Request(std::string const& method, std::string const& path,
                                std::vector<std::pair<std::string, std::string>> const& query,
                                std::string const& body) {
    if (base_.empty()) {
        // The flag is shared by all clients in the process, and exchange lets just one caller see
        // false, so the warning is logged once even when several threads arrive together.
        static std::atomic<bool> told{false};
        if (!told.exchange(true))
            platform::Log(platform::LogLevel::Warning,
                          "No note service address is set; notes are not synchronised");
        return {};
    }
    URL url(base_ + path, network_);
    for (auto const& [name, value] : query) url.Add(name, value);
    // A method other than "POST" is sent as a GET, and its body is ignored.
    return method == "POST" ? url.Post(body, kTimeout) : url.Get(kTimeout);
}

}  // namespace weft
