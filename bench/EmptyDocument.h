// Documents for benchmarks that start from nothing: no notes, and a keyring that holds nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "formats/document/Veska.h"
#include "formats/keyring/Keyring.h"
#include "model/document/DocumentServices.h"

namespace weft::bench {

class NoKeyring : public Keyring {
public:
    std::optional<std::string> Lookup(std::string const&, std::string const&) const override { return {}; }
    bool Store(std::string const&, std::string const&, std::string const&) override { return false; }
};

// A new document without notes; the plain document services are installed on first use.
inline std::unique_ptr<Veska> NewDocument() {
    static bool const installed = [] {
        DocumentServices::Install(std::make_shared<DocumentServices>());
        return true;
    }();
    (void)installed;
    return std::make_unique<Veska>(std::make_shared<NoKeyring>());
}

}  // namespace weft::bench
