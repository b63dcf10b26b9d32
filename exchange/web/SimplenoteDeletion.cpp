#include "exchange/web/SimplenoteDeletion.h"

#include <memory>

#include "exchange/web/SimplenoteImporter.h"

namespace weft {

// No account is needed to decide, so the keyring is not asked.
bool SimplenoteDeletion::Imports(Node const* note) const {
    return SimplenoteImporter(document_, {}, {}).Imports(note);
}

void SimplenoteDeletion::Delete(std::string const& key) {
    auto importer = std::make_shared<SimplenoteImporter>(document_);
    if (importer->Authorize()) importer->Client().Delete(key);
}

void SimplenoteDeletion::Install() {
    NoteService::Install([](Hypertext* document) { return std::make_shared<SimplenoteDeletion>(document); });
}

}  // namespace weft
