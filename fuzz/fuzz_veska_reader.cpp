// Reads arbitrary bytes as a stored document into an emptied document, then pastes the same
// bytes as a clip into it. Making a document takes far longer than reading a small one, so one
// document serves every input and is emptied of its notes before each. A failed read must say why; after
// every read no two notes share an identity number, and pasting never renumbers a note that was there before.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "formats/keyring/Keyring.h"
#include "formats/document/Veska.h"
#include "formats/document/VeskaReader.h"
#include "model/document/DocumentServices.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeDeleter.h"
#include "model/collections/NodeFinder.h"
#include "platform/OperationQueue.h"

// Fontconfig keeps its configuration, read for the default text font, for the whole process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace {

class NoKeyring : public weft::Keyring {
public:
    std::optional<std::string> Lookup(std::string const&, std::string const&) const override { return {}; }
    bool Store(std::string const&, std::string const&, std::string const&) override { return false; }
};

std::map<weft::Node*, std::uint32_t> Identities(weft::Hypertext const& document) {
    std::map<weft::Node*, std::uint32_t> numbers;
    std::map<std::uint32_t, int> uses;
    document.Apply([&](weft::Node* note) {
        numbers[note] = note->GetID().GetID();
        if (++uses[note->GetID().GetID()] > 1) std::abort();
    });
    return numbers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static weft::Veska& document = *[] {
        weft::DocumentServices::Install(std::make_shared<weft::DocumentServices>());
        return new weft::Veska(std::make_shared<NoKeyring>());
    }();
    while (weft::Node* note = document.Root()->Son()) weft::NodeDeleter(note).Delete();
    std::string text(reinterpret_cast<const char*>(data), size);
    weft::VeskaReader reader(document.Root(), nullptr, true);
    bool const parsed = reader.Parse(text);
    // The notes' words are taken on the document's queue, as the program has them taken after
    // a read; the process may end after any input, and the pass must not outlive what it reads.
    document.TakeOwedWords();
    document.IndexQueue().WaitUntilAllFinished();
    if (!parsed) {
        if (reader.ErrorMessage().empty()) std::abort();
        return 0;
    }
    std::map<weft::Node*, std::uint32_t> before = Identities(document);
    weft::NodeVector made;
    weft::NodeFinder(&document).FromScrap(text, document.Root(), document.Root()->Son(), made);
    std::map<weft::Node*, std::uint32_t> after = Identities(document);
    for (auto [note, number] : before) {
        auto found = after.find(note);
        if (found != after.end() && found->second != number) std::abort();
    }
    return 0;
}
