#include "exchange/web/SimplenoteDeletion.h"

#include <memory>

#include "exchange/web/SimplenoteImporter.h"
#include "model/document/Hypertext.h"

namespace weft {

// No account is needed to decide, so the keyring is not asked.
bool SimplenoteDeletion::Imports(Node const* note) const {
    return SimplenoteImporter(document_, {}, {}).Imports(note);
}

// Logging in uses the password from the keyring, which only a trusted document may.
void SimplenoteDeletion::Delete(std::string const& key) {
    if (!document_->IsTrusted()) return;
    auto importer = std::make_shared<SimplenoteImporter>(document_);
    if (importer->Authorize()) importer->Client().Delete(key);
}

void SimplenoteDeletion::Install() {
    NoteService::Install([](Hypertext* document) { return std::make_shared<SimplenoteDeletion>(document); });
}

}  // namespace weft
