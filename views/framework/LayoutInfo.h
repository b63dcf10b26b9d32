#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/PTextFrame.h"
#include "foundation/graphics/SFont.h"
#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"
#include "model/collections/NodeVector.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeLook.h"

namespace weft {

class ColumnView;
class ItemView;
class KlxMapView;
class ItemController;
class PStyle;

// The code of an item's mouse-sensitive part; 0 is no part.
using KlxPartCode = int;

// Measured title sizes of a record; 0 (or less) means not measured yet.
class KlxCachedTitleMeasurement {
public:
    void Reset() {
        titleHeight = titleWidth = subtitleHeight = 0;
        titleKey = 0;
    }

    double titleHeight = 0;
    // What the title height was measured for: its text, font and size.
    std::size_t titleKey = 0;
    double titleWidth = 0;
    double subtitleHeight = 0;
};

// The title, subtitle and text badge as last laid out for drawing, made on the first drawing;
// a copied record lays its own out afresh.
class KlxKeptTitles {
public:
    KlxKeptTitles() = default;
    KlxKeptTitles(KlxKeptTitles const&) {}
    KlxKeptTitles& operator=(KlxKeptTitles const&) = delete;

    PTextFrame& Title() { return Frames().title; }
    PTextFrame& Subtitle() { return Frames().subtitle; }
    PTextFrame& Badge() { return Frames().badge; }

private:
    struct TitleFrames {
        PTextFrame title;
        PTextFrame subtitle;
        PTextFrame badge;
    };
    TitleFrames& Frames() {
        if (!frames_) frames_ = std::make_unique<TitleFrames>();
        return *frames_;
    }
    std::unique_ptr<TitleFrames> frames_;
};

struct TreemapInfo {
    double size = 0;
    double weight = 0;
    double colorValue = 0;
};

// The layout record of one note in one view: its item's frame and flags, the item that
// presents it and the values measured while laying it out. It is also a facade over its note.
// A record made by copying shares the original's style, controller, view and column views;
// only the original takes the column views out of their superview when it goes.
class LayoutInfo : public NodeFacade {
public:
    using ColumnViews = std::vector<std::shared_ptr<ColumnView>>;

    LayoutInfo();
    explicit LayoutInfo(Node const* note);
    LayoutInfo(Node const* note, bool inside);
    LayoutInfo(LayoutInfo const& other);
    LayoutInfo& operator=(LayoutInfo const&) = delete;
    ~LayoutInfo() override;

    // The one null record of the process, never destroyed.
    static LayoutInfo* const NullObject;

    // The note's own answers.
    void ToggleBoolean(std::string const& name) const override;
    void Remove(std::string const& name) const override;
    std::string Name() const override;
    bool IsContainer() const override;
    bool IsRoot() const override;
    bool IsDescendedFrom(Node const* ancestor) const override;
    bool CanReceiveChildren() const override;
    bool IsSticky() const override;

    // Item and view; main thread only.
    virtual ItemView* View() const;
    virtual void Reinstall();
    virtual void BringToFront();
    virtual void BringAdornmentToFront();
    virtual NodeLook Look() const { return NodeLook(GetNode()); }
    virtual void Edited();
    virtual bool IsValid() const;
    virtual bool IsInvalid() const { return !IsValid(); }

    // Appearance.
    virtual bool IsDivider() const;
    virtual double ScaledBorder() const;
    virtual bool IsTransparent(std::string const& name) const;
    virtual bool IsAutomatic(std::string const& name) const;
    virtual bool IsRectangular() const;
    virtual bool CanHaveSummaryTable() const;
    // The note may be a link's end: any valid note but an adornment.
    virtual bool CanLink() const;
    virtual float MapBodyFontSize() const;
    virtual double OutlineTextSize(double base) const;
    virtual double Opacity() const;
    virtual SFont GetSubtitleFont() const;
    virtual SFont GetCaptionFont() const;
    virtual SFont TextFont() const;
    virtual SFont NameFont() const;
    virtual SFont OutlineFont(double base) const;
    virtual int GetNameAlignment() const;
    virtual double SubtitleTextSize() const;
    virtual double CaptionTextSize() const;
    virtual PColor TrackingColor() const;
    virtual PColor GuideColor() const;
    virtual std::string GetShape() const;
    virtual bool HasBadge() const;
    virtual bool IsLocked() const;
    virtual double NameLeading() const;
    // The note's picture (an adornment's image bytes); empty when it shows none.
    virtual std::string GetPicture() const;

