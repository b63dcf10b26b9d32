/*
 * Changes the map's scale through a real KlxMapScale and KlxMapGeometry and checks that the
 * helper's scale, the view state's copy, the scrolling asked of the surface and the undo history
 * agree. The tests start at scale 32. The surface only records scroll requests, so a test that
 * looks at positions after a change must first call FollowScroll to move the visible area there.
 */
#include <gtest/gtest.h>

#include <memory>

#include "controllers/KlxMapGeometry.h"
#include "controllers/KlxMapScale.h"
#include "platform/UndoManager.h"
#include "tests/views/map/items/ItemsFixture.h"
#include "views/framework/ViewState.h"

namespace weft {
namespace {

// A view with the real scale and geometry, its history and a scrolled visible area.
class MapScaleTest : public test::ItemsTest {
protected:
    MapScaleTest() {
        MapParts parts;
        auto helper = std::make_unique<KlxMapScale>();
        auto shape = std::make_unique<KlxMapGeometry>();
        // Borrowed before the move: MakeMap takes over both helpers, and these pointers serve only
        // while the map holds them.
        scale = helper.get();
        geometry = shape.get();
        parts.scale = std::move(helper);
        parts.geometry = std::move(shape);
        MakeMap(std::move(parts));
        // Both helpers need the finished map, so this cannot come before MakeMap.
        scale->initForMap(map);
        geometry->initForMap(map);
        map->setUndoManager(undo);
        geometry->setOffset(SPoint(16, 8));
        map->setVisibleRect(SRect(100, 50, 800, 600));
    }

    // The view scrolled where the scale helper last asked it to.
    void FollowScroll() {
        // A fatal failure here leaves only this function, not the test that called it; without the
        // check, back() would read an empty list.
        ASSERT_FALSE(surface.scrolledTo.empty());
        SRect const port = map->portRect();
        SPoint const origin = surface.scrolledTo.back();
        map->setVisibleRect(SRect(origin.x, origin.y, origin.x + port.Width(), origin.y + port.Height()));
    }

    KlxMapScale* scale = nullptr;
    KlxMapGeometry* geometry = nullptr;
    std::shared_ptr<platform::UndoManager> undo = platform::UndoManager::Make();
};

TEST_F(MapScaleTest, AQuickZoomOutDoesNotStackAndOneZoomBackRestores) {
    EXPECT_FALSE(scale->zoomBack());
    EXPECT_EQ(scale->scale(), 32);

    EXPECT_TRUE(scale->zoomOut());
    EXPECT_EQ(scale->scale(), 8);
    EXPECT_EQ(map->viewState()->scale(), 8);
    // The second zoom out is refused, so the saved 32 is not replaced by 8.
    EXPECT_FALSE(scale->zoomOut());
    EXPECT_EQ(scale->scale(), 8);

    EXPECT_TRUE(scale->zoomBack());
    EXPECT_EQ(scale->scale(), 32);
    EXPECT_EQ(map->viewState()->scale(), 32);
    EXPECT_FALSE(scale->zoomBack());
    // The quick zoom is no edit of the user's.
    EXPECT_FALSE(undo->CanUndo());
}

TEST_F(MapScaleTest, AnUndoableChangeMadeWhileZoomedOutGivesWayToTheSavedScale) {
    ASSERT_TRUE(scale->zoomOut());
    // zoomBack returns neither to this 20 nor to 8: the scale saved before the zoom out wins.
    scale->setMapScale(20);
    EXPECT_EQ(scale->scale(), 20);
    EXPECT_TRUE(scale->zoomBack());
    EXPECT_EQ(scale->scale(), 32);
}

TEST_F(MapScaleTest, AMapKeepsItsCentrePointAndAnOutlineItsTopLeftCorner) {
    struct Case {
        bool outline;
    };
    for (Case const c : {Case{false}, Case{true}}) {
        if (c.outline) map->beOutline();
        map->setVisibleRect(SRect(100, 50, 800, 600));
        SRect const port = map->portRect();
        // Taken before the scale changes and in map coordinates, since the view point of the same
        // spot moves with the scale.
        SPoint const kept = geometry->mapPointFor(c.outline ? port.TopLeft() : port.Center());
        EXPECT_EQ(scale->mapCenter(), kept) << c.outline;

        scale->setMapScale(scale->scale() * 2);
        FollowScroll();
        SPoint const after = scale->mapCenter();
        EXPECT_NEAR(after.x, kept.x, 1e-9) << c.outline;
        EXPECT_NEAR(after.y, kept.y, 1e-9) << c.outline;
    }
}

TEST_F(MapScaleTest, UndoRestoresTheScaleAndOffersRedoUnderTheSameName) {
    scale->setMapScale(64);
    EXPECT_EQ(undo->UndoActionName(), "Change Scale");
    undo->Undo();
    EXPECT_EQ(scale->scale(), 32);
    EXPECT_EQ(map->viewState()->scale(), 32);
    EXPECT_EQ(undo->RedoActionName(), "Change Scale");
    undo->Redo();
    EXPECT_EQ(scale->scale(), 64);
}

TEST_F(MapScaleTest, ScalesAreKeptInSinglePrecision) {
    scale->setMapScale(0.1);
    // 0.1f widened to double is about 0.1000000015, so a scale kept as the double 0.1 would fail
    // this exact comparison.
    EXPECT_EQ(scale->scale(), static_cast<double>(0.1f));

    // Two steps up by a tenth from the standard scale, one down, and back to it exactly.
    scale->setMapScale(32);
    scale->setMapScale(scale->scale() * 1.1);
    scale->setMapScale(scale->scale() * 1.1);
    EXPECT_NEAR(scale->scale(), 38.72, 1e-4);
    scale->setMapScale(32);
    // 32 / 1.1 is about 29.0909, hence the wider tolerance.
    scale->setMapScale(scale->scale() / 1.1);
    EXPECT_NEAR(scale->scale(), 29.09, 1e-2);
    scale->setMapScale(32);
    EXPECT_EQ(scale->scale(), 32);
}

TEST_F(MapScaleTest, WithoutAContainerTheScaleStaysButTheChangeIsStillRecorded) {
    map->setParent(nullptr);
    ASSERT_EQ(map->parent(), nullptr);
    surface.scrolledTo.clear();

    scale->setMapScale(64);
    EXPECT_TRUE(scale->zoomOut());
    // zoomOut reported true, yet neither it nor setMapScale moved the scale from 32.
    EXPECT_EQ(scale->scale(), 32);
    EXPECT_TRUE(surface.scrolledTo.empty());
    EXPECT_EQ(undo->UndoActionName(), "Change Scale");
}

TEST_F(MapScaleTest, ItemViewsShowTheirValuesAnewAtTheNewScale) {
    Node* note = Node::Create("Before", document->Root());
    auto& item = Item(note, SRect(0, 0, 200, 100));
    // Text the note never had, so that only a reload from the note can turn it into "Before".
    Field(item.name()).text = "stale";
    scale->setMapScale(48);
    EXPECT_EQ(Field(item.name()).text, "Before");
}

TEST_F(MapScaleTest, TheViewStatesScaleIsTakenWithoutUndo) {
    map->viewState()->setScale(48);
    // The new scale reaches the helper through this call; setting it on the view state comes
    // first.
    map->viewStateHasChanged();
    EXPECT_EQ(scale->scale(), 48);
    EXPECT_FALSE(undo->CanUndo());
}

}  // namespace
}  // namespace weft
