#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "textpane/FindViewModel.h"
#include "views/controls/ChangeableWindow.h"
#include "views/controls/KlxTearOffController.h"
#include "views/controls/Tearable.h"
#include "views/framework/TChangeable.h"

namespace weft {

// What the find controller asks of its pop-over (or detached window) and result table.
class FindViewWidgets {
public:
    virtual ~FindViewWidgets() = default;
    virtual bool popoverIsShown() const = 0;
    // Shows the pop-over beside the anchor and gives the table the focus.
    virtual void showPopover() = 0;
    virtual void closePopover() = 0;
    virtual void reloadTable() = 0;
    virtual void focusTable() = 0;
    virtual void setSearchText(std::string const& text) = 0;
    virtual std::vector<std::string> recentSearches() const = 0;
    virtual void setRecentSearches(std::vector<std::string> const& searches) = 0;
    virtual void setCaseSensitive(bool on) = 0;
    // -1 when none.
    virtual std::int64_t clickedRow() const = 0;
    virtual std::int64_t selectedRow() const = 0;
};

// The find pop-over's controller: runs the search, shows the results, reveals the chosen
// note, opens text windows, and tears off into a window that follows model changes. A
// detached copy shares the model. Main thread only.
class FindViewController : public Tearable, public TChangeable {
public:
    // Makes the detached copy's window with its widgets, bound to the copy.
    using DetachedMaker = std::function<std::unique_ptr<ChangeableWindow>(FindViewController& detached)>;

    explicit FindViewController(FindViewWidgets* widgets, DetachedMaker maker = {});
    ~FindViewController() override;

    void setWidgets(FindViewWidgets* widgets) { widgets_ = widgets; }
    std::shared_ptr<FindViewModel> const& model() const { return model_; }

    // The main entry: search and show the pop-over when anything was found.
    void optionsFor(KlxFindOptions const& options);
    void findAgain();
    void search(std::string const& text);
    void caseSensitive(bool on);
    void chooseRow(std::int64_t row);
    // The table's double action.
    void locate();
    // The row's context menu: "Text Window" for a note's row, else nothing.
    std::vector<std::string> menuItems() const;
    void textWindow();
    // Return and Escape close the pop-over; answers whether the key was taken.
    bool keyDown(char32_t key);
    std::string windowTitle() const;

    void popoverDidCloseNotice();
    void windowWillCloseNotice(ChangeableWindow* window);
    KlxTearOffController& tearOffController() { return tearOff_; }
    FindViewController* detachedController() const { return detached_.get(); }

    // Tearable
    ChangeableWindow* detachedWindow() override { return detachedWindow_.get(); }
    Node* node() const override { return model_->parent(); }
    Hypertext* hypertext() const override { return model_->hypertext(); }
    void willTearOff() override;
    void popoverDidClose() override { popoverDidCloseNotice(); }
    void windowWillClose(ChangeableWindow* window) override { windowWillCloseNotice(window); }
    std::optional<SRect> tearOffContentRect() const override { return SRect(0, 0, 300, 300); }

    // TChangeable
    bool isLayoutNeededFor(Node const* note, std::uint64_t bits) override;
    bool isUpdateNeededFor(Node const*, std::uint64_t) override { return false; }
    bool isTextUpdateNeededFor(Node const*, std::uint64_t) override { return false; }
    void itemHasMoved() override { findAgain(); }
    void updateGeometry() override { findAgain(); }
    void redraw() override {}
    void redrawText() override {}
    void documentHasChanged() override {}
    void itemOrderHasChanged() override {}
    std::string kind() const override { return "Find"; }
    void willDelete(Node const* note) override;

private:
    std::shared_ptr<KlxLocatable> view() const { return model_->mapView(); }
    std::int64_t menuRow() const;
    void clearFindString() const;

    FindViewWidgets* widgets_;
    DetachedMaker maker_;
    std::shared_ptr<FindViewModel> model_;
    KlxTearOffController tearOff_{this};
    FindViewController* original_ = nullptr;
    std::shared_ptr<FindViewController> detached_;
    std::unique_ptr<ChangeableWindow> detachedWindow_;
};

}  // namespace weft
