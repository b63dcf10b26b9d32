/*
 * Fills the target note from a pasted contact card, rich text or web address, and lends its card
 * and RTF helpers to the plain text and file imports.
 */
#include "exchange/import/ImportablePasteItems.h"

#include "exchange/import/ImportableText.h"
#include "exchange/readers/ImportedText.h"
#include "exchange/readers/VCard.h"
#include "model/attributes/BuiltInPrototypes.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeName.h"
#include "model/nodes/NodeText.h"

namespace weft {

bool ImportableVCard::Fill(Node* note, std::string const& text) {
    VCard const card(text);
    // Tested before the first write, so that ImportableText can offer an untouched note to its
    // next reader.
    if (!card.IsValid()) return false;
    card.For(note);
    NodeText(note).SetText(ImportedText::Decode(text));
    NodeFacade(note).SetPrototype(BuiltInPrototypes(note->GetHypertext()).ForPerson());
    return true;
}

void ImportableVCard::ImportSelf(ImportManager*) {
    SetValid(!text_.empty() && Fill(Target(), text_));
}

std::string ImportableRTF::Storable(std::string rtf) {
    std::erase_if(rtf, [](char c) {
        // Without the cast a byte such as 0xE9 could be negative as a char and be erased as a
        // control character.
        auto const byte = static_cast<unsigned char>(c);
        return byte < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
    return rtf;
}

void ImportableRTF::ImportSelf(ImportManager* manager) {
    NodeText const text(Target());
    text.SetRTF(rtf_);
    // The outline is sought in the characters of the stored rich text, not in the RTF source.
    ImportableText outline(text.CreateAttributedString().Text());
    outline.ReadOutlineOnly();
    outline.Import(Target(), Container(), manager);
    SetValid(true);
}

void ImportableURL::ImportSelf(ImportManager*) {
    if (!url_.empty()) Target()->Set("URL", ImportedText::Decode(url_));
    if (!name_.empty()) NodeName(Target()).SetName(ImportedText::Decode(name_));
}

}  // namespace weft
