/*
 * Writes the text of an edited name, subtitle or caption field back into the note's layout record.
 * One entry point finds out which field changed and passes it to the matching method, which
 * registers undo and stores the text only if it differs from the stored value. The undo manager
 * comes from the map view, or is null without one.
 */
#include "views/map/items/MapItemTextController.h"

#include <glib.h>

#include <algorithm>

#include "actions/undo/UndoableAttributeBundle.h"
#include "foundation/text/Parser.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMap.h"
#include "views/map/items/ItemField.h"
#include "views/map/items/MapItemController.h"

namespace weft {

namespace {

// The lowest CaptionSize that an edit stores, in the units of that attribute and not in points.
constexpr double kSmallestCaptionSize = 50;

bool IsText(std::string const& text) {
    // The length is passed so that the whole string is checked: a zero byte inside it makes the
    // text invalid instead of ending the check early. Empty text is valid.
    return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

}  // namespace

void MapItemTextController::edited(ItemField& field) {
    LayoutInfo* record = controller_->info();
    if (record == nullptr || !record->IsValid()) return;
    record->ResetTitleCache();
    // Fields are told apart by address, not by content. A field that is none of the three only has
    // the title cache reset. Subtitle and caption edits end the editing even when nothing changed.
    if (&field == controller_->name()) {
        editName(field);
    } else if (&field == controller_->subtitle()) {
        editSubtitle(field);
        endEditing();
    } else if (&field == controller_->caption()) {
        editCaption(field);
        endEditing();
    }
}

void MapItemTextController::editName(ItemField& field) {
    LayoutInfo* record = controller_->info();
    auto map = controller_->mapView();
    if (record == nullptr || record->GetString("Name") == field.Text()) return;
    UndoableAttribute::UndoFor(NodeVector(record->GetNode()), map != nullptr ? map->undoManager() : nullptr,
                               "Name", "Rename");
    record->SetString("Name", trimmedNameValue());
    // Both notices follow the write, so whoever reads the record in response finds the new name.
    record->Renamed();
    controller_->renamed();
}

void MapItemTextController::editSubtitle(ItemField& field) {
    LayoutInfo* record = controller_->info();
    auto map = controller_->mapView();
    if (record == nullptr || record->GetString("Subtitle") == field.Text()) return;
    UndoableAttribute::UndoFor(NodeVector(record->GetNode()), map != nullptr ? map->undoManager() : nullptr,
                               "Subtitle", "Change Subtitle");
    record->SetString("Subtitle", field.Text());
}

void MapItemTextController::editCaption(ItemField& field) {
    LayoutInfo* record = controller_->info();
    auto map = controller_->mapView();
    if (record == nullptr) return;
    std::string const text = field.Text();
    if (!text.empty()) {
        // Font and size are handled before the text is compared, so a new style is stored even
        // when the words are the same. An empty caption leaves both alone.
        FieldStyle const& style = field.Style();
        if (!style.fontName.empty()) record->Set("CaptionFont", style.fontName);
        // A record without a caption text size has nothing to scale by: the size stays.
        double const base = record->CaptionTextSize();
        // The size scales with the field's font: a font of 18 over a base of 12 turns a
        // CaptionSize of 100 into 150. A font of 3 would give 25, which is raised to 50.
        if (base > 0)
            record->SetDouble(
                "CaptionSize",
                std::max(kSmallestCaptionSize, style.fontSize * record->GetDouble("CaptionSize") / base));
    }
    if (record->GetString("Caption") == text) return;
    UndoableAttribute::UndoFor(NodeVector(record->GetNode()), map != nullptr ? map->undoManager() : nullptr,
                               "Caption", "Change Caption");
    record->SetString("Caption", text);
}

std::string MapItemTextController::trimmedNameValue() const {
    ItemField* field = controller_->name();
    std::string const text = field != nullptr ? field->Text() : std::string();
    // Invalid UTF-8 is replaced by a fixed, readable name before trimming, so broken bytes never
    // reach the record's name.
    if (!IsText(text)) return "encoding error";
    return Parser::Trim(text);
}

void MapItemTextController::endEditing() {
    controller_->finishedEditing();
}

}  // namespace weft
