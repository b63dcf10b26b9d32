// One document shared by the import fuzz targets: making a document takes far longer than an
// import of a small input, so each input starts from the same document emptied of its notes.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "formats/document/Veska.h"
#include "formats/keyring/Keyring.h"
#include "model/document/DocumentServices.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeDeleter.h"

// Fontconfig keeps its configuration, read for the default text font, for the whole process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace weft::fuzz {

class NoKeyring : public Keyring {
public:
    std::optional<std::string> Lookup(std::string const&, std::string const&) const override { return {}; }
    bool Store(std::string const&, std::string const&, std::string const&) override { return false; }
};

inline Veska& EmptiedDocument() {
    static Veska& document = *[] {
        DocumentServices::Install(std::make_shared<DocumentServices>());
        return new Veska(std::make_shared<NoKeyring>());
    }();
    while (Node* note = document.Root()->Son()) NodeDeleter(note).Delete();
    return document;
}

}  // namespace weft::fuzz
