// A keystroke's cost on the main thread in a note of 2,000, 20,000 or 100,000 words shown in a
// text pane on a virtual display: the character goes into the note text view's buffer as the
// user's typing does, and the main loop then runs until it has nothing left to do, so the
// spelling, the write-back's share and the view's own work are all counted. Set beside the same
// keystroke into a bare GTK text view holding the same text; "ratio" is the pane's time over
// the bare view's.
#include <benchmark/benchmark.h>
#include <glib.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/textview.h>
#include <gtkmm/window.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/BenchServices.h"
#include "bench/ThreadClock.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"
#include "platform/MainQueue.h"
#include "platform/UndoManager.h"
#include "tests/support/VirtualDisplay.h"
#include "textpane/KlxTextView.h"
#include "textpane/TextPaneController.h"
#include "textpane/gtk/GtkNoteTextView.h"

namespace {

using namespace weft;
using Clock = bench::ThreadClock;

// Sentences of twelve words, paragraphs of eight sentences, one word in forty misspelled.
std::string Words(long count) {
    static char const* const kWords[] = {"the", "river", "carried", "small", "boats", "past",
                                         "quiet", "houses", "where", "people", "slept", "late"};
    std::string text;
    for (long i = 0; i < count; ++i) {
        text += i % 40 == 39 ? "recieve" : kWords[i % 12];
        text += i % 96 == 95 ? ".\n" : i % 12 == 11 ? ". " : " ";
    }
    return text;
}

void RunMainLoopDry() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

// A window showing the text view, laid out once its text is in.
class Shown {
public:
    explicit Shown(Gtk::TextView& view) {
        scroller_.set_child(view);
        window_.set_child(scroller_);
        window_.set_default_size(600, 800);
        window_.present();
    }
    ~Shown() { window_.destroy(); }

private:
    Gtk::Window window_;
    Gtk::ScrolledWindow scroller_;
};

// Types one character at the caret, as a key press does, and runs the main loop dry.
Clock::duration Keystroke(Gtk::TextView& view) {
    auto const start = Clock::now();
    view.get_buffer()->insert_interactive_at_cursor("x", true);
    RunMainLoopDry();
    return Clock::now() - start;
}

void PlaceCaretInTheMiddle(Gtk::TextView& view) {
    auto buffer = view.get_buffer();
    buffer->place_cursor(buffer->get_iter_at_offset(buffer->get_char_count() / 2));
}

void BM_KeystrokeInALongNote(benchmark::State& state) {
    if (!test::VirtualDisplay::StartGtk()) {
        state.SkipWithError("no virtual display");
        return;
    }
    platform::AdoptMainThread();
    bench::AttributeList attributes = bench::NoteAttributes();
    attributes.push_back({"TextFont", AttributeType::kFont});
    attributes.push_back({"TextFontSize", AttributeType::kNumber});
    DocumentServices::Install(std::make_shared<bench::BenchServices>(attributes, true));
    {
        Hypertext document;
        Node* note = Node::Create("note", document.Root());
        std::string const text = Words(state.range(0));
        // The text in the font and size a document gives its notes.
        note->Set("TextFont", std::string("Sans"));
        note->Set("TextFontSize", "16");
        NodeText(note).SetText(text);

        auto core = std::make_shared<KlxTextView>();
        auto pane =
            TextPaneController::Make({{}, core, nullptr, nullptr, nullptr, nullptr, platform::UndoManager::Make(), nullptr});
        auto* view = Gtk::make_managed<GtkNoteTextView>(core, "en_US");
        Shown paneWindow(*view);
        pane->updateFor(NodeVector(note));
        PlaceCaretInTheMiddle(*view);

        auto* bare = Gtk::make_managed<Gtk::TextView>();
        bare->get_buffer()->set_text(text);
        Shown bareWindow(*bare);
        PlaceCaretInTheMiddle(*bare);
        RunMainLoopDry();

        Clock::duration inPane{};
        Clock::duration inBare{};
        for (auto _ : state) {
            inPane += Keystroke(*view);
            inBare += Keystroke(*bare);
        }
        double const keys = static_cast<double>(state.iterations());
        state.counters["pane_us_per_key"] = std::chrono::duration<double, std::micro>(inPane).count() / keys;
        state.counters["bare_us_per_key"] = std::chrono::duration<double, std::micro>(inBare).count() / keys;
        state.counters["ratio"] = std::chrono::duration<double>(inPane) / std::chrono::duration<double>(inBare);
        pane->willClose();
        RunMainLoopDry();
    }
    DocumentServices::Install(nullptr);
}
BENCHMARK(BM_KeystrokeInALongNote)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
