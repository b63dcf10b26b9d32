/*
 * Supplies fakes for the key view, item view, item controller and map view, plus a document
 * fixture, so tests can watch what view code asks of its surroundings. A controller owns its item
 * view, which owns its name field, so the pointers from View() and NameField() last only as long
 * as the controller. Each fake keeps what it is told in public fields, counters or lists, which a
 * test sets beforehand or reads afterwards. Layout records live in a real LayoutMap inside the map
 * view.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/attributes/Props.h"
#include "tests/model/nodes/NodesFixture.h"
#include "views/framework/ItemViews.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/MapViews.h"
#include "views/outline/ColumnView.h"

namespace weft::test {

// A key view that remembers where Tab leads and whether it was taken out of its superview.
class FakeKeyView : public ColumnView {
public:
    FakeKeyView() : ColumnView(SRect()) {}
    void SetNextKeyView(KeyView* next) override { this->next = next; }
    void RemoveFromSuperview() override { removed = true; }

    KeyView* next = nullptr;
    bool removed = false;
};

// An item view whose animator is itself: every change lands at once, as in a pass without
// animation.
class FakeItemView : public ItemView {
public:
    SRect Frame() const override { return frame; }
    void SetFrame(SRect const& rect) override { frame = rect; }
    // The frame's size moved to the origin: a frame from (10, 20) to (110, 50) gives the bounds 0,
    // 0, 100, 30.
    SRect Bounds() const override { return SRect(0, 0, frame.Width(), frame.Height()); }
    double Alpha() const override { return alpha; }
    // Counts every call, even one that sets the value alpha already has, so a test can tell a
    // skipped change from a repeated one.
    void SetAlpha(double value) override {
        alpha = value;
        ++alphaChanges;
    }
    ItemView& Animator() override { return *this; }
    // Clears the flag that FakeMapView::AddItemView sets; frame and alpha stay as they were.
    void RemoveFromSuperview() override { installed = false; }
    void SetNeedsDisplay() override { ++displays; }
    void ValuesHaveChanged() override { ++valueChanges; }
    KeyView* NameField() override { return &name; }
    LayoutInfo* Info() const override { return info; }

    SRect frame;
    double alpha = 1;
    int alphaChanges = 0;
    bool installed = false;
    int displays = 0;
    int valueChanges = 0;
    FakeKeyView name;
    LayoutInfo* info = nullptr;
};

class FakeController : public ItemController {
public:
    ItemView* View() override { return &view; }
    // Stores the record in the controller alone. The view has an info field of its own, which
    // stays null until a test fills it.
    void SetInfo(LayoutInfo* record) override { info = record; }
    void BeginEditingName() override { calls.push_back("beginEditingName"); }
    void CancelEditing() override { calls.push_back("cancelEditing"); }
    void AdjustView() override { calls.push_back("adjustView"); }
    void FinishedEditing() override { calls.push_back("finishedEditing"); }

    FakeItemView view;
    LayoutInfo* info = nullptr;
    // One log for all four editing and layout calls, so a test can check their order as well as
    // their number.
    std::vector<std::string> calls;
};

// A map view that keeps its records in a layout map and records what it is asked to do.
class FakeMapView : public KlxMapView, public LayoutHolder {
public:
    LayoutInfo* InfoFor(Node const* note) override { return layout.Get(note); }
    LayoutInfo* InfoFor(Node const* note, bool canCreate) override {
        // With canCreate false this gives the same answer as the overload above and adds no record
        // to the layout.
        return canCreate ? layout.CreateFor(note) : layout.Get(note);
    }
    LayoutMap& GetLayout() override { return layout; }

    void RecycleView(LayoutInfo* record) override { recycled.push_back(record); }
    // Notes the request without making or adding a view; a test that needs one in place has to
    // supply it.
    void InstallViewIfVisible(LayoutInfo* record) override { installs.push_back(record); }
    void AddItemView(ItemView* view, ItemView* above) override {
        // The cast is unchecked: the view handed in must be a FakeItemView, such as the one inside
        // a FakeController, or this write is undefined behaviour.
        static_cast<FakeItemView*>(view)->installed = true;
        added.push_back({view, above});
    }
    double MapScale() const override { return scale; }
    double Margin() const override { return margin; }
    LayoutInfo* TopAdornment() override { return topAdornment; }
    bool HasView() const override { return hasView; }
    SRect ViewBounds() const override { return viewBounds; }
    SRect PortRect() const override { return portRect; }
    SRect BoundingBox() const override { return layout.BoundingBox(); }
    // Leaves viewBounds and portRect untouched, so a test that wants them to follow the new frame
    // sets them itself.
    void SetFrameWithOffset(SRect const& frame, SPoint const& offset) override {
        framed.push_back({frame, offset});
    }
    Node* Parent() const override { return parent; }
    bool IsClosed() const override { return closed; }

    LayoutMap layout;
    double scale = 32;
    double margin = 0;
    LayoutInfo* topAdornment = nullptr;
    bool hasView = false;
    SRect viewBounds;
    SRect portRect;
    Node* parent = nullptr;
    bool closed = false;
    std::vector<LayoutInfo*> recycled;
    std::vector<LayoutInfo*> installs;
    std::vector<std::pair<ItemView*, ItemView*>> added;
    std::vector<std::pair<SRect, SPoint>> framed;
};

// A document with the appearance attributes the views read.
class ViewsTest : public DocumentTest {
protected:
    ViewsTest() {
        using T = AttributeType;
        Props* props = document->AttributeStorage();
        for (char const* name : {"NameColor", "MapBackgroundColor", "BorderColor"})
            props->CreateBasicAttribute(name, "General", true, T::kColor);
        for (char const* name : {"NameAlignment", "NameFont", "Shape", "Badge", "CaptionFont", "TextFont"})
            props->CreateBasicAttribute(name, "General", true, T::kString);
        for (char const* name : {"Border", "NameLeading", "SubtitleSize", "CaptionSize", "Opacity",
                                 "TitleOpacity", "TextFontSize", "MapBodyTextSize", "OutlineTextSize"})
            props->CreateBasicAttribute(name, "General", true, T::kNumber);
        for (char const* name : {"NameBold", "NameStrike"})
            props->CreateBasicAttribute(name, "General", true, T::kBoolean);
        // GetAttribute's result is dereferenced at once, so these two lines have to come after the
        // loop that creates the number attributes.
        props->GetAttribute("Opacity")->SetDefault("100");
        props->GetAttribute("TitleOpacity")->SetDefault("100");
        // settings is declared below, yet it is already filled here, because member initialisers
        // run before the constructor's body.
        document->SetPreferences(settings);
    }

    std::shared_ptr<MapSettings> settings = std::make_shared<MapSettings>();
};

}  // namespace weft::test
