#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "language/services/StatusPoster.h"
#include "platform/OperationQueue.h"

namespace weft {

class Keyring;

// Posts status texts to the status service at the machine's "TwitterServer" setting (empty:
// nothing is sent), each as a POST of its "status" signed with OAuth 1.0a (HMAC-SHA1). The
// accounts are the user names of the "TwitterAccounts" setting; each one's consumer key and
// secret and access token and secret live in the keyring, never in a document, the preferences
// or the log. A name that is not among them posts nothing. Posts run on a queue of their own;
// the action language asks only for trusted documents.
class KlxTwitter : public StatusPoster {
public:
    static constexpr double kTimeout = 15;
    // Longer replies fail.
    static constexpr std::size_t kReplyLimit = 1024 * 1024;
    static constexpr char kPath[] = "/1.1/statuses/update.json";

    struct Credentials {
        std::string consumerKey;
        std::string consumerSecret;
        std::string token;
        std::string tokenSecret;
    };
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    explicit KlxTwitter(std::shared_ptr<Keyring> keyring);
    // Waits for the posts under way.
    ~KlxTwitter() override;
    KlxTwitter(KlxTwitter const&) = delete;
    KlxTwitter& operator=(KlxTwitter const&) = delete;

    // Queues the post and answers the outcome known now, which is the empty text.
    std::string Post(std::string const& account, std::string const& status) const override;

    // The outcome of the last post that was answered: "OK" for a status from 200 to 299,
    // otherwise "Error: Twitter status " and the status; empty until then.
    std::string Result() const;
    void WaitUntilAllFinished() const { queue_.WaitUntilAllFinished(); }

    // The credentials of the account of that user name; none when the settings do not list
    // the name or the keyring lacks any of the four.
    std::optional<Credentials> twitterAccount(std::string const& account) const;

    // The Base64 HMAC-SHA1 signature of the request with all its parameters (the OAuth ones
    // included), keyed by the two secrets.
    static std::string Signature(std::string const& method, std::string const& url,
                                 Parameters const& parameters, std::string const& consumerSecret,
                                 std::string const& tokenSecret);
    // Every byte but ASCII letters, digits and "-._~" as %XX.
    static std::string Percent(std::string const& text);

private:
    void Send(Credentials const& credentials, std::string const& status) const;

    std::shared_ptr<Keyring> keyring_;
    mutable std::mutex lock_;
    mutable std::string result_;
    mutable platform::OperationQueue queue_{5, "org.weftwander.status"};
};

}  // namespace weft
