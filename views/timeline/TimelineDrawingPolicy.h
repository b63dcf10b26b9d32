#pragma once

#include <functional>
#include <memory>

#include "views/framework/DrawingPolicy.h"
#include "views/timeline/KlxTimelineScale.h"
#include "views/timeline/KlxTimelineScribe.h"

namespace weft {

class KlxMapView;

// How a timeline looks: the background and axis before the notes, each note as a box with
// its span bracketed along the bottom, its badge, link widget, dates while it is dragged and
// two handles; adornments as translucent panels. It answers the rectangles and part codes
// the item parts hit-test and opens the timeline's settings. Main thread only.
class TimelineDrawingPolicy : public DrawingPolicy {
public:
    static constexpr int kStartHandle = 110;
    static constexpr int kEndHandle = 111;
    static constexpr int kBandLabelParts = 200;

    // Opens the settings pop-over for the container over the view; the window layer installs
    // it, and without one the settings widget does nothing.
    using SettingsEditor = std::function<void(Node* container, KlxMapView& view)>;
    static void InstallSettingsEditor(SettingsEditor editor);
    // Opens it, keeping the view's clicks off while it is up.
    static void OpenSettings(Node* container, KlxMapView& view);

    TimelineDrawingPolicy() = default;
    ~TimelineDrawingPolicy() override = default;

    std::shared_ptr<DrawingPolicy> Clone() const override {
        return std::make_shared<TimelineDrawingPolicy>();
    }
    void EditSettings(CorvelTab& tab, KlxMapView& view) override;
    bool HasSettingsWidget() const override { return true; }
    bool IsTimeline() const override { return true; }
    int FirstResizeHandle() const override { return kStartHandle; }
    int LastResizeHandle() const override { return kEndHandle; }
    void MouseDragged(ItemMouseEvent const& event, MapItemPart& part) override;
    void DrawNode(LayoutInfo* record, SRect const& rect, LayoutMap& layout, unsigned char expanded) override;
    void DrawBackground(LayoutMap& layout, Node const* container, SRect const& rect) override;
    void Finish(LayoutMap& layout, Node const* container, SRect const& rect) override;
    bool HasCaption() const override { return true; }
    bool DrawingLinks() const override { return true; }
    int BackgroundPart() const override { return 13; }
    bool CanShowAdornments() const override { return true; }
    SRect ResizeHandleRect(LayoutInfo const* record, int handle) const override;
    SRect TitleRect(LayoutInfo const*, SRect const& rect) const override { return rect; }
    double HeightForTitle(LayoutInfo const* record, SRect const&) const override;
    SRect BodyRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect LinkWidgetRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect BadgeRect(LayoutInfo const* record, SRect const& rect) const override;
    bool CanEnactNeighborhoods() const override { return true; }
    using DrawingPolicy::ChooseTextColor;
    PColor ChooseTextColor(Node const* note, PColor const& background) const override;
    SRect TitleDrawingRect(LayoutInfo const* record, SRect const& rect) const override;

    // The part under the point: a band label (200 + its index) or the background without a
    // record; a handle, the badge, the link widget or the body of one.
    virtual int GetPart(LayoutInfo const* record, LayoutMap const& layout, SPoint const& point) const;
    virtual double TimelineHeight() const { return timelineHeight_; }
    virtual void TimelineHeight(double height) { timelineHeight_ = height; }
    virtual void DrawOrnaments(LayoutMap& layout, Node const* container, SRect const& rect);
    virtual void DrawTimeline(LayoutInfo const* record);
    virtual void DrawTheBadge(LayoutInfo const* record);
    virtual void DrawWidget(LayoutInfo const* record, bool selected);
    virtual void DrawResizeHandles(LayoutInfo const* record);
    virtual void DrawTrackingFeedback(LayoutInfo const* record, LayoutMap const& layout);
    // 1 + the index of the band whose label holds the point; 0 for none.
    virtual int BandLabelHitBy(SPoint const& point, LayoutMap const& layout) const;
    virtual void HighlightBand(int band);
    virtual void UnhighlightBand(int band);
    virtual void DrawAdornment(LayoutInfo const* record, bool selected);
    virtual double ViewMargin() const { return 8; }
    KlxTimelineScribe* Scribe() const { return scribe_.get(); }
    KlxTimelineScale* Scale() const { return scale_.get(); }

private:
    std::unique_ptr<PStyle> CreateGuideStyle(LayoutInfo const* record, int alignment) const;

    double timelineHeight_ = 48;
    std::unique_ptr<KlxTimelineScribe> scribe_;
    std::unique_ptr<KlxTimelineScale> scale_;
};

}  // namespace weft
