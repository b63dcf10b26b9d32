/*
 * Shows an imported picture as an adornment when a manager allows one, and otherwise stores it as
 * a TIFF attachment in the target's rich text.
 */
#include "exchange/import/ImportableImageFile.h"

#include "exchange/import/ImportManager.h"
#include "foundation/richtext/AttributedString.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/NodeDeleter.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeText.h"

namespace weft {

void ImportableImageFile::ImportSelf(ImportManager* manager) {
    if (manager != nullptr && manager->AllowAdornments()) {
        ImportPicture(manager);
        SetValid(true);
        return;
    }
    Target()->Set("Name", "pasted image");
    auto attachment = std::make_shared<platform::Attachment>();
    attachment->fileName = "theImage.tiff";
    attachment->contents = image_.TIFF();
    attachment->width = image_.Width();
    attachment->height = image_.Height();
    platform::AttributedString text;
    text.AppendAttachment(std::move(attachment), {});
    NodeText(Target()).SetRTFD(text);
    SetValid(true);
}

void ImportableImageFile::ImportPicture(ImportManager* manager) {
    SPoint const at = NodePosition(Target()).GetPosition();
    Node* adornment = NodeMaker(Target()->GetHypertext())
                          .MakeAdornment("", Container(), NodeFacade(Container()).YoungestSon(), at.x, at.y);
    // Returning here leaves the target visible and still the import's target.
    if (adornment == nullptr) return;
    NodeFacade const facade(adornment);
    facade.SetDouble("Height", 5);
    // The height is fixed and the width keeps the proportions: 640 by 320 pixels gives 5.0 * 640 /
    // 320 = 10. A height of zero would divide by zero, so it gives a square.
    facade.SetDouble("Width", image_.Height() != 0 ? 5.0 * image_.Width() / image_.Height() : 5.0);
    NodeDeleter(Target()).Hide(true);
    // The manager and this item each hold a target, so both are switched to the adornment.
    manager->ReplaceTargetWith(adornment);
    SetTarget(adornment);
    if (auto* picture = dynamic_cast<Adornment*>(adornment)) picture->SetPicture(image_.Bytes());
}

}  // namespace weft
