/*
 * Gives callers a record they can query and command without testing for null first. Getters answer
 * with fixed neutral values, and setters and commands have empty bodies, so no caller can leave
 * state behind through them for the next one. A setter or command added to LayoutInfo needs an
 * empty override here as well, or it would start to change this record.
 */
#pragma once

#include "views/framework/LayoutInfo.h"

namespace weft {

// The record that stands in where one is missing: named "null object", in use, never
// visible, and deaf to every setter and command.
class NullLayoutInfo : public LayoutInfo {
public:
    NullLayoutInfo();

    std::string Name() const override { return "null object"; }
    std::string DebugName() const override { return "null object"; }
    float Scale() const override { return 1; }
    // Unlike Scale, which answers 1, this answers 0, so a caller must not divide by it without a
    // test.
    double ScaleFactor() const override { return 0; }
    double Opacity() const override { return 1; }
    double ScaledBorder() const override { return 0; }
    PColor TrackingColor() const override { return PColor::Black(); }
    PColor GuideColor() const override { return PColor::Black(); }
    SRect Bounds() const override { return {}; }
    float MapBodyFontSize() const override { return 0; }
    double OutlineTextSize(double) const override { return 0; }
    virtual int SiblingOrder() const { return 0; }
    virtual SFont ChartFont() const { return SFont("HelveticaNeue", 12); }

    void ToggleBoolean(std::string const&) const override {}
    void Remove(std::string const&) const override {}
    void Reinstall() override {}
    void BringToFront() override {}
    void Edited() override {}
    void Select() override {}
    void Select(bool) override {}
    void ToggleSelection() override {}
    void MoveBy(SPoint const&) override {}
    void SetNeighborhood(bool) override {}
    void DiscardStyleCache() override {}
    void NeedsDisplay() override {}
    void EditName() override {}
    void AdjustView() override {}
    // The shared pointer passed in is released when the call ends, so this record never prolongs
    // the life of a controller, and the same goes for the view, style and column view setters.
    void SetController(std::shared_ptr<ItemController>) override {}
    void SetMapView(std::shared_ptr<KlxMapView>) override {}
    void CancelEditing() override {}
    void SetTextSize(double) override {}
    void CacheTextSize(double) override {}
    void SetVisible(bool) override {}
    void SetInUse(bool) override {}
    void SetInside(bool) override {}
    // A frame set here is dropped, so code that sets a frame and reads it back does not get its
    // own value.
    void SetFrame(SRect const&) override {}
    void OffsetFrame(double, double) override {}
    void SetFrameWidth(double) override {}
    void SetFrameHeight(double) override {}
    void SetExpanded(bool) override {}
    void SetHighlight(bool) override {}
    void SetHighlightedPart(KlxPartCode) override {}
    void SetPosition(int, int) override {}
    void SetTracking(KlxPartCode) override {}
    void SetLinkable(bool) override {}
    void SetDragHighlight(bool) override {}
    void SetStyle(std::shared_ptr<PStyle>) override {}
    void SetTitleHeight(double) override {}
    void SetSubtitleHeight(double) override {}
    void AddColumnView(int, std::shared_ptr<ColumnView>) override {}
};

}  // namespace weft
