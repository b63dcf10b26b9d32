#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/time/STime.h"
#include "model/nodes/Node.h"
#include "tests/views/ViewsFixture.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/TimelineInfo.h"
#include "views/timeline/TimelineLayoutPolicy.h"

namespace weft::test {

// A timeline over the children of one container in a document with every built-in
// attribute, shown in a view 800 by 600 that keeps its records.
class TimelineTest : public DrawingNotes {
protected:
    TimelineTest() {
        view->portRect = SRect(0, 0, 800, 600);
        view->viewBounds = SRect(0, 0, 1500, 600);
        view->hasView = true;
        view->parent = container;
    }

    static STime Day(int day, int month = 1, int year = 2020) { return STime(month, day, year); }

    // A child of the parent (the container by default) with the dates and band given.
    Node* Dated(std::string const& name, STime const& start, STime const& end = STime::Never(), long band = 0,
                Node* parent = nullptr) {
        Node* note = Make(name, parent != nullptr ? parent : container);
        if (!start.IsNever()) note->SetTime("StartDate", start);
        if (!end.IsNever()) note->SetTime("EndDate", end);
        if (band != 0) note->SetLong("TimelineBand", band);
        return note;
    }
    void Pass() {
        policy->Prepare(view, view, container);
        policy->Layout(view, view, container);
    }
    TimelineInfo& Timeline() { return view->layout.GetTimeline(); }
    LayoutInfo* Record(Node const* note) { return view->layout.Get(note); }

    Node* container = Make("timeline");
    std::shared_ptr<FakeMapView> view = std::make_shared<FakeMapView>();
    std::shared_ptr<TimelineLayoutPolicy> policy = std::make_shared<TimelineLayoutPolicy>();
};

}  // namespace weft::test