    // Questions answered by the note.
    virtual std::string GetShortString(std::string const& name) const;
    virtual bool AllChildrenAreAdornments() const;
    virtual std::string GetDefaultValueOf(std::string const& name) const;
    virtual bool GetDefaultAsBoolean(std::string const& name) const;
    virtual bool NeedsView() const;
    virtual bool IsSelected() const;
    virtual void Select();
    virtual void Select(bool extend);
    virtual void ToggleSelection();
    virtual NodeVector GetSelectedCells() const;
    virtual std::string DebugName() const;
    virtual bool IsUntitled() const;
    virtual std::string HoverTitle() const;
    virtual SPoint GetPosition() const;
    virtual bool HasText() const;
    virtual std::string GetText() const;
    virtual bool NewlyCreated() const;
    virtual void NewlyCreated(bool flag);
    virtual bool UsingPrototypes() const;
    virtual bool OpaqueAdornments() const;
    virtual bool ShouldUnderlineAliases() const;

    // Geometry.
    virtual float Scale() const;
    virtual double ScaleFactor() const;
    virtual double Margin() const;
    virtual SRect BodyFrame() const;
    virtual SRect Bounds() const;
    virtual void MoveBy(SPoint const& delta);
    // Before and after the note is resized: a sticky adornment keeps what lies on it in place.
    virtual void WillResize();
    virtual void DidResize();

    // Items.
    virtual void SetNeighborhood(bool inside);
    virtual bool Neighborhood() const { return neighborhood_; }
    virtual void NeedsDisplay();
    virtual void EditName();
    virtual void CancelEditing();
    // Opens the note's separate text window beside the record's view. Text windows live
    // above the views, so they install the opener; without one nothing opens.
    using TextWindowOpener = std::function<void(Node* note, std::shared_ptr<KlxMapView> const& view)>;
    static void SetTextWindowOpener(TextWindowOpener opener);
    static void OpenTextWindowFor(Node* note, std::shared_ptr<KlxMapView> const& view);
    virtual void OpenTextWindow();
    virtual void UpdateView();
    virtual void AdjustView();
    // The item view whose frame and alpha changes follow the animation context.
    virtual ItemView* ViewAnimator() const;
    virtual ItemView* GetNSView() const { return View(); }
    virtual void DoPrototypeMenu(std::string const& title);
    virtual std::shared_ptr<ItemController> GetController() const { return controller_; }
    virtual void SetController(std::shared_ptr<ItemController> controller);
    virtual std::shared_ptr<KlxMapView> GetMapView() const { return mapView_; }
    virtual void SetMapView(std::shared_ptr<KlxMapView> view) { mapView_ = std::move(view); }
    virtual bool Installed() const { return installed_; }
    virtual void Installed(bool flag) { installed_ = flag; }

