#pragma once

#include <memory>
#include <string>
#include <vector>

namespace weft {

class InfoController;
class KlxAgentInfoController;
class KlxAttributeInfoController;
class KlxBookInfoController;
class KlxInfoPanelController;
class KlxMapInfoController;
class KlxNoteInfoController;
class KlxSimilarInfoController;
class KlxTextInfoController;
class KlxURLInfoController;

// The nine panels of one Get Info controller, listed by name without regard to case ("agent"
// is row 0, "url" row 8). Closing the registry tells the panels and empties the list.
class GetInfoPanels {
public:
    explicit GetInfoPanels(InfoController& controller);
    ~GetInfoPanels();
    GetInfoPanels(GetInfoPanels const&) = delete;
    GetInfoPanels& operator=(GetInfoPanels const&) = delete;

    std::vector<std::string> const& names() const { return names_; }
    int count() const { return static_cast<int>(names_.size()); }
    std::string nameAtIndex(int row) const;
    // 0 for a name that is not among them.
    int indexOfPanelWithName(std::string const& name) const;
    // None once the registry has closed.
    KlxInfoPanelController* panelWithName(std::string const& name) const;
    KlxInfoPanelController* panelAt(int row) const { return panelWithName(nameAtIndex(row)); }

    // What the pane list shows at the row: empty once closed or past the names; dimmed when the
    // row is not the selected one and its panel does not apply to the note.
    std::string rowText(int row, int selectedRow, bool* dimmed) const;
    bool panelIsDimmed(int row, int selectedRow) const;

    bool popoverHasClosed() const { return closed_; }
    // Tells the note, attribute, URL, map, book, agent and common-words panels they go.
    void willClose();

    KlxNoteInfoController& noteInfoController() const { return *note_; }
    KlxAttributeInfoController& attributeInfoController() const { return *attributes_; }
    KlxURLInfoController& urlInfoController() const { return *url_; }
    KlxMapInfoController& mapInfoController() const { return *map_; }
    KlxBookInfoController& bookInfoController() const { return *book_; }
    KlxAgentInfoController& agentInfoController() const { return *agent_; }
    KlxSimilarInfoController& similarInfoController() const { return *similar_; }

private:
    std::unique_ptr<KlxNoteInfoController> note_;
    std::unique_ptr<KlxAttributeInfoController> attributes_;
    std::unique_ptr<KlxURLInfoController> url_;
    std::unique_ptr<KlxMapInfoController> map_;
    std::unique_ptr<KlxBookInfoController> book_;
    std::unique_ptr<KlxAgentInfoController> agent_;
    std::unique_ptr<KlxTextInfoController> text_;
    std::unique_ptr<KlxSimilarInfoController> similar_;
    std::unique_ptr<KlxInfoPanelController> commonWords_;
    std::vector<std::string> names_;
    std::vector<KlxInfoPanelController*> byRow_;
    bool closed_ = false;
};

}  // namespace weft
