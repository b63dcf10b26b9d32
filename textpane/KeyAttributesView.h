#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "textpane/AnimatedValue.h"
#include "textpane/AttributeView.h"

namespace weft {

class KeyAttributesView;

// The owner of a key-attributes table: the text pane's helper, or a text window.
class KeyAttributeHolder {
public:
    virtual ~KeyAttributeHolder() = default;
    virtual Node* viewing() const = 0;
    virtual std::shared_ptr<platform::UndoManager> undoManager() const = 0;
    virtual void switchToMapPane() = 0;
    virtual void deleteKeyAttribute(KeyAttributesView& table) = 0;
};

// The key-attributes table between a note's title and its text: one row per name in the
// note's KeyAttributes, sized to at most fifteen rows, reordered by dragging rows.
class KeyAttributesView : public AttributeView, public AttributeViewHolder {
public:
    // The scroll view around the table and the buttons beside it.
    class Frame {
    public:
        virtual ~Frame() = default;
        virtual void setHeight(double height) = 0;
        virtual void setScrollAlpha(double alpha) = 0;
        virtual void setScrollHidden(bool hidden) = 0;
    };

    static constexpr int kRowLimit = 15;
    static constexpr double kHiddenBelow = 5.0;
    // How the height moves when the rows change.
    static constexpr double kHeightSeconds = 0.17;
    static constexpr TimingCurve kHeightCurve{0.5, 0.0, 1.0, 0.5};
    static constexpr char const* kChangeUndoName = "Change Key Attributes";

    explicit KeyAttributesView(double rowHeight);
    ~KeyAttributesView() override;

    void setKeyAttributeHolder(KeyAttributeHolder* holder);
    void setFrame(Frame* frame) { frame_ = frame; }
    // Heights and fades animate once the table has loaded, unless animations are off.
    void setAnimate(bool animate) { animate_ = animate; }
    bool animates() const { return animate_; }
    // Moves a shown value to the target: over the seconds when the table animates and the
    // animation context's duration is not 0, else at once.
    void animate(AnimatedValue& value, double target, double seconds, TimingCurve curve = {},
                 std::function<void()> done = {}) const;
    void willClose() { keyAttributeHolder_ = nullptr; }
    // The owner, until it closes.
    KeyAttributeHolder* keyAttributeHolder() const { return keyAttributeHolder_; }

    Node* viewing() const override;
    std::vector<std::string> attributes() const override;

    void update() override;
    void updateIfNeeded() override;
    void updateConstraints();
    double heightConstant() const { return height_; }
    double shownHeight() const { return shownHeight_.value(); }
    void hideTableIfEmpty();

    // A key: Alt-Tab, Return and Delete are the table's; false leaves the key to the widget.
    bool keyDown(char32_t character, bool option);

    // Dragging rows: the kind and the row's text. A drop lands between rows only, and only a
    // row of this table's own drag, inside the list, is taken.
    static std::string keyAttributeDragFlavor();
    static std::string pasteboardWriterForRow(int row);
    static bool validateDrop(bool onRow) { return !onRow; }
    bool acceptDrop(std::string const& payload, bool fromThisTable, int row);

private:
    double rowHeight_;
    KeyAttributeHolder* keyAttributeHolder_ = nullptr;
    Frame* frame_ = nullptr;
    bool animate_ = false;
    double height_ = 0;
    AnimatedValue shownHeight_{[this](double height) {
        if (frame_ != nullptr) frame_->setHeight(height);
    }};
    AnimatedValue scrollAlpha_{[this](double alpha) {
        if (frame_ != nullptr) frame_->setScrollAlpha(alpha);
    }};
};

}  // namespace weft
