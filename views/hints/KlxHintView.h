#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/graphics/SRect.h"

namespace weft {

class DC;
class KlxHintStrategy;
class Node;
class PStyle;

// The overlay of sketched hints over a new, empty document's view: what the view is,
// how to make a note, where the note's text appears and what the tabs are for. What it draws
// per view type comes from its strategy. It fades in when shown and out when hidden; a hide
// while a fade is under way is ignored. Coordinates have y growing downward. Main thread only.
class KlxHintView {
public:
    KlxHintView();
    virtual ~KlxHintView();
    KlxHintView(KlxHintView const&) = delete;
    KlxHintView& operator=(KlxHintView const&) = delete;

    // Hints are wanted over the document's root while it has no notes: drawn over notes, they
    // would hide them.
    static bool HintsWanted(Node const* container);

    void SetBounds(SRect const& bounds) { bounds_ = bounds; }
    SRect Bounds() const { return bounds_; }

    // Keeps the strategy when the type is unchanged; otherwise makes the type's (maybe none).
    void setViewType(int type);
    int viewType() const;
    KlxHintStrategy* strategy() const { return strategy_.get(); }
    // The widget that draws the overlay asks to be told when it must draw again, which
    // includes showing, hiding and fading.
    void SetNeedsDisplayHandler(std::function<void()> handler) { needsDisplay_ = std::move(handler); }
    void willClose();

    // Fading: Show unhides and fades in; Hide fades out only a fully shown overlay. The widget
    // reports the alpha it shows while a fade runs.
    void Show(int viewType);
    void Hide();
    bool hidden() const { return hidden_; }
    double alpha() const { return alpha_; }
    void SetAlpha(double alpha) { alpha_ = alpha; }

    void Draw(DC* dc);
    // Where the text-pane hint is written.
    SRect TextPaneHintRect() const;

    PStyle const* style() const { return style_.get(); }
    PStyle const* headline() const { return headline_.get(); }
    PStyle const* noteTitle() const { return noteTitle_.get(); }
    PStyle const* noteSubtitle() const { return noteSubtitle_.get(); }
    PStyle const* outlineStyle() const { return outlineStyle_.get(); }
    // How far below the rectangle's top the text after this one starts: 24 points, or more when
    // the text wraps to further lines there.
    double LineBelow(std::string const& text, SRect const& rect, PStyle const* style) const;
    // Every hint text goes through here.
    virtual void DrawText(DC* dc, std::string const& text, SRect const& rect, PStyle const* style,
                          int alignment);

private:
    void Redraw() const {
        if (needsDisplay_) needsDisplay_();
    }

    SRect bounds_;
    std::unique_ptr<PStyle> style_;
    std::unique_ptr<PStyle> headline_;
    std::unique_ptr<PStyle> noteTitle_;
    std::unique_ptr<PStyle> noteSubtitle_;
    std::unique_ptr<PStyle> outlineStyle_;
    std::unique_ptr<KlxHintStrategy> strategy_;
    bool hidden_ = true;
    double alpha_ = 0;
    std::function<void()> needsDisplay_;
};

}  // namespace weft
