#pragma once

#include <memory>
#include <optional>
#include <string>

namespace weft {

// Where web-service passwords live instead of documents and preference files. A secret is
// found by the setting that asks for it (e.g. "MailPassword") and the account it belongs to.
class Keyring {
public:
    virtual ~Keyring() = default;

    virtual std::optional<std::string> Lookup(std::string const& setting,
                                              std::string const& account) const = 0;
    // Storing the empty text removes the secret.
    virtual bool Store(std::string const& setting, std::string const& account, std::string const& secret) = 0;

    // The user's session keyring.
    static std::shared_ptr<Keyring> System();
};

}  // namespace weft
