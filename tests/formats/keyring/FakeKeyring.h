/*
 * Keeps secrets in a map keyed by setting and account, so tests can supply a Keyring whose
 * contents last only as long as the object.
 */
#pragma once

#include <map>
#include <utility>

#include "formats/keyring/Keyring.h"

namespace weft::test {

// A keyring held in memory.
class FakeKeyring : public Keyring {
public:
    std::optional<std::string> Lookup(std::string const& setting, std::string const& account) const override {
        auto found = secrets_.find({setting, account});
        if (found == secrets_.end()) return std::nullopt;
        return found->second;
    }
    // An empty secret erases the entry, so Lookup then gives nullopt rather than an empty string.
    // Erasing an absent pair changes nothing.
    bool Store(std::string const& setting, std::string const& account, std::string const& secret) override {
        if (secret.empty())
            secrets_.erase({setting, account});
        else
            secrets_[{setting, account}] = secret;
        return true;
    }
    std::size_t Size() const { return secrets_.size(); }

private:
    std::map<std::pair<std::string, std::string>, std::string> secrets_;
};

}  // namespace weft::test
