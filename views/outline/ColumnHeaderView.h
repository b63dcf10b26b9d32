#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"
#include "views/outline/ColumnEditor.h"

namespace weft {

class ColumnHeaderView;
class ColumnLayout;
class DC;
class DrawingPolicy;
class Hypertext;
class LayoutPolicy;
class ViewState;

// What the header bar needs of the outline below it.
class KlxColumnable {
public:
    virtual ~KlxColumnable() = default;
    virtual DrawingPolicy* drawingPolicy() const = 0;
    virtual LayoutPolicy* layoutPolicy() const = 0;
    virtual Hypertext* hypertext() const = 0;
    // Gives the layout policy a copy of the drawing policy's columns.
    virtual void updateColumnLayout() = 0;
    // The view's commands: columns off, and a new column text for the tab.
    virtual void toggleUseColumns() = 0;
    virtual void setColumnString(std::string const& text) = 0;
};

// A press on the bar that follows the pointer: a column's divider or its title.
class ColumnHeaderTrackable {
public:
    explicit ColumnHeaderTrackable(ColumnHeaderView& view) : view_(view) {}
    virtual ~ColumnHeaderTrackable() = default;

    bool isTracking() const { return which != -1; }
    void dontTrack();
    void track(int column) { which = column; }
    // Tracks the first column whose rectangle holds the point; answers whether it tracks.
    bool mouseDown(SPoint const& point);
    virtual SRect getRect(int) const { return {}; }
    SRect columnRect() const { return getRect(which); }
    virtual void moveTo(SPoint const&) {}

    bool inside = false;
    bool hasMoved = false;
    int which = -1;

protected:
    ColumnHeaderView& view_;
};

// Dragging a divider resizes the column to its left.
class ColumnHeaderDivider : public ColumnHeaderTrackable {
public:
    using ColumnHeaderTrackable::ColumnHeaderTrackable;
    SRect getRect(int column) const override;
    void moveTo(SPoint const& point) override;
};

// Dragging a title moves the column over the others; the name column stays.
class ColumnHeaderBody : public ColumnHeaderTrackable {
public:
    using ColumnHeaderTrackable::ColumnHeaderTrackable;
    SRect getRect(int column) const override;
    void moveTo(SPoint const& point) override;
};

// The strip above an outline with the titles of its attribute columns: a close box turns
// columns off, an add box appends one, dividers resize, titles move columns and a click opens
// the column editor. Every edit writes the column text back to the tab. This is the
// window-free core: the widget shell hands it presses in its flipped coordinates, draws
// through it and shows the editors it opens. Main thread only.
class ColumnHeaderView : public ColumnEditorDelegate {
public:
    static constexpr double kOpenHeight = 24;

    explicit ColumnHeaderView(KlxColumnable* outline = nullptr);
    ~ColumnHeaderView() override;
    // The outline the bar works on; none before the view exists and after it closed.
    void setOutline(KlxColumnable* outline) { outline_ = outline; }

    // What the shell does for the bar.
    struct Shell {
        std::function<void()> redraw;
        // Opens or closes the bar to the height.
        std::function<void(double height)> animateHeight;
        std::function<void(std::shared_ptr<ColumnEditor>, SRect const& beneath)> showEditor;
    };
    void setShell(Shell shell) { shell_ = std::move(shell); }

    void setBounds(SRect const& bounds) { bounds_ = bounds; }
    SRect const& bounds() const { return bounds_; }
    // The coordinator's calls: the window closes, a tab's view state changed.
    virtual void willClose();
    virtual void updateForViewState(ViewState* state);
    void setShowColumns(bool flag);
    bool showColumns() const { return showColumns_; }
    ColumnLayout* columns() const;
    int columnCount() const;
    DrawingPolicy* drawingPolicy() const;
    LayoutPolicy* layoutPolicy() const;
    int columnHitBy(SPoint const& point) const;
    SRect closeRect() const { return SRect(6, 6, 18, 18); }
    SRect addRect() const { return SRect(24, 6, 36, 18); }
    SRect columnRect(int column) const;
    SRect columnDividerRect(int column) const;
    void highlight(bool flag);
    std::string const& columnString() const { return columnString_; }

    // Pointer, in the bar's coordinates.
    void mouseMoved(SPoint const& point);
    void mouseDown(SPoint const& point, int clicks, bool control);
    void mouseDragged(SPoint const& point);
    void mouseUp(SPoint const& point, int clicks, bool control);
    void rightMouseDown(SPoint const& point) { chooseColumn(columnHitBy(point)); }

    void chooseColumn(int column);
    void columnEditor(ColumnEditor& editor) override;
    void setColumnWidth(int column, double width);
    void swapColumn(int a, int b);
    void changeColumn(int column, std::string const& name);
    void addColumn(int count, std::string const& name);
    void deleteColumn(int column);
    void updateColumnString();

    void draw(DC& dc) const;

    bool inClose() const { return inClose_; }
    bool inAdd() const { return inAdd_; }
    bool highlighted() const { return highlighted_; }
    ColumnHeaderDivider const& divider() const { return trackingColumnDivider_; }
    ColumnHeaderBody const& body() const { return trackingColumnBody_; }

    void redraw() const {
        if (shell_.redraw) shell_.redraw();
    }

private:
    bool showColumns_ = false;
    bool inClose_ = false;
    bool inAdd_ = false;
    bool highlighted_ = false;
    bool isClosing_ = false;
    // A press on empty bar space: the bar is highlighted while the pointer stays on it.
    bool trackingBar_ = false;
    KlxColumnable* outline_;
    std::string columnString_;
    ViewState* viewState_ = nullptr;
    ColumnHeaderDivider trackingColumnDivider_{*this};
    ColumnHeaderBody trackingColumnBody_{*this};
    double columnDividerWidth_ = 8;
    SRect bounds_;
    Shell shell_;
};

}  // namespace weft
