#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/graphics/PColor.h"

namespace weft {

class CorvelTab;
class Hypertext;
class ViewState;

// What shows the treemap settings pop-over: the window layer's widget.
class TreemapPopoverShell {
public:
    virtual ~TreemapPopoverShell() = default;
    virtual bool isShown() const = 0;
    // Shows the pop-over pointing at the tab, below it.
    virtual void showFor(CorvelTab& tab) = 0;
    // The fields changed: shows them again.
    virtual void refresh() = 0;
};

// The settings of one treemap tab: its weight, colour and border-colour expressions and the
// two colours of its colour range. Every change goes to the tab's view state, without an undo
// step, and the tab shows its view again at once. The opener keeps no reference: a shown
// pop-over keeps itself until its shell reports it closed. Main thread only.
class KlxTreemapPopover : public std::enable_shared_from_this<KlxTreemapPopover> {
public:
    // What the fields show; the shell writes a user's edits here before it sends the action.
    struct Fields {
        std::string treemapExpression;
        std::string colorExpression;
        std::string borderColorExpression;
        PColor startColor;
        PColor endColor;
        // The document whose attribute names the weight and colour fields offer.
        Hypertext* hypertext = nullptr;
    };
    using ShellMaker = std::function<std::unique_ptr<TreemapPopoverShell>(KlxTreemapPopover&)>;

    // The window layer installs its shell once; without one the pop-over shows nothing.
    static void InstallShellMaker(ShellMaker maker);
    static std::shared_ptr<KlxTreemapPopover> Make();

    KlxTreemapPopover() = default;
    KlxTreemapPopover(KlxTreemapPopover const&) = delete;
    KlxTreemapPopover& operator=(KlxTreemapPopover const&) = delete;

    // Fills the fields from the tab and shows the pop-over unless it is shown already.
    void For(CorvelTab& tab);
    Fields& fields() { return fields_; }
    // The tab being edited; none once it has gone.
    std::shared_ptr<CorvelTab> mapTab() const { return tab_.lock(); }
    TreemapPopoverShell* shell() const { return shell_.get(); }
    // The shell's pop-over went away.
    void closed() { self_.reset(); }

    void changeTreemapExpression();
    void changeColorExpression();
    void changeBorderColorExpression();
    void changeStartColor();
    void changeEndColor();

private:
    // Runs the change on the tab's view state, then shows the tab's view again.
    void Change(std::function<void(ViewState&)> const& change);

    std::unique_ptr<TreemapPopoverShell> shell_;
    std::weak_ptr<CorvelTab> tab_;
    Fields fields_;
    std::shared_ptr<KlxTreemapPopover> self_;
};

}  // namespace weft