    // Stored state.
    virtual double TextSize() const { return textSize_; }
    virtual void SetTextSize(double size) { textSize_ = size; }
    // A new size resets the title measurements; the same size keeps them.
    virtual void CacheTextSize(double size);
    virtual bool Visible() const { return visible_; }
    virtual void SetVisible(bool flag) { visible_ = flag; }
    virtual bool WasVisible() const { return wasVisible_; }
    virtual void SetWasVisible(bool flag) { wasVisible_ = flag; }
    virtual bool InUse() const { return inUse_; }
    virtual void SetInUse(bool flag) { inUse_ = flag; }
    virtual bool Inside() const { return inside_; }
    virtual void SetInside(bool flag) { inside_ = flag; }
    virtual SRect Frame() const { return frame_; }
    virtual void SetFrame(SRect const& frame) { frame_ = frame; }
    virtual void OffsetFrame(double dx, double dy) { frame_.Offset(dx, dy); }
    virtual void SetFrameWidth(double width) { frame_.SetWidth(width); }
    virtual void SetFrameHeight(double height) { frame_.SetHeight(height); }
    virtual SRect DrawingRect() const { return drawingRect_; }
    virtual void SetDrawingRect(SRect const& rect) { drawingRect_ = rect; }
    virtual SRect TextRect() const { return textRect_; }
    virtual void SetTextRect(SRect const& rect) { textRect_ = rect; }
    // Where the row's title was last drawn, highlighted or not.
    virtual SRect HighlightRect() const { return Seldom().highlightRect; }
    virtual void SetHighlightRect(SRect const& rect) { Keep(&SeldomFields::highlightRect, rect); }
    virtual bool Expanded() const { return expanded_; }
    virtual void SetExpanded(bool flag) { expanded_ = flag; }
    virtual bool Highlight() const { return highlight_; }
    virtual void SetHighlight(bool flag) { highlight_ = flag; }
    virtual bool CheckboxHighlight() const { return checkboxHighlight_; }
    virtual void SetCheckboxHighlight(bool flag) { checkboxHighlight_ = flag; }
    virtual KlxPartCode HighlightedPart() const { return highlightedPart_; }
    virtual void SetHighlightedPart(KlxPartCode part) { highlightedPart_ = part; }
    virtual KlxPartCode Tracking() const { return tracking_; }
    virtual void SetTracking(KlxPartCode part) { tracking_ = part; }
    virtual bool Linkable() const { return linkable_; }
    virtual void SetLinkable(bool flag) { linkable_ = flag; }
    virtual bool DragHighlight() const { return dragHighlight_; }
    virtual void SetDragHighlight(bool flag) { dragHighlight_ = flag; }
    virtual TreemapInfo const& Treemap() const { return Seldom().treemap; }
    virtual TreemapInfo& Treemap() { return SeldomKept().treemap; }
    virtual void TreemapWeight(double weight);
    virtual double TreemapWeight() const { return Seldom().treemap.weight; }
    virtual int XPos() const { return x_; }
    virtual int YPos() const { return y_; }
    virtual void SetPosition(int x, int y);
    virtual double RecordedTitleWidth() const { return Seldom().recordedTitleWidth; }
    virtual void SetRecordedTitleWidth(double width) { Keep(&SeldomFields::recordedTitleWidth, width); }
    virtual std::int32_t TimelineItemType() const { return Seldom().timelineItemType; }
    virtual void SetTimelineItemType(std::int32_t type) { Keep(&SeldomFields::timelineItemType, type); }
    // Kinds 0 and 1 only; the comparison is unsigned, so negative kinds count as outside.
    virtual bool IsInTimeline() const;
    // Where the timeline's measurement put the note: the left of its box, its top, the length
    // of its span and the height of its box.
    virtual double TimelineX() const { return Seldom().timelineX; }
    virtual void SetTimelineX(double x) { Keep(&SeldomFields::timelineX, x); }
    virtual double TimelineY() const { return Seldom().timelineY; }
    virtual void SetTimelineY(double y) { Keep(&SeldomFields::timelineY, y); }
    virtual double TimelineSpanWidth() const { return Seldom().timelineSpanWidth; }
    virtual void SetTimelineSpanWidth(double width) { Keep(&SeldomFields::timelineSpanWidth, width); }
    virtual double TimelineHeight() const { return Seldom().timelineHeight; }
    virtual void SetTimelineHeight(double height) { Keep(&SeldomFields::timelineHeight, height); }
    virtual float ArrowSize() const { return Seldom().arrowSize; }
    virtual void SetArrowSize(float size) { Keep(&SeldomFields::arrowSize, size); }

    // The cached title style, made by a drawing policy on first use.
    virtual std::shared_ptr<PStyle> Style() const { return style_; }
    virtual bool HasStyle() const { return style_ != nullptr; }
    virtual void SetStyle(std::shared_ptr<PStyle> style);
    virtual void DiscardStyleCache() { style_.reset(); }

