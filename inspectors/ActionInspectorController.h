#pragma once

#include <memory>
#include <string>

#include "inspectors/InspectorPaneController.h"

namespace weft {

class PopupButton;

// The action pane: the selected notes' agent query, case and priority, their OnAdd or agent
// action, OnVisit, rule and edict with their switches, and the two sort keys of a container.
// Unlike the other panes it writes straight into the model, without undo, one change batch per
// attribute, and lets the agents or rules an edit touches run at once.
class ActionInspectorController : public InspectorPaneController {
public:
    struct Controls {
        // query
        TextControl queryField;
        std::string queryPlaceholder;
        CheckControl queryCaseSensitiveButton;
        std::shared_ptr<PopupButton> agentPriorityButton;
        // action
        TextControl onAddField;
        TextControl onVisitField;
        // rule
        TextControl ruleField, ruleInherited;
        CheckControl ruleEnabledButton;
        TextControl edictField, edictInherited;
        CheckControl edictEnabledButton;
        // sort
        std::shared_ptr<PopupButton> sortButton, sortTransformButton;
        CheckControl sortReverseButton;
        std::shared_ptr<PopupButton> sortAlsoButton, sortAlsoTransformButton;
        CheckControl sortAlsoReverseButton;
        TextControl childCountField;
    };
    static constexpr char const* kDontSort = "don\u2019t sort";

    ActionInspectorController();

    Controls& controls() { return controls_; }
    void update() override;
    bool isLayoutNeededFor(Node const* note, std::uint64_t bits) override;
    // "default" when every selected note has the first one's default, empty when each holds its
    // own value, otherwise "inherited".
    std::string inheritanceCaption(std::string const& name) const;
    void updateChildCount();

    void changeQuery();
    void changeCaseSensitive();
    void changePriority();
    void changeOnAdd();
    void changeOnVisit();
    void changeRule();
    void changeEdict();
    void changeRuleEnabled();
    void changeEdictEnabled();
    void changeSort();
    void changeSortAlso();

private:
    // Refreshes the pane once the action and what it asked to run have finished.
    void updateOnMainThread();
    void storeSort(std::string const& sort, std::string const& transform, std::string const& backward,
                   PopupButton const& sortButton, PopupButton const& transformButton, CheckControl const& reverse);

    Controls controls_;
};

}  // namespace weft
