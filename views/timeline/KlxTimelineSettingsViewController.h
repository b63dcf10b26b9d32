#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class Hypertext;
class LayoutMap;
class Node;
class PopupButton;

// What the settings pop-over needs of the view it was opened from.
class TimelineSettingsView {
public:
    virtual ~TimelineSettingsView() = default;
    virtual SRect PortRect() const = 0;
    virtual SRect Bounds() const = 0;
    // None once the view has gone.
    virtual LayoutMap* GetLayout() = 0;
    virtual void DoLayoutAndRedraw() = 0;
    // The pop-over has closed: clicks reach the view again.
    virtual void PopoverDidClose() {}
};

// What the timeline's settings pop-over shows and does, without a window: the width of the
// dated area, the colours of the scale, bands and band labels, the labels' opacity, the band
// names, the range, whether aliases and deeper descendants show, and the date attributes.
// Every change is written at once (the width to the view's timeline record, the rest to the
// container) and the view is laid out and drawn again; nothing is undoable. Main thread only.
class KlxTimelineSettingsViewController {
public:
    // A colour pop-up of the document's named colours, its modifier pop-up and its well.
    struct ColorControls {
        ColorControls();
        // Fills the pop-ups for the document.
        void Fill(Hypertext* document);
        // Shows the colour text.
        void Set(std::string const& text);
        // The colour text the controls choose.
        std::string Get() const;
        // Takes "normal" out of the colour pop-up.
        void CannotBeNormal();

        std::shared_ptr<PopupButton> button;
        std::shared_ptr<PopupButton> modButton;
        PColor well;
        Hypertext* document = nullptr;
    };
    enum class Sender { kButton, kModButton, kWell };

    KlxTimelineSettingsViewController();
    ~KlxTimelineSettingsViewController();

    // Fills the controls for the container shown by the map view.
    void ForIn(Node* container, std::shared_ptr<TimelineSettingsView> mapView);
    // The map view's bounds inset by 32, which the pop-over points at.
    SRect AnchorRect() const;
    // Tells the map view that the pop-over has closed.
    void popoverDidClose();

    void setWidth(int value);
    void setScaleColor(Sender sender);
    void setBandColor(Sender sender);
    void setLabelColor(Sender sender);
    void setLabelOpacity(int value);
    void setLabels(std::string const& text);
    void setStart(std::string const& text);
    void setEnd(std::string const& text);
    void setAliases(int value);
    void setDescendants(int value);
    void setStartAttribute();
    void setEndAttribute();

    // The controls' state.
    int widthMinimum = 100;
    int widthMaximum = 5000;
    int width = 0;
    int labelOpacity = 0;
    std::string labels;
    std::string start;
    std::string end;
    int aliases = 0;
    int descendants = 0;
    ColorControls scaleColor;
    ColorControls bandColor;
    ColorControls labelColor;
    std::shared_ptr<PopupButton> startAttributeButton;
    std::shared_ptr<PopupButton> endAttributeButton;

    Node* node() const { return node_; }

private:
    void SetColor(ColorControls& controls, std::string const& attribute, Sender sender);
    void Write(std::string const& attribute, std::string const& text);
    void Relayout();

    std::shared_ptr<TimelineSettingsView> mapView_;
    Node* node_ = nullptr;
    bool colorsMade_ = false;
};

}  // namespace weft
