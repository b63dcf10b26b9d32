// Typing into a note of 200 KB of styled text: the main thread's share of each character (the
// text view's edit of its styled storage and the snapshot a write-back copies), set beside
// inserting the same character into a bare GTK text buffer holding the same text. The ratio
// of the two is reported as the counter "ratio" (pane time over bare buffer time).
#include <benchmark/benchmark.h>
#include <gtkmm/init.h>
#include <gtkmm/textbuffer.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/BenchServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"
#include "textpane/KlxTextView.h"

namespace {

using namespace weft;

constexpr std::size_t kTextBytes = 200 * 1024;

// Paragraphs of words in alternating looks: plain, bold, coloured, highlighted.
platform::AttributedString StyledText() {
    platform::AttributedString text;
    platform::TextAttributes looks[4];
    looks[1].bold = true;
    looks[2].colour = PColor(0x3000, 0x3000, 0xFFFF);
    looks[3].highlight = PColor(0xFFFF, 0xFFFF, 0);
    for (std::size_t i = 0; text.Length() < kTextBytes; ++i)
        text.Append(i % 12 == 11 ? "a sentence ends here.\n" : "some words in a run ", looks[i % 4]);
    return text;
}

void BM_TypingIntoAStyledNote(benchmark::State& state) {
    Gtk::init_gtkmm_internals();
    DocumentServices::Install(std::make_shared<bench::BenchServices>(bench::NoteAttributes(), true));
    Hypertext document;
    Node* note = Node::Create("note", document.Root());
    const platform::AttributedString styled = StyledText();
    NodeText(note).SetRTFD(styled);
    KlxTextView view;
    view.prepareTextPane(note);
    view.loadText(note);
    auto bare = Gtk::TextBuffer::create();
    bare->set_text(styled.Text());

    // The caret is placed first, so typing goes on in the look of the text around it.
    const std::size_t middle = view.length() / 2;
    view.setSelectedRange({middle, 0});
    double paneSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        view.typeCharacters(view.selectionRange(), "x");
        platform::AttributedString snapshot = view.textStorage();
        benchmark::DoNotOptimize(snapshot);
        const auto between = std::chrono::steady_clock::now();
        bare->insert(bare->get_iter_at_offset(static_cast<int>(middle)), "x");
        const auto end = std::chrono::steady_clock::now();
        paneSeconds += std::chrono::duration<double>(between - start).count();
        bareSeconds += std::chrono::duration<double>(end - between).count();
    }
    state.counters["pane_us_per_char"] = paneSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["buffer_us_per_char"] = bareSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["ratio"] = bareSeconds > 0 ? paneSeconds / bareSeconds : 0;
    state.SetLabel("ratio: the pane over a bare GTK text buffer taking the same character");
    DocumentServices::Install(nullptr);
}
BENCHMARK(BM_TypingIntoAStyledNote)->Unit(benchmark::kMicrosecond);

}  // namespace
