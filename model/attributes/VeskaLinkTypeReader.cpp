/*
 * Adds the root's children in order to the document's link types; a document that has none still
 * counts as success, a missing root or document does not.
 */
#include "model/attributes/VeskaLinkTypeReader.h"

#include "model/links/LinkTypes.h"
#include "model/document/Hypertext.h"

namespace weft {

bool VeskaLinkTypeReader::Finish() {
    XMLItem* root = GetRoot();
    if (root == nullptr || document_ == nullptr) return false;
    std::shared_ptr<LinkTypes> types = document_->GetLinkTypes();
    if (types == nullptr) return true;
    for (XMLItem* item = root->Son(); item != nullptr; item = item->Brother()) types->Add(item);
    return true;
}

}  // namespace weft
