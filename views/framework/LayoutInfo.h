#pragma once

#include <atomic>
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
    virtual std::shared_ptr<ItemController> GetController() const { return shown_.Get().controller; }
    virtual void SetController(std::shared_ptr<ItemController> controller);
    virtual std::shared_ptr<KlxMapView> GetMapView() const { return shown_.Get().mapView; }
    virtual void SetMapView(std::shared_ptr<KlxMapView> view) { shown_.Keep(&ShownFields::mapView, view); }
    virtual bool Installed() const { return installed_; }
    virtual void Installed(bool flag) { installed_ = flag; }

    // Stored state.
    virtual double TextSize() const { return shown_.Get().textSize; }
    virtual void SetTextSize(double size) { shown_.Keep(&ShownFields::textSize, size); }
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
    virtual void SetFrame(SRect const& frame) {
        frame_ = frame;
        FrameChanged();
    }
    virtual void OffsetFrame(double dx, double dy) {
        frame_.Offset(dx, dy);
        FrameChanged();
    }
    virtual void SetFrameWidth(double width) {
        frame_.SetWidth(width);
        FrameChanged();
    }
    virtual void SetFrameHeight(double height) {
        frame_.SetHeight(height);
        FrameChanged();
    }
    // Counts the changes of any record's frame, so that what is kept from a walk over the
    // frames knows when it is out of date.
    static std::uint64_t FrameChanges() { return frameChanges_.load(std::memory_order_relaxed); }
    virtual SRect DrawingRect() const { return shown_.Get().drawingRect; }
    virtual void SetDrawingRect(SRect const& rect) { shown_.Keep(&ShownFields::drawingRect, rect); }
    virtual SRect TextRect() const { return shown_.Get().textRect; }
    virtual void SetTextRect(SRect const& rect) { shown_.Keep(&ShownFields::textRect, rect); }
    // Where the row's title was last drawn, highlighted or not.
    virtual SRect HighlightRect() const { return shown_.Get().highlightRect; }
    virtual void SetHighlightRect(SRect const& rect) { shown_.Keep(&ShownFields::highlightRect, rect); }
    virtual bool Expanded() const { return expanded_; }
    virtual void SetExpanded(bool flag) { expanded_ = flag; }
    virtual bool Highlight() const { return highlight_; }
    virtual void SetHighlight(bool flag) { highlight_ = flag; }
    virtual bool CheckboxHighlight() const { return checkboxHighlight_; }
    virtual void SetCheckboxHighlight(bool flag) { checkboxHighlight_ = flag; }
    virtual KlxPartCode HighlightedPart() const { return shown_.Get().highlightedPart; }
    virtual void SetHighlightedPart(KlxPartCode part) { shown_.Keep(&ShownFields::highlightedPart, part); }
    virtual KlxPartCode Tracking() const { return shown_.Get().tracking; }
    virtual void SetTracking(KlxPartCode part) { shown_.Keep(&ShownFields::tracking, part); }
    virtual bool Linkable() const { return linkable_; }
    virtual void SetLinkable(bool flag) { linkable_ = flag; }
    virtual bool DragHighlight() const { return dragHighlight_; }
    virtual void SetDragHighlight(bool flag) { dragHighlight_ = flag; }
    virtual TreemapInfo const& Treemap() const { return treemap_.Get(); }
    virtual TreemapInfo& Treemap() { return treemap_.Kept(); }
    virtual void TreemapWeight(double weight) { treemap_.Keep(&TreemapInfo::weight, weight); }
    virtual double TreemapWeight() const { return treemap_.Get().weight; }
    virtual int XPos() const { return shown_.Get().x; }
    virtual int YPos() const { return shown_.Get().y; }
    virtual void SetPosition(int x, int y);
    virtual double RecordedTitleWidth() const { return shown_.Get().recordedTitleWidth; }
    virtual void SetRecordedTitleWidth(double width) { shown_.Keep(&ShownFields::recordedTitleWidth, width); }
    virtual std::int32_t TimelineItemType() const { return shown_.Get().timelineItemType; }
    virtual void SetTimelineItemType(std::int32_t type) { shown_.Keep(&ShownFields::timelineItemType, type); }
    // Kinds 0 and 1 only; the comparison is unsigned, so negative kinds count as outside.
    virtual bool IsInTimeline() const;
    // Where the timeline's measurement put the note: the left of its box, its top, the length
    // of its span and the height of its box.
    virtual double TimelineX() const { return shown_.Get().timelineX; }
    virtual void SetTimelineX(double x) { shown_.Keep(&ShownFields::timelineX, x); }
    virtual double TimelineY() const { return shown_.Get().timelineY; }
    virtual void SetTimelineY(double y) { shown_.Keep(&ShownFields::timelineY, y); }
    virtual double TimelineSpanWidth() const { return shown_.Get().timelineSpanWidth; }
    virtual void SetTimelineSpanWidth(double width) { shown_.Keep(&ShownFields::timelineSpanWidth, width); }
    virtual double TimelineHeight() const { return shown_.Get().timelineHeight; }
    virtual void SetTimelineHeight(double height) { shown_.Keep(&ShownFields::timelineHeight, height); }
    virtual float ArrowSize() const { return shown_.Get().arrowSize; }
    virtual void SetArrowSize(float size) { shown_.Keep(&ShownFields::arrowSize, size); }

    // The cached title style, made by a drawing policy on first use.
    virtual std::shared_ptr<PStyle> Style() const { return shown_.Get().style; }
    virtual bool HasStyle() const { return shown_.Get().style != nullptr; }
    virtual void SetStyle(std::shared_ptr<PStyle> style);
    virtual void DiscardStyleCache() { shown_.Keep(&ShownFields::style, {}); }

    // Measured title sizes; 0 means not measured yet.
    virtual double TitleHeight() const { return shown_.Get().titleHeight; }
    virtual void SetTitleHeight(double height) { shown_.Keep(&ShownFields::titleHeight, height); }
    virtual double SubtitleHeight() const { return shown_.Get().subtitleHeight; }
    virtual void SetSubtitleHeight(double height) { shown_.Keep(&ShownFields::subtitleHeight, height); }
    virtual double CachedTitleWidth() const { return shown_.Get().titleWidth; }
    virtual void CachedTitleWidth(double width) { shown_.Keep(&ShownFields::titleWidth, width); }
    // What the title height was measured for: its text, font and size.
    std::size_t CachedTitleKey() const { return shown_.Get().titleKey; }
    void CachedTitleKey(std::size_t key) { shown_.Keep(&ShownFields::titleKey, key); }
    virtual void ResetTitleCache();
    // What the title scribe keeps of its last drawing of this record.
    KlxKeptTitles& KeptTitles() const { return shown_.Kept().keptTitles; }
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
    // The item's controller and the map it is shown in, without a copy of their holders.
    ItemController* Controller() const { return shown_.Get().controller.get(); }
    KlxMapView* Map() const { return shown_.Get().mapView.get(); }

    // What a record keeps once its note is drawn or shown by an item, or laid out by an
    // outline, chart, timeline or treemap view: a large document's map has records for many
    // notes near the view and shows few of them.
    struct ShownFields {
        std::shared_ptr<ItemController> controller;
        std::shared_ptr<KlxMapView> mapView;
        std::shared_ptr<PStyle> style;
        SRect drawingRect;
        SRect textRect;
        double titleHeight = 0;
        std::size_t titleKey = 0;
        double titleWidth = 0;
        double subtitleHeight = 0;
        KlxKeptTitles keptTitles;
        double textSize = 0;
        KlxPartCode highlightedPart = 0;
        KlxPartCode tracking = 0;
        SRect highlightRect;
        double recordedTitleWidth = 0;
        std::int32_t timelineItemType = 0;
        float arrowSize = 0;
        // Where the timeline's measurement put the note.
        double timelineX = 0;
        double timelineY = 0;
        double timelineSpanWidth = 0;
        double timelineHeight = 0;
        ColumnViews columnViews;
        int x = 0;
        int y = 0;
    };
    // Fields apart from the record, made when a value other than the default is first given; a
    // copied record copies them.
    template <typename Fields>
    class Box {
    public:
        Box() = default;
        Box(Box const& other) : fields_(other.fields_ ? std::make_unique<Fields>(*other.fields_) : nullptr) {}
        Box& operator=(Box const&) = delete;

        Fields const& Get() const { return fields_ ? *fields_ : Unset(); }
        Fields& Kept() {
            if (!fields_) fields_ = std::make_unique<Fields>();
            return *fields_;
        }
        Fields* IfKept() const { return fields_.get(); }
        template <typename T>
        void Keep(T Fields::*field, T const& value) {
            if (fields_ == nullptr && value == Unset().*field) return;
            Kept().*field = value;
        }

    private:
        static Fields const& Unset() {
            static Fields const unset;
            return unset;
        }
        std::unique_ptr<Fields> fields_;
    };
    using ShownBox = Box<ShownFields>;

    // Records belong to the main thread: a plain increment, no locked one, is enough.
    static void FrameChanged() {
        frameChanges_.store(frameChanges_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    static inline std::atomic<std::uint64_t> frameChanges_{0};

    SRect frame_;
    mutable ShownBox shown_;
    // Apart from the other shown fields: a treemap weighs every note of its container and
    // needs none of the rest for most of them.
    mutable Box<TreemapInfo> treemap_;
    // One bit each: the map's record of every note is no larger than it must be.
    bool wasVisible_ : 1 = false;
    bool inside_ : 1 = false;
    bool highlight_ : 1 = false;
    bool checkboxHighlight_ : 1 = false;
    bool dragHighlight_ : 1 = false;
    bool beContainer_ : 1 = false;
    bool installed_ : 1 = false;
    bool willBeDeleted_ : 1 = false;
    bool locked_ : 1 = false;
    // True for a record a map made, false for any copy of it: only the original takes the
    // column views out of their superview when it goes.
    struct OriginalFlag {
        OriginalFlag() = default;
        OriginalFlag(OriginalFlag const&) : value(false) {}
        bool value = true;
    };
    OriginalFlag original_;

protected:
    // The null record fixes these to its own answers.
    bool visible_ : 1 = true;
    bool inUse_ : 1 = false;
    bool expanded_ : 1 = true;
    bool linkable_ : 1 = true;
    bool neighborhood_ : 1 = true;
};

}  // namespace weft
