/*
 * Draws the network indicator into a 40 by 40 offscreen canvas and checks single pixels of the
 * ring, bar, slash and countdown wedge. The fixture ties a status to the document of its base
 * class, but each test hands that status to the view itself, so it can change the preferences,
 * password or step beforehand. Login state and step live in the status; the view reads them when
 * it draws, so a step set after set() still shows.
 */
#include <gtest/gtest.h>

#include <memory>

#include "exchange/web/KlxNetworkStatusView.h"
#include "exchange/web/SimplenoteStatus.h"
#include "tests/exchange/web/SimplenoteFixture.h"
#include "tests/foundation/graphics/OffscreenCanvas.h"

namespace weft {
namespace {

using Pixel = test::OffscreenCanvas::Pixel;

constexpr Pixel kClear{0, 0, 0, 0};
constexpr Pixel kLight{0xBB, 0xBB, 0xBB, 255};
constexpr Pixel kRing{0x77, 0x77, 0x77, 255};
constexpr Pixel kRed{255, 0, 0, 255};

// A 40-point indicator: the ring runs through x 3 and 37, its centre is (20, 20).
class Indicator : public test::SimplenoteTest {
protected:
    Indicator() { status->setHypertext(document.get()); }

    test::OffscreenCanvas& Draw() {
        view.drawRect(canvas.dc(), SRect(0, 0, 40, 40));
        return canvas;
    }

    std::shared_ptr<SimplenoteStatus> status = std::make_shared<SimplenoteStatus>();
    KlxNetworkStatusView view;
    test::OffscreenCanvas canvas{40, 40};
};

TEST_F(Indicator, OffIsAGreyRingWithAGreyBar) {
    document->GetPrefs().SetBoolean("CheckSimplenote", false);
    view.set(status);
    Draw();
    EXPECT_EQ(canvas.At(20, 3), kRing);
    EXPECT_EQ(canvas.At(20, 20), kLight);
    EXPECT_EQ(canvas.At(8, 20), kLight);
    EXPECT_EQ(canvas.At(20, 12), kClear);
}

TEST_F(Indicator, AFailedLoginIsARedSlashInsideTheRing) {
    // The document stored the old password when the fixture was built, so changing the service's
    // own makes its login fail.
    service.password = "wrong";
    for (int i = 0; i < SimplenoteStatus::kSteps; ++i) status->advance();
    ASSERT_TRUE(status->cantLogin());
    status->setStep(15);
    view.set(status);
    Draw();
    EXPECT_EQ(canvas.At(20, 20), kRed);
    EXPECT_EQ(canvas.At(28, 12), kRed);
    EXPECT_EQ(canvas.At(12, 28), kRed);
    EXPECT_EQ(canvas.At(12, 12), kClear);
    // The slash is cut at the circle: the corners of the square stay clear.
    EXPECT_EQ(canvas.At(36, 4), kClear);
    EXPECT_EQ(canvas.At(20, 3), kRing);
}

TEST_F(Indicator, TheCountdownFillsClockwiseFromTwelve) {
    view.set(status);
    // Measured clockwise from twelve, the wedge must pass 135 degrees, where (28, 28) lies, and
    // stop short of 270, where (12, 20) lies.
    status->setStep(15);
    Draw();
    EXPECT_EQ(canvas.At(28, 20), kLight);
    EXPECT_EQ(canvas.At(28, 12), kLight);
    EXPECT_EQ(canvas.At(28, 28), kLight);
    EXPECT_EQ(canvas.At(12, 20), kClear);

    // A new canvas keeps pixels filled at step 15 from passing for those of step 8. This wedge
    // covers (26, 12) at about 37 degrees but not (26, 28) at about 143.
    test::OffscreenCanvas quarter(40, 40);
    status->setStep(8);
    view.drawRect(quarter.dc(), SRect(0, 0, 40, 40));
    EXPECT_EQ(quarter.At(26, 12), kLight);
    EXPECT_EQ(quarter.At(26, 28), kClear);
    EXPECT_EQ(quarter.At(14, 12), kClear);
}

TEST_F(Indicator, AStatusThatIsGoneDrawsAsOff) {
    view.set(status);
    status->setStep(15);
    // This drops the fixture's own pointer, so the test passes only if the view does not keep the
    // status alive.
    status.reset();
    Draw();
    EXPECT_EQ(canvas.At(20, 20), kLight);
    EXPECT_EQ(canvas.At(28, 12), kClear);
}

TEST_F(Indicator, ShowingAnotherDocumentRestartsTheCountdownOnce) {
    int redraws = 0;
    view.setNeedsDisplay([&] { ++redraws; });
    view.set(status);
    status->setStep(12);
    // The first call restarts the count even though the status already has this document; the
    // second, with the same document, leaves step 12 alone. The redraw count starts before set(),
    // so it covers that call too.
    view.usingHypertext(document.get());
    EXPECT_EQ(status->step(), 0);
    status->setStep(12);
    view.usingHypertext(document.get());
    EXPECT_EQ(status->step(), 12);
    EXPECT_EQ(redraws, 2);
}

}  // namespace
}  // namespace weft
