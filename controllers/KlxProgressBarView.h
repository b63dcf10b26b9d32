#pragma once

#include <memory>
#include <string>

#include "model/agents/Stamp.h"

namespace weft {

// The progress bar and label of a document window, shown while exporting and stamping: its
// height is 0 while hidden and 24 points while shown, changed through the current animation.
// The window-free core, held by a shared pointer; its widget draws what it holds. Main
// thread only.
class KlxProgressBarView : public StampProgress, public std::enable_shared_from_this<KlxProgressBarView> {
public:
    static constexpr double kShownHeight = 24;

    // The widget that shows the bar.
    class Surface {
    public:
        virtual ~Surface() = default;
        virtual void setHeight(double height) = 0;
        // Draws the bar and label now, while a long operation holds the main thread.
        virtual void displayNow() = 0;
    };

    explicit KlxProgressBarView(std::weak_ptr<Surface> surface) : surface_(std::move(surface)) {}

    void show() { animateHeightTo(kShownHeight); }
    void hide() { animateHeightTo(0); }
    void setMax(double max) { max_ = max; }
    void update(std::string const& label, double value);

    // Stamping reports here as exports do.
    void SetMax(int max) override { setMax(max); }
    void Update(std::string const& label, int value) override { update(label, value); }
    void Show() override { show(); }
    void Hide() override { hide(); }

    double height() const { return height_; }
    double max() const { return max_; }
    double value() const { return value_; }
    std::string const& label() const { return label_; }

private:
    void animateHeightTo(double height);

    std::weak_ptr<Surface> surface_;
    double height_ = kShownHeight;
    double max_ = 100;
    double value_ = 0;
    std::string label_;
};

}  // namespace weft
