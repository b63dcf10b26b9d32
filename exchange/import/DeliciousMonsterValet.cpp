/*
 * Fills a note from one property list record: first the text attributes listed in a table, then
 * the reference prototype where the document has one, and last the cover, appended to the note's
 * text as an attachment.
 */
#include "exchange/import/DeliciousMonsterValet.h"

#include <memory>
#include <optional>

#include "exchange/import/ImportedImage.h"
#include "exchange/import/PasteboardKinds.h"
#include "exchange/import/PropertyListRecord.h"
#include "model/attributes/BuiltInPrototypes.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"

namespace weft {
namespace {

struct Field {
    char const* attribute;
    char const* key;
};

// The key "title" stands twice because it fills both BookTitle and Name.
constexpr Field kFields[] = {
    {"ISBN", "isbn"},         {"Authors", "creatorsCompositeString"}, {"BookTitle", "title"},
    {"Name", "title"},        {"Publisher", "publishersCompositeString"}, {"Pages", "pages"},
    {"RefType", "type"},      {"UUID", "uuidString"},
};

}  // namespace

std::string DeliciousMonsterValet::flavor() {
    return PasteboardKinds::kDeliciousMonster;
}

bool DeliciousMonsterValet::import(PropertyListRecord const* record, Node* note) const {
    if (record == nullptr || note == nullptr) return false;
    // A key that gives no string leaves its attribute as it was.
    for (Field const& field : kFields)
        if (std::optional<std::string> value = record->String(field.key)) note->Set(field.attribute, *value);
    if (Node* reference = BuiltInPrototypes(note->GetHypertext()).HasReferencePrototype())
        NodeFacade(note).SetPrototype(reference);
    std::optional<std::string> const cover = record->Data("coverImageTinyImageData");
    std::optional<ImportedImage> const image = cover ? ImportedImage::FromBytes(*cover) : std::nullopt;
    // A missing or unreadable cover skips the picture alone; the attributes stay set and the
    // import still succeeds.
    if (image) {
        NodeText const text(note);
        // The text is read, extended and written back whole, so what the note already held stays
        // before the picture.
        platform::AttributedString rich = text.CreateAttributedString();
        auto attachment = std::make_shared<platform::Attachment>();
        attachment->fileName = "cover.tiff";
        attachment->contents = image->TIFF();
        attachment->width = image->Width();
        attachment->height = image->Height();
        rich.AppendAttachment(std::move(attachment), rich.AttributesAt(rich.Length()));
        text.SetRTFD(rich);
    }
    return true;
}

}  // namespace weft
