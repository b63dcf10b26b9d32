#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controllers/WindowParts.h"
#include "textpane/KlxFindOptions.h"

namespace weft {

class FindBarController;
class FindViewController;
class SMenu;

// What the bar asks of its strip of widgets.
class FindBarWidgets {
public:
    virtual ~FindBarWidgets() = default;
    virtual bool isShown() const = 0;
    // Reveals or hides the strip, animated.
    virtual void setShown(bool shown) = 0;
    virtual bool findName() const = 0;
    virtual bool findText() const = 0;
    virtual std::string searchText() const = 0;
    virtual std::vector<std::string> recentSearches() const = 0;
    virtual void setRecentSearches(std::vector<std::string> const& searches) = 0;
    virtual SMenu& userAttributeMenu() = 0;
    // Remembers the window's focus before the bar takes it and gives it back.
    virtual void rememberFocus() = 0;
    virtual void restoreFocus() = 0;
    virtual void focusSearchField() = 0;
};

// The find bar above the view: a search field, the name and text check boxes and the user
// attributes. Its find runs a search whose results open in a find pop-over at the bar.
// Main thread only.
class FindBarView : public WindowFindBar {
public:
    using FinderMaker = std::function<std::shared_ptr<FindViewController>()>;

    FindBarView(FindBarWidgets* widgets, std::weak_ptr<KlxLocatable> mapView, FinderMaker makeFinder);
    ~FindBarView() override;

    // Hides a shown bar (false) or shows a hidden one (true).
    bool toggleVisibility() override;
    void activate();
    void find();
    KlxFindOptions createOptions() const;
    void updateRecentSearches() override;
    void updateUserAttributeButton();
    void closing() override;
    FindBarController* controller() const { return controller_.get(); }

private:
    FindBarWidgets* widgets_;
    std::weak_ptr<KlxLocatable> mapView_;
    FinderMaker makeFinder_;
    std::unique_ptr<FindBarController> controller_;
    std::shared_ptr<FindViewController> finder_;
};

}  // namespace weft
