/*
 * Creates and owns the Get Info panels and offers them as a list sorted by name, reached by row or
 * by name. Two parallel vectors, names_ and byRow_, share one index, so a row found in one is
 * valid in the other. After willClose, nameAtIndex still answers, but rowText is empty and
 * panelWithName gives null.
 */
#include "inspectors/info/GetInfoPanels.h"

#include <algorithm>
#include <strings.h>
#include <utility>

#include "inspectors/info/KlxAgentInfoController.h"
#include "inspectors/info/KlxAttributeInfoController.h"
#include "inspectors/info/KlxBookInfoController.h"
#include "inspectors/info/KlxCommonWordsInfoController.h"
#include "inspectors/info/KlxMapInfoController.h"
#include "inspectors/info/KlxNoteInfoController.h"
#include "inspectors/info/KlxSimilarInfoController.h"
#include "inspectors/info/KlxTextInfoController.h"
#include "inspectors/info/KlxURLInfoController.h"

namespace weft {

GetInfoPanels::GetInfoPanels(InfoController& controller)
    : note_(std::make_unique<KlxNoteInfoController>(controller)),
      attributes_(std::make_unique<KlxAttributeInfoController>(controller)),
      url_(std::make_unique<KlxURLInfoController>(controller)),
      map_(std::make_unique<KlxMapInfoController>(controller)),
      book_(std::make_unique<KlxBookInfoController>(controller)),
      agent_(std::make_unique<KlxAgentInfoController>(controller)),
      text_(std::make_unique<KlxTextInfoController>(controller)),
      similar_(std::make_unique<KlxSimilarInfoController>(controller)),
      commonWords_(std::make_unique<KlxCommonWordsInfoController>(controller)) {
    std::vector<std::pair<std::string, KlxInfoPanelController*>> list = {
        {"info", note_.get()},   {"attributes", attributes_.get()}, {"url", url_.get()},
        {"map", map_.get()},     {"book", book_.get()},             {"agent", agent_.get()},
        {"text", text_.get()},   {"similar", similar_.get()},       {"common", commonWords_.get()}};
    // Sorting while name and panel are still paired keeps them together. The rows run agent,
    // attributes, book, common, info, map, similar, text, url, so info is row 4 though its panel
    // is made first.
    std::sort(list.begin(), list.end(),
              [](auto const& a, auto const& b) { return strcasecmp(a.first.c_str(), b.first.c_str()) < 0; });
    for (auto const& [name, panel] : list) {
        names_.push_back(name);
        // byRow_ only points at the panels; the unique_ptr members own them.
        byRow_.push_back(panel);
    }
}

// Defined here, where the panel classes are complete, as unique_ptr needs them to be for deletion.
GetInfoPanels::~GetInfoPanels() = default;

std::string GetInfoPanels::nameAtIndex(int row) const {
    if (row < 0 || row >= count()) return {};
    return names_[static_cast<std::size_t>(row)];
}

int GetInfoPanels::indexOfPanelWithName(std::string const& name) const {
    auto found = std::find(names_.begin(), names_.end(), name);
    // An unknown name falls back to row 0, agent, while panelWithName answers null. The match is
    // exact, so "Info" is unknown too.
    return found != names_.end() ? static_cast<int>(found - names_.begin()) : 0;
}

KlxInfoPanelController* GetInfoPanels::panelWithName(std::string const& name) const {
    if (closed_) return nullptr;
    auto found = std::find(names_.begin(), names_.end(), name);
    return found != names_.end() ? byRow_[static_cast<std::size_t>(found - names_.begin())] : nullptr;
}

bool GetInfoPanels::panelIsDimmed(int row, int selectedRow) const {
    KlxInfoPanelController* panel = panelAt(row);
    // The selected row is not dimmed even if its panel is inactive, nor is a row without a panel.
    return row != selectedRow && panel != nullptr && !panel->isActive();
}

std::string GetInfoPanels::rowText(int row, int selectedRow, bool* dimmed) const {
    // Set first, so that the early return leaves a defined value.
    if (dimmed != nullptr) *dimmed = false;
    if (row < 0 || closed_ || row >= count()) return {};
    if (dimmed != nullptr) *dimmed = panelIsDimmed(row, selectedRow);
    return nameAtIndex(row);
}

void GetInfoPanels::willClose() {
    // A second call does nothing. closed_ is set only after the loop, so panels can still be
    // looked up by name while they are being told.
    if (closed_) return;
    for (KlxInfoPanelController* panel : {static_cast<KlxInfoPanelController*>(note_.get()),
                                          static_cast<KlxInfoPanelController*>(attributes_.get()),
                                          static_cast<KlxInfoPanelController*>(url_.get()),
                                          static_cast<KlxInfoPanelController*>(map_.get()),
                                          static_cast<KlxInfoPanelController*>(book_.get()),
                                          static_cast<KlxInfoPanelController*>(agent_.get()), commonWords_.get()})
        panel->willBeRemoved();
    // The panels stay until the registry goes, since their widgets may still point at them;
    // from here on none is handed out or told anything.
    closed_ = true;
}

}  // namespace weft
