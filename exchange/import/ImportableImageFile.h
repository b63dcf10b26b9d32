#pragma once

#include <memory>

#include "exchange/import/Importable.h"
#include "exchange/import/ImportedImage.h"

namespace weft {

// A picture, dropped as a file or pasted: an adornment showing it where the import allows
// adornments, otherwise a note "pasted image" whose rich text holds it.
class ImportableImageFile : public Importable {
public:
    ImportableImageFile(std::unique_ptr<SFile> file, ImportedImage image)
        : Importable(std::move(file)), image_(std::move(image)) {}
    explicit ImportableImageFile(ImportedImage image) : image_(std::move(image)) {}

protected:
    void ImportSelf(ImportManager* manager) override;
    // Puts an adornment holding the picture where the target lies, in place of the target.
    virtual void ImportPicture(ImportManager* manager);

private:
    ImportedImage image_;
};

}  // namespace weft
