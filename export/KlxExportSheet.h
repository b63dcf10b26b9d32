#pragma once

#include <functional>
#include <memory>

#include "export/KlxExportModel.h"

namespace weft {

// The options sheet of a text export, apart from its window: the model its controls edit,
// which controls the chosen format shows, and the answer it gives when it closes.
class KlxExportSheet {
public:
    using Answer = std::function<void(std::shared_ptr<KlxExportModel> model)>;

    explicit KlxExportSheet(Answer answer);
    virtual ~KlxExportSheet() = default;

    KlxExportModel& model() { return *model_; }
    // The title size and subsection controls.
    virtual bool showsTitleSizes() const;
    virtual bool showsIncludeTitles() const;
    // The export button: the model goes to the waiting exporter, once.
    void closeSheet();
    // The cancel button and Escape: the exporter hears nothing.
    void cancelOperation() { answer_ = nullptr; }

private:
    std::shared_ptr<KlxExportModel> model_ = std::make_shared<KlxExportModel>();
    Answer answer_;
};

// The sheet of an outline export, whose controls stay as they are whatever the format.
class KlxOutlineSheet : public KlxExportSheet {
public:
    using KlxExportSheet::KlxExportSheet;
    bool showsTitleSizes() const override { return true; }
    bool showsIncludeTitles() const override { return true; }
};

}  // namespace weft
