// A map view without items that keeps its records in a layout map, for benchmarks that lay out
// or draw records alone. Each benchmark gives the view its size and says how it is framed.
#pragma once

#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/MapViews.h"

namespace weft::bench {

class RecordingMapView : public KlxMapView, public LayoutHolder {
public:
    LayoutInfo* InfoFor(Node const* note) override { return layout.Get(note); }
    LayoutInfo* InfoFor(Node const* note, bool canCreate) override {
        return canCreate ? layout.CreateFor(note) : layout.Get(note);
    }
    LayoutMap& GetLayout() override { return layout; }
    void RecycleView(LayoutInfo*) override {}
    void InstallViewIfVisible(LayoutInfo*) override {}
    void AddItemView(ItemView*, ItemView*) override {}
    double MapScale() const override { return 32; }
    double Margin() const override { return 0; }
    LayoutInfo* TopAdornment() override { return nullptr; }
    Node* Parent() const override { return parent; }
    bool IsClosed() const override { return false; }

    LayoutMap layout;
    Node* parent = nullptr;
};

}  // namespace weft::bench
