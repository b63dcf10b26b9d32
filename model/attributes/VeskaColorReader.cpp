#include "model/attributes/VeskaColorReader.h"

#include <string>

#include "model/attributes/Colors.h"

namespace weft {

bool VeskaColorReader::Finish() {
    XMLItem* root = GetRoot();
    if (root == nullptr || owner_ == nullptr) return false;
    Colors* table = owner_->GetColorTable();
    if (table == nullptr) return true;
    for (XMLItem* item = root->Son(); item != nullptr; item = item->Brother()) {
        if (item->Is("color"))
            table->Add(item);
        else
            DoPreferences(item);
    }
    return true;
}

void VeskaColorReader::DoPreferences(XMLItem const* element) const {
    if (element->Is("mapbackgroundfill"))
        owner_->SetDefaultValue("MapBackgroundFill", std::string(element->TrimmedText()));
    else if (element->Is("default"))
        owner_->SetDefaultValue(std::string(element->Get("attribute")), std::string(element->TrimmedText()));
}

}  // namespace weft
