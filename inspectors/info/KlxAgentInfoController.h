#pragma once

#include <memory>
#include <string>

#include "inspectors/InspectorControls.h"
#include "inspectors/info/KlxInfoPanelController.h"

namespace weft {

class PopupButton;

// The "agent" panel: the query, action and priority of an agent, or the query and OnAdd of an
// adornment, and how many notes it holds. Edits are stored without undo.
class KlxAgentInfoController : public KlxInfoPanelController {
public:
    explicit KlxAgentInfoController(InfoController& controller);

    bool isActive() const override;
    void update() override;
    // "AgentAction" for an agent, else "OnAdd".
    std::string actionAttribute() const;
    void updateAgentPriority();
    // The pop-up's action: the fields' text is stored first.
    void changePriority();
    void changedQuery();
    void changedAction();

    TextControl queryField;
    TextControl actionField;
    TextControl actionLabel;
    TextControl infoField;
    std::shared_ptr<PopupButton> agentPriorityButton;

private:
    void commit(std::string const& attribute, std::string const& text);
};

}  // namespace weft
