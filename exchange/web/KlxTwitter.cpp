/*
 * Posts status texts signed with OAuth 1.0a from a background queue. Post finds the account's
 * credentials on the caller's thread and queues a Send, which signs the request, sends it through
 * KlxInternet and stores the outcome under the lock for Result. Signature and Percent are static
 * and depend on their arguments alone. Queued work uses this object, so the destructor waits for
 * the queue before the members go.
 */
#include "exchange/web/KlxTwitter.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <sstream>

#include "exchange/web/KlxInternet.h"
#include "formats/keyring/Keyring.h"
#include "formats/settings/Prefs.h"
#include "platform/Log.h"

namespace weft {

namespace {

std::string Nonce() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    // Both bounds are inclusive: the array holds 62 characters and a terminating null, so 63 - 2 =
    // 61 is the index of the last character.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string nonce;
    for (int i = 0; i < 32; ++i) nonce += kLetters[pick(random)];
    return nonce;
}

void Log(std::string const& text) {
    platform::Log(platform::LogLevel::Warning, "Twitter: " + text);
}

}  // namespace

KlxTwitter::KlxTwitter(std::shared_ptr<Keyring> keyring) : keyring_(std::move(keyring)) {}

KlxTwitter::~KlxTwitter() {
    queue_.WaitUntilAllFinished();
}

std::string KlxTwitter::Post(std::string const& account, std::string const& status) const {
    std::optional<Credentials> credentials = twitterAccount(account);
    if (!credentials) {
        Log("no account named " + account + " is set up; nothing was posted");
        return {};
    }
    // The credentials and the text are copied into the task because it outlives this call; the raw
    // this is kept valid by the wait in the destructor.
    queue_.Add([this, credentials = std::move(*credentials), status] { Send(credentials, status); });
    return {};
}

std::string KlxTwitter::Result() const {
    std::lock_guard guard(lock_);
    return result_;
}

// Splits the setting at white space and compares whole names, case included: with "ann bob", "bob"
// is found but "bo" and "Bob" are not. An empty secret counts as a missing one, so credentials are
// returned complete or not at all.
std::optional<KlxTwitter::Credentials> KlxTwitter::twitterAccount(std::string const& account) const {
    std::istringstream names(Prefs::Get().GetString("TwitterAccounts"));
    std::string name;
    bool listed = false;
    while (!listed && names >> name) listed = name == account;
    if (!listed || !keyring_) return std::nullopt;
    Credentials credentials;
    for (auto [setting, field] : {std::pair{"TwitterConsumerKey", &Credentials::consumerKey},
                                  std::pair{"TwitterConsumerSecret", &Credentials::consumerSecret},
                                  std::pair{"TwitterToken", &Credentials::token},
                                  std::pair{"TwitterTokenSecret", &Credentials::tokenSecret}}) {
        std::optional<std::string> secret = keyring_->Lookup(setting, account);
        if (!secret || secret->empty()) return std::nullopt;
        credentials.*field = std::move(*secret);
    }
    return credentials;
}

// Encodes each byte by itself, so a space becomes "%20" and "é" in UTF-8 becomes "%C3%A9". The hex
// digits must be upper case, as OAuth signs the encoded text and the service compares the result.
std::string KlxTwitter::Percent(std::string const& text) {
    std::string encoded;
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
            continue;
        }
        char code[4];
        std::snprintf(code, sizeof code, "%%%02X", c);
        encoded += code;
    }
    return encoded;
}

std::string KlxTwitter::Signature(std::string const& method, std::string const& url,
                                  Parameters const& parameters, std::string const& consumerSecret,
                                  std::string const& tokenSecret) {
    std::vector<std::pair<std::string, std::string>> encoded;
    for (auto const& [name, value] : parameters) encoded.emplace_back(Percent(name), Percent(value));
    // OAuth orders parameters by their encoded names, then by their encoded values, so the sort
    // must follow the encoding.
    std::sort(encoded.begin(), encoded.end());
    std::string joined;
    for (auto const& [name, value] : encoded) joined += (joined.empty() ? "" : "&") + name + "=" + value;
    // The joined list is encoded a second time: b=2 and a=1 are joined as "a=1&b=2" and enter the
    // base as "a%3D1%26b%3D2". A space in a value thus ends up as "%2520".
    std::string base = method + "&" + Percent(url) + "&" + Percent(joined);
    // The "&" stays in the key even when one of the secrets is empty.
    std::string key = Percent(consumerSecret) + "&" + Percent(tokenSecret);

    std::unique_ptr<GHmac, decltype(&g_hmac_unref)> hmac(
        g_hmac_new(G_CHECKSUM_SHA1, reinterpret_cast<guchar const*>(key.data()), key.size()), &g_hmac_unref);
    g_hmac_update(hmac.get(), reinterpret_cast<guchar const*>(base.data()), static_cast<gssize>(base.size()));
    // A SHA-1 digest has 20 bytes, which Base64 turns into 28 characters.
    guint8 digest[20];
    gsize length = sizeof digest;
    g_hmac_get_digest(hmac.get(), digest, &length);
    std::unique_ptr<gchar, decltype(&g_free)> signature(g_base64_encode(digest, length), &g_free);
    return signature.get();
}

void KlxTwitter::Send(Credentials const& credentials, std::string const& status) const {
    std::string server = Prefs::Get().GetString("TwitterServer");
    while (!server.empty() && server.back() == '/') server.pop_back();
    if (server.empty()) return;
    std::string const url = server + kPath;
    Parameters oauth = {{"oauth_consumer_key", credentials.consumerKey},
                        {"oauth_nonce", Nonce()},
                        {"oauth_signature_method", "HMAC-SHA1"},
                        {"oauth_timestamp", std::to_string(std::time(nullptr))},
                        {"oauth_token", credentials.token},
                        {"oauth_version", "1.0"}};
    // The signature covers the status, but the status travels in the body and not in the header.
    // Hence two lists: this copy gains the status for signing, while the first gains the signature
    // for the header.
    Parameters signed_ = oauth;
    signed_.emplace_back("status", status);
    oauth.emplace_back("oauth_signature",
                       Signature("POST", url, signed_, credentials.consumerSecret, credentials.tokenSecret));
    std::string header = "Authorization: OAuth ";
    for (std::size_t i = 0; i < oauth.size(); ++i)
        header += (i == 0 ? "" : ", ") + Percent(oauth[i].first) + "=\"" + Percent(oauth[i].second) + "\"";

    KlxInternet internet;
    internet.SetLimit(kReplyLimit);
    internet.SetHeaders({header, "Content-Type: application/x-www-form-urlencoded"});
    // The body must carry the same status that was signed, or the service's own signature would
    // differ.
    std::string reply = internet.Send("POST", url, "status=" + Percent(status), kTimeout);
    auto response = internet.GetResponse();
    // With no answer the reason is logged and the result of an earlier post stays in place.
    if (!response) {
        Log(internet.Error());
        return;
    }
    std::string outcome = response->status >= 200 && response->status <= 299
                              ? "OK"
                              : "Error: Twitter status " + std::to_string(response->status);
    if (outcome != "OK") Log(outcome);
    std::lock_guard guard(lock_);
    result_ = outcome;
}

}  // namespace weft
