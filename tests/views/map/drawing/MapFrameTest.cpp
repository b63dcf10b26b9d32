#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/graphics/DC.h"
#include "model/nodes/Node.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/map/drawing/MapDrawingPolicy.h"

namespace weft {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 240;
constexpr int kColumns = 6;
// Antialiasing may round an edge differently by a step or two; anything more is a change.
constexpr int kChannelTolerance = 2;

std::string const kReference = std::string(WEFT_TESTDATA_DIR) + "/images/map-frame.png";

struct Look {
    char const* title;
    char const* shape;
    char const* bevel;
    double border;
    char const* colour;
    char const* badge;
    char const* subtitle;
    char const* alignment;
    bool bold;
};

// Titles short and long enough to wrap, every bevel, several shapes, badges and subtitles.
Look const kLooks[] = {
    {"Harbour", "", "none", 1, "#3366cc", "", "", "left", false},
    {"A title long enough to wrap", "oval", "plain", 2, "#cc6633", "ab", "", "center", false},
    {"Lighthouse", "diamond", "raised", 3, "#ffffff", "", "by the sea", "right", true},
    {"Quay", "left tag", "none", 1, "#202020", "x", "", "left", false},
    {"Tides and currents", "cloud", "plain", 2, "#66cc66", "", "", "center", true},
    {"Gull", "hex", "raised", 1, "#ffcc00", "ab", "", "left", false},
    {"Net", "lozenge", "none", 3, "#993399", "", "", "center", false},
    {"Breakwater at dusk", "bubble", "plain", 1, "#cccccc", "", "evening", "left", false},
    {"Rope", "rectangle", "raised", 2, "#336666", "q", "", "right", false},
    {"Anchor", "", "none", 1, "transparent", "", "", "left", false},
    {"Mooring", "oval", "plain", 1, "#ff6666", "", "", "left", true},
    {"Keel", "", "raised", 2, "#99ccff", "", "", "center", false},
};

// A container whose notes are drawn inside it, where the scribes draw their titles, into a
// frame of its own.
class MapFrameTest : public test::DrawingNotes {
protected:
    MapFrameTest() {
        container = Make("Container");
        for (Look const& look : kLooks) {
            Node* note = Make(look.title, container);
            note->Set("Shape", look.shape);
            note->Set("BorderBevel", look.bevel);
            note->SetDouble("Border", look.border);
            note->Set("Color", look.colour);
            note->Set("BorderColor", "#202020");
            note->Set("NameAlignment", look.alignment);
            note->SetBoolean("NameBold", look.bold);
            if (*look.badge != 0) note->Set("Badge", look.badge);
            if (*look.subtitle != 0) note->Set("Subtitle", look.subtitle);
            notes.push_back(note);
        }
    }

    // Draws every note into a fresh frame, through records kept in layout.
    std::vector<uint32_t> Frame(LayoutMap& layout) {
        test::OffscreenCanvas canvas(kWidth, kHeight);
        policy.SetDC(canvas.dc());
        for (std::size_t i = 0; i < notes.size(); ++i) {
            LayoutInfo* record = layout.Get(notes[i]);
            if (!record->IsValid()) {
                record = layout.CreateFor(notes[i]);
                double const x = 4 + static_cast<double>(i % kColumns) * 78;
                double const y = 4 + static_cast<double>(i / kColumns) * 116;
                SRect const body(x, y, x + 74, y + 112);
                record->SetFrame(body);
                record->SetDrawingRect(body);
                record->SetInside(true);
            }
            policy.Draw(record, record->DrawingRect(), layout, false, true);
        }
        policy.SetDC(nullptr);
        return Pixels(cairo_get_target(canvas.cg()));
    }

    static std::vector<uint32_t> Pixels(cairo_surface_t* surface) {
        cairo_surface_flush(surface);
        std::vector<uint32_t> pixels;
        int const stride = cairo_image_surface_get_stride(surface);
        unsigned char const* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
            auto const* row = reinterpret_cast<uint32_t const*>(data + y * stride);
            pixels.insert(pixels.end(), row, row + cairo_image_surface_get_width(surface));
        }
        return pixels;
    }

    // How many pixels differ by more than the tolerance in any channel.
    static int Differing(std::vector<uint32_t> const& a, std::vector<uint32_t> const& b) {
        if (a.size() != b.size()) return static_cast<int>(std::max(a.size(), b.size()));
        int count = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (int shift = 0; shift < 32; shift += 8) {
                if (std::abs(static_cast<int>(a[i] >> shift & 0xff) - static_cast<int>(b[i] >> shift & 0xff)) >
                    kChannelTolerance) {
                    ++count;
                    break;
                }
            }
        }
        return count;
    }

    // Saves a frame beside the tests, to look at when it differs from the reference.
    static void Save(std::vector<uint32_t> pixels, std::string const& path) {
        cairo_surface_t* surface =
            cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                CAIRO_FORMAT_ARGB32, kWidth, kHeight, kWidth * 4);
        cairo_surface_write_to_png(surface, path.c_str());
        cairo_surface_destroy(surface);
    }

    Node* container = nullptr;
    std::vector<Node*> notes;
    MapDrawingPolicy policy;
};

TEST_F(MapFrameTest, AMapFrameLooksAsItAlwaysHas) {
    LayoutMap layout;
    std::vector<uint32_t> const first = Frame(layout);
    cairo_surface_t* reference = cairo_image_surface_create_from_png(kReference.c_str());
    std::vector<uint32_t> const expected =
        cairo_surface_status(reference) == CAIRO_STATUS_SUCCESS ? Pixels(reference) : std::vector<uint32_t>();
    cairo_surface_destroy(reference);
    int const differing = Differing(expected, first);
    if (differing != 0) Save(first, "map-frame-drawn.png");
    EXPECT_EQ(0, differing) << "the frame drawn is in map-frame-drawn.png, the one expected in " << kReference;
    // Drawn again from what the records keep, it is the same frame.
    EXPECT_EQ(0, Differing(first, Frame(layout)));
}

// What a record keeps from one frame must not outlive a change of its note's title, font or look.
TEST_F(MapFrameTest, AFrameAfterChangesLooksAsIfDrawnAfresh) {
    LayoutMap kept;
    Frame(kept);
    notes[0]->SetName("Harbour master's office");
    notes[1]->Set("NameFont", "Serif");
    notes[2]->SetDouble("MapTextSize", 160);
    notes[3]->Set("Color", "#ff0000");
    notes[4]->Set("NameAlignment", "right");
    notes[5]->SetBoolean("NameBold", true);
    notes[6]->Set("Shape", "oval");
    notes[8]->Set("Badge", "");
    std::vector<uint32_t> const redrawn = Frame(kept);

    LayoutMap fresh;
    EXPECT_EQ(0, Differing(Frame(fresh), redrawn));

    // A record drawn narrower wraps its title afresh.
    LayoutInfo* record = kept.Get(notes[1]);
    SRect narrow = record->DrawingRect();
    narrow.SetWidth(40);
    record->SetDrawingRect(narrow);
    fresh.Get(notes[1])->SetDrawingRect(narrow);
    EXPECT_EQ(0, Differing(Frame(fresh), Frame(kept)));
}

}  // namespace
}  // namespace weft
