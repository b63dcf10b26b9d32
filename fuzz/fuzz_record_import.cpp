// Reads arbitrary text as vCards, as RIS references and as OPML into notes. A card or reference
// that is not valid changes nothing; OPML that does not parse builds nothing and says why.
// Whatever was read saves, and opens again with the same notes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exchange/readers/OPMLReader.h"
#include "exchange/readers/Ref.h"
#include "exchange/readers/VCard.h"
#include "fuzz/ImportDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    weft::Veska& document = weft::fuzz::EmptiedDocument();
    std::string const text(reinterpret_cast<const char*>(data), size);
    weft::Node* card = weft::Node::Create("untitled", document.Root(), nullptr, 0, 0);
    weft::VCard vcard(text);
    vcard.For(card);
    if (!vcard.IsValid() && card->GetString("RawData") != "") std::abort();
    weft::Node* cards = weft::Node::Create("untitled", document.Root(), nullptr, 0, 0);
    if (static_cast<std::size_t>(weft::VCard::ImportAll(text, cards).size()) >
        weft::VCard::Cards(text).size())
        std::abort();

    weft::Node* reference = weft::Node::Create("untitled", document.Root(), nullptr, 0, 0);
    weft::Ref ref(text);
    ref.Set(reference);
    if (!ref.IsValid() && reference->GetString("ReferenceRIS") != "") std::abort();
    weft::Node* references = weft::Node::Create("untitled", document.Root(), nullptr, 0, 0);
    if (static_cast<std::size_t>(weft::Ref::ImportAll(text, references).size()) >
        weft::Ref::Records(text).size())
        std::abort();

    weft::Node* outline = weft::Node::Create("OPML", document.Root(), nullptr, 0, 0);
    weft::OPMLReader opml(outline);
    if (!opml.Parse(text)) {
        if (opml.ErrorMessage().empty() || outline->Son() != nullptr) std::abort();
    }
    weft::fuzz::AssertSavedAndReopened(document);
    return 0;
}
