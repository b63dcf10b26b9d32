#pragma once

#include "formats/keyring/Keyring.h"

namespace weft {

// The session keyring through libsecret, opened by the first lookup or store. Failures (no
// library, no secret service running) read as no secret and store nothing.
class SecretKeyring : public Keyring {
public:
    std::optional<std::string> Lookup(std::string const& setting, std::string const& account) const override;
    bool Store(std::string const& setting, std::string const& account, std::string const& secret) override;
};

}  // namespace weft
