#pragma once

#include <string>
#include <vector>

#include "inspectors/InspectorControls.h"
#include "inspectors/info/CategoryTableController.h"
#include "inspectors/info/KlxInfoPanelController.h"
#include "platform/Notifications.h"
#include "textpane/AttributeView.h"

namespace weft {

// The "attributes" panel: the note's attributes category by category, found by name and
// edited in place. The category and attribute shown last are the document's settings, so
// every Get Info of the document opens on them.
class KlxAttributeInfoController : public KlxInfoPanelController,
                                   public AttributeViewHolder,
                                   public CategoryUser {
public:
    // What the widget does for the panel beyond the two tables' own shells.
    class Shell {
    public:
        virtual ~Shell() = default;
        virtual void scrollToAttributeRow(int row) = 0;
    };

    explicit KlxAttributeInfoController(InfoController& controller);
    ~KlxAttributeInfoController() override;

    void setShell(Shell* shell) { shell_ = shell; }
    // The one-time set-up once the panel has its widget.
    void awake();
    void update() override;
    void willBeRemoved() override;

    // AttributeViewHolder
    Node* viewing() const override { return node(); }
    std::vector<std::string> attributes() const override;
    // CategoryUser
    void didChangeCategory() override;

    std::string chosenCategory() const;
    void chooseInitialCategory();
    void chooseInitialAttribute();
    // The search field's action.
    void searchFor(std::string const& name);
    // The names offered while typing in the search field, and the one preselected (-1: none).
    std::vector<std::string> completions(std::string const& text, int* selected) const;

    CategoryTableController categoryTableController;
    AttributeView attributeTable;
    TextControl searchField;

private:
    void observeSelection();
    void selectAttribute(platform::Notification const& notice);
    int rowOfAttribute(std::string const& name) const;

    Shell* shell_ = nullptr;
    platform::Observation selection_;
};

}  // namespace weft
