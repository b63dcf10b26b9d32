// Views measure every note's title and label with a font of its own; a map holds thousands.
#include "platform/Fonts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "foundation/graphics/SFont.h"
#include "foundation/graphics/SRect.h"

namespace {

constexpr int kLabels = 10000;

std::vector<std::string> Labels() {
    weft::platform::PinFonts();
    std::vector<std::string> labels;
    for (int i = 0; i < kLabels; ++i) labels.push_back("Note " + std::to_string(i) + " of the garden map");
    return labels;
}

// 10,000 labels measured by SFonts made for each, against the same widths asked of Pango
// directly with one layout, in one run: the "ratio" counter is how many times as long the
// SFonts take.
void BM_LabelsAgainstPango(benchmark::State& state) {
    std::vector<std::string> labels = Labels();
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoFontDescription* description = pango_font_description_from_string("HelveticaNeue");
    pango_font_description_set_absolute_size(description, 12 * PANGO_SCALE);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, description);
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, direct{};
    for (auto _ : state) {
        auto start = Clock::now();
        for (const std::string& label : labels) {
            weft::SFont font("HelveticaNeue", 12);
            benchmark::DoNotOptimize(font.Width(label, weft::SRect()));
        }
        auto middle = Clock::now();
        for (const std::string& label : labels) {
            pango_layout_set_text(layout, label.data(), static_cast<int>(label.size()));
            PangoRectangle logical;
            pango_layout_get_extents(layout, nullptr, &logical);
            benchmark::DoNotOptimize(logical.width);
        }
        auto end = Clock::now();
        ours += middle - start;
        direct += end - middle;
    }
    state.counters["ratio"] = std::chrono::duration<double>(ours) / std::chrono::duration<double>(direct);
    state.SetLabel("ratio: SFont widths over one reused PangoLayout measuring the same labels");
    g_object_unref(layout);
    pango_font_description_free(description);
    g_object_unref(context);
}
BENCHMARK(BM_LabelsAgainstPango)->Unit(benchmark::kMillisecond);

void BM_LabelHeights(benchmark::State& state) {
    std::vector<std::string> labels = Labels();
    for (auto _ : state) {
        for (const std::string& label : labels) {
            weft::SFont font("Nimbus Roman", 11);
            font.Bold();
            benchmark::DoNotOptimize(font.NeededHeight(label, weft::SRect(0, 0, 60, 20)));
        }
    }
}
BENCHMARK(BM_LabelHeights)->Unit(benchmark::kMillisecond);

}  // namespace
