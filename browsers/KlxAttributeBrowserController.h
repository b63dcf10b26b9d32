#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/graphics/SPoint.h"
#include "foundation/menus/PopupButton.h"
#include "model/collections/NodeVector.h"
#include "platform/Notifications.h"
#include "views/controls/KlxAttributePicker.h"

namespace weft {

namespace platform {
class AttributedString;
class UndoManager;
}

class AttributeBrowserTable;
struct FontChoice;
class Hypertext;
class KlxAttributeBrowserDataSource;
class KlxAttributeBrowserModel;
class KlxAttributeBrowserTableDelegate;
class MapCoordinator;
class Node;
class ViewState;

// The attribute browser's controller: binds the browser to a tab's view state, runs the
// control panel above the table, hands the cells' edits to the model and reports changed
// settings to the window's coordinator. The table on screen is given by the shell. Main
// thread only.
class KlxAttributeBrowserController {
public:
    static constexpr double kClosedPanelHeight = 54;
    static constexpr double kOpenPanelHeight = 130;

    // How the table is exported, given the hypertext and the table's styled text.
    using Exporter = std::function<void(Hypertext*, platform::AttributedString const&)>;
    static void InstallExporter(Exporter exporter);

    KlxAttributeBrowserController(MapCoordinator* coordinator,
                                  std::function<std::shared_ptr<platform::UndoManager>()> undoManager);
    ~KlxAttributeBrowserController();
    KlxAttributeBrowserController(KlxAttributeBrowserController const&) = delete;
    KlxAttributeBrowserController& operator=(KlxAttributeBrowserController const&) = delete;

    // The shell's table; the controller starts listening to the cells of that table.
    void setTable(AttributeBrowserTable* table);
    AttributeBrowserTable* table() const { return table_; }
    KlxAttributeBrowserModel& model() const { return *model_; }
    std::shared_ptr<KlxAttributeBrowserModel> const& sharedModel() const { return model_; }
    MapCoordinator* mapCoordinator() const { return coordinator_; }
    std::shared_ptr<platform::UndoManager> undoManager() const;
    ViewState* viewState() const;
    Node* node() const;
    Hypertext* hypertext() const;
    static std::string dragFlavor();
    KlxAttributeBrowserDataSource& dataSource();
    KlxAttributeBrowserTableDelegate& tableDelegate();

    // Called by the coordinator.
    void forViewState(ViewState& state);
    void doChanges();
    // The note of the row, or none.
    Node* nodeAtRow(long row) const;
    void willClose();

    // Called by the model and the table's helpers.
    void update();
    void updateViewState();
    void selectRow(long row);
    void selectNode(Node* note);
    void select(NodeVector const& notes);
    void clearSelection();
    void setColumnString(std::string const& text);

    // The control panel's state, as the shell shows it.
    struct Panel {
        std::shared_ptr<PopupButton> categoryButton = std::make_shared<PopupButton>();
        std::shared_ptr<PopupButton> attributeButton = std::make_shared<PopupButton>();
        std::shared_ptr<PopupButton> sortCategoryButton = std::make_shared<PopupButton>();
        std::shared_ptr<PopupButton> sortAttributeButton = std::make_shared<PopupButton>();
        std::shared_ptr<PopupButton> containerButton = std::make_shared<PopupButton>();
        std::shared_ptr<PopupButton> summaryAttributeButton = std::make_shared<PopupButton>();
        std::shared_ptr<PopupButton> summaryMethodButton = std::make_shared<PopupButton>();
        bool disclosed = false;
        bool sortDescending = false;
        std::string queryTitle;
        std::string actionTitle;
        double controlPanelHeight = kClosedPanelHeight;
    };
    Panel& panel() { return panel_; }
    // Told after every change of the panel's state the shell did not make itself.
    void setPanelChanged(std::function<void()> changed) { panelChanged_ = std::move(changed); }

    void discloseControls(bool open);
    void chosenCategory();
    void chosenAttribute();
    void chosenSortCategory();
    void chosenSortAttribute();
    void changeSorting(bool descending);
    void chosenContainer();
    void chosenSummaryAttribute();
    void chosenSummaryMethod();
    void exportAttributeBrowser();

    void setupColumns();
    void setupAttribute();
    void updateCategories();
    void updateAttributes();
    void updateContainer();
    void updateSummary();
    void setupSortDirection();
    void setupQuery();
    void setupAction();

    std::string getQuery() const;
    std::string getAction() const;
    std::string getQueryLabel() const;
    std::string getActionLabel() const;
    void setQuery(std::string const& query, std::string const& label);
    void setAction(std::string const& action, std::string const& label);

    // The column chooser's new value, and the table's columns after a press on the header.
    void attributePicker(std::string const& columns);
    void changedColumn();

    // The window's commands while the browser has the keys; each acts on the selected notes.
    void changeFont(FontChoice const& choice);
    void applyStamp(std::string const& name);

    // While a pop-over over the browser is open, rows cannot be selected.
    void ignoreMouseDuringPopover();
    void popoverDismissed();

    // Cell notices of this controller's table.
    void checkboxClick(platform::Notification const& notice);
    void edited(platform::Notification const& notice);
    void changeColorX(platform::Notification const& notice);
    void editedList(platform::Notification const& notice);
    // The address of a URL cell, to be opened when it is a web address; empty otherwise.
    std::string urlButton(platform::Notification const& notice) const;
    // Opens a web address; the shell installs the system's way.
    void setURLOpener(std::function<void(std::string const&)> opener) { openURL_ = std::move(opener); }

private:
    bool ours(platform::Notification const& notice) const;
    void observeCells();
    void panelChanged();

    MapCoordinator* coordinator_;
    std::function<std::shared_ptr<platform::UndoManager>()> undoManager_;
    std::shared_ptr<KlxAttributeBrowserModel> model_;
    AttributeBrowserTable* table_ = nullptr;
    std::unique_ptr<KlxAttributeBrowserDataSource> dataSource_;
    std::unique_ptr<KlxAttributeBrowserTableDelegate> tableDelegate_;
    KlxAttributePicker attributePicker_;
    KlxAttributePicker sortAttributePicker_;
    Panel panel_;
    std::function<void()> panelChanged_;
    std::function<void(std::string const&)> openURL_;
    std::vector<platform::Observation> observations_;
    bool binding_ = false;
};

}  // namespace weft
