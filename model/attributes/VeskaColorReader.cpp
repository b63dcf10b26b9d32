/*
 * Walks the root's children in document order, sending colours to the owner's table and everything
 * else to DoPreferences, which picks the target by element name. Default values go to the owner
 * itself, fonts, sizes and the remaining map settings to the settings object.
 */
#include "model/attributes/VeskaColorReader.h"

#include <cstdlib>
#include <string>

#include "model/attributes/ChangeableSettings.h"
#include "model/attributes/Colors.h"

namespace weft {

namespace {

// The whole element text as a decimal integer; 0 when it does not start with one.
int Points(XMLItem const* element) {
    // strtol stops at the first character that is not part of the number, so "12.5" gives 12 and
    // "12pt" gives 12 too.
    std::string text(element->Text());
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace

bool VeskaColorReader::Finish() {
    XMLItem* root = GetRoot();
    if (root == nullptr || owner_ == nullptr) return false;
    Colors* table = owner_->GetColorTable();
    if (table == nullptr) return true;
    ChangeableSettings* settings = owner_->GetChangeableSettings();
    for (XMLItem* item = root->Son(); item != nullptr; item = item->Brother()) {
        if (item->Is("color"))
            table->Add(item);
        else
            DoPreferences(item, settings);
    }
    return true;
}

// Uses the owner unchecked: Finish has ruled out null before it calls this, and any other caller
// must do the same.
void VeskaColorReader::DoPreferences(XMLItem const* element, ChangeableSettings* settings) const {
    if (element->Is("mapbackgroundfill")) {
        owner_->SetDefaultValue("MapBackgroundFill", element->TrimmedText());
        return;
    }
    // Here the element names the attribute whose default it sets, while the branch above has a
    // fixed one.
    if (element->Is("default")) {
        owner_->SetDefaultValue(std::string(element->Get("attribute")), element->TrimmedText());
        return;
    }
    // The two entries above need only the owner, so they apply even without settings. An element
    // name that matches nothing below is ignored.
    if (settings == nullptr) return;
    if (element->Is("mapfont"))
        settings->SetString("MapFont", element->TrimmedText());
    else if (element->Is("textfont"))
        settings->SetString("TextFont", element->TrimmedText());
    else if (element->Is("mapfontsize"))
        settings->SetMapLabelSize(Points(element));
    else if (element->Is("textsize"))
        settings->SetTextSize(Points(element));
    else if (element->Is("paragraphspacing"))
        settings->SetParagraphSpacing(Points(element));
    else if (element->Is("mapbackgroundcolor"))
        settings->SetMapBackgroundColor(element->TrimmedText());
    else if (element->Is("mapbackgroundcolor2"))
        settings->SetMapBackgroundColor2(element->TrimmedText());
    else if (element->Is("mapbackgroundpattern"))
        settings->SetString("MapBackgroundPattern", element->TrimmedText());
}

}  // namespace weft
