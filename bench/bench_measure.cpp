// Outline and chart layouts measure every shown title on each pass; the record's cache spares
// the second pass, and the measures kept by font, width and text a later layout's fresh records.
// All are set beside Pango laying out the same titles directly.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "platform/Fonts.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutPolicy.h"
#include "views/framework/TitleMeasures.h"

namespace {

using namespace weft;

constexpr int kTitles = 10000;
SRect const kArea(0, 0, 180, 400);

// Titles laid out across the whole area, as the outline does.
class TitlePolicy : public LayoutPolicy {
public:
    std::shared_ptr<LayoutPolicy> Clone() const override { return std::make_shared<TitlePolicy>(); }
    SRect TitleRect(LayoutInfo const*, SRect const& area) const override { return area; }
};

struct Titles {
    Titles() {
        platform::PinFonts();
        DocumentServices::Install(std::make_shared<bench::BenchServices>(bench::NoteAttributes(), true));
        document = std::make_unique<Hypertext>();
        for (int i = 0; i < kTitles; ++i) {
            std::string title = "Note " + std::to_string(i) + " on the long walk through the garden";
            if (i % 3 == 0) title += " and past the old greenhouse by the river";
            Node* note = Node::Create(title, document->Root());
            texts.push_back(title);
            records.push_back(std::make_unique<LayoutInfo>(note));
            records.back()->SetTextSize(12);
        }
    }
    ~Titles() {
        records.clear();
        document.reset();
        DocumentServices::Install(nullptr);
    }

    std::unique_ptr<Hypertext> document;
    std::vector<std::string> texts;
    std::vector<std::unique_ptr<LayoutInfo>> records;
};

// The "cold" and "warm" counters are how many times as long DoMeasure takes as Pango alone,
// with an empty title cache and with a warm one; "again" with an empty title cache but the
// titles measured before, as a view shown once more lays them out.
void BM_MeasureTitlesAgainstPango(benchmark::State& state) {
    Titles titles;
    TitlePolicy policy;
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoFontDescription* description = pango_font_description_from_string("HelveticaNeue");
    pango_font_description_set_absolute_size(description, 12 * PANGO_SCALE);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_width(layout, static_cast<int>(kArea.Width() * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);

    using Clock = std::chrono::steady_clock;
    Clock::duration cold{}, warm{}, again{}, direct{};
    for (auto _ : state) {
        TitleMeasures::OnThisThread().Forget();
        auto start = Clock::now();
        for (auto const& record : titles.records) {
            record->ResetTitleCache();
            policy.FinishMeasurement(record.get(), policy.DoMeasure(record.get(), kArea), kArea);
        }
        auto measured = Clock::now();
        for (auto const& record : titles.records)
            if (!policy.TitleHeightIsCached(record.get(), kArea))
                policy.FinishMeasurement(record.get(), policy.DoMeasure(record.get(), kArea), kArea);
        auto cached = Clock::now();
        for (auto const& record : titles.records) {
            record->ResetTitleCache();
            policy.FinishMeasurement(record.get(), policy.DoMeasure(record.get(), kArea), kArea);
        }
        auto remeasured = Clock::now();
        for (std::string const& text : titles.texts) {
            pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
            int width = 0, height = 0;
            pango_layout_get_pixel_size(layout, &width, &height);
            benchmark::DoNotOptimize(height);
        }
        auto end = Clock::now();
        cold += measured - start;
        warm += cached - measured;
        again += remeasured - cached;
        direct += end - remeasured;
    }
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    state.counters["cold"] = seconds(cold) / seconds(direct);
    state.counters["warm"] = seconds(warm) / seconds(direct);
    state.counters["again"] = seconds(again) / seconds(direct);
    state.SetLabel(
        "cold, warm, again: the layouts' measuring over Pango laying out the same titles directly");
    g_object_unref(layout);
    pango_font_description_free(description);
    g_object_unref(context);
}
BENCHMARK(BM_MeasureTitlesAgainstPango)->Unit(benchmark::kMillisecond);

}  // namespace