    virtual double TitleHeight() const { return titleMeasurement_.titleHeight; }
    virtual void SetTitleHeight(double height) { titleMeasurement_.titleHeight = height; }
    virtual double SubtitleHeight() const { return titleMeasurement_.subtitleHeight; }
    virtual void SetSubtitleHeight(double height) { titleMeasurement_.subtitleHeight = height; }
    virtual double CachedTitleWidth() const { return titleMeasurement_.titleWidth; }
    virtual void CachedTitleWidth(double width) { titleMeasurement_.titleWidth = width; }
    std::size_t CachedTitleKey() const { return titleMeasurement_.titleKey; }
    void CachedTitleKey(std::size_t key) { titleMeasurement_.titleKey = key; }
    virtual void ResetTitleCache() { titleMeasurement_.Reset(); }
    // What the title scribe keeps of its last drawing of this record.
    KlxKeptTitles& KeptTitles() const { return keptTitles_; }

    virtual void SetMapScale(double scale) { mapScale_ = scale; }
    virtual double MapScale() const { return mapScale_; }
    virtual bool BeContainer() const { return beContainer_; }
    virtual void BeContainer(bool flag) { beContainer_ = flag; }
    virtual void Locked(bool flag) { locked_ = flag; }
    virtual bool WillBeDeleted() const { return willBeDeleted_; }
    virtual void WillBeDeleted(bool flag) { willBeDeleted_ = flag; }

    // Outline column cells, counted from 1.
    virtual ColumnView* GetColumnView(int index) const;
    // Inserts the cell at the position and links it into the item's keyboard loop.
    virtual void AddColumnView(int index, std::shared_ptr<ColumnView> view);
    virtual void DeleteColumnViews();
    // Removes cells from the end while more than n remain; answers the count before.
    virtual int ColumnsInUse(int n);

private:
    // What only outline, chart, timeline and treemap views keep of a record, apart from it: a
    // map keeps none, and a large document's map has a record for every note. Made when a
    // value other than the default is first given; a copied record copies them.
    struct SeldomFields {
        SRect highlightRect;
        double recordedTitleWidth = 0;
        std::int32_t timelineItemType = 0;
        float arrowSize = 0;
        // Where the timeline's measurement put the note.
        double timelineX = 0;
        double timelineY = 0;
        double timelineSpanWidth = 0;
        double timelineHeight = 0;
        TreemapInfo treemap;
        ColumnViews columnViews;
    };
    struct SeldomBox {
        SeldomBox() = default;
        SeldomBox(SeldomBox const& other)
            : fields(other.fields ? std::make_unique<SeldomFields>(*other.fields) : nullptr) {}
        std::unique_ptr<SeldomFields> fields;
    };
    static SeldomFields const& Unset();
    SeldomFields const& Seldom() const { return seldom_.fields ? *seldom_.fields : Unset(); }
    SeldomFields& SeldomKept();
    template <typename T>
    void Keep(T SeldomFields::*field, T const& value) {
        if (seldom_.fields == nullptr && value == Unset().*field) return;
        SeldomKept().*field = value;
    }

    // True for a record a map made, false for any copy of it: only the original takes the
    // column views out of their superview when it goes.
    struct OriginalFlag {
        OriginalFlag() = default;
        OriginalFlag(OriginalFlag const&) : value(false) {}
        bool value = true;
    };

    std::shared_ptr<ItemController> controller_;
    std::shared_ptr<KlxMapView> mapView_;
    std::shared_ptr<PStyle> style_;
    SRect frame_;
    SRect drawingRect_;
    SRect textRect_;
    KlxCachedTitleMeasurement titleMeasurement_;
    mutable KlxKeptTitles keptTitles_;
    SeldomBox seldom_;
    double textSize_ = 0;
    double mapScale_ = 0;
    int x_ = 0;
    int y_ = 0;
    KlxPartCode highlightedPart_ = 0;
    KlxPartCode tracking_ = 0;
    OriginalFlag original_;
    bool wasVisible_ = false;
    bool inside_ = false;
    bool highlight_ = false;
    bool checkboxHighlight_ = false;
    bool dragHighlight_ = false;
    bool beContainer_ = false;
    bool installed_ = false;
    bool willBeDeleted_ = false;
    bool locked_ = false;

protected:
    // The null record fixes these to its own answers.
    bool visible_ = true;
    bool inUse_ = false;
    bool expanded_ = true;
    bool linkable_ = true;
    bool neighborhood_ = true;
};

}  // namespace weft
