/*
 * Tests the note text view in its window, where a GTK buffer and the core text view hold the same
 * text and have to stay in step. Edits enter through the buffer, the clipboard, a drop or a drag
 * on the ruler, and the tests compare the core's text storage, the buffer's tags and the note's
 * stored rich text. The core follows an edit of the buffer directly, while spelling marks,
 * clipboard reads and writing to the note come later in the main loop and are waited for. Gestures
 * are fired by emitting signals on the widget's own controllers.
 */
#include <gdkmm/clipboard.h>
#include <gdkmm/memorytexture.h>
#include <gtest/gtest.h>
#include <gtkmm/droptarget.h>
#include <gtkmm/gesturedrag.h>
#include <gtkmm/window.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "foundation/richtext/Rtfd.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeText.h"
#include "tests/support/TestSupport.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/textpane/gtk/PaneWindowFixture.h"
#include "textpane/gtk/GtkTextPane.h"

namespace weft {
namespace {

// The text pane in a window, showing one note; its ruler, pictures and the gestures that reach
// them.
class GtkNoteTextViewTest : public test::PaneWindowTest {
protected:
    GtkNoteTextView& View() { return notebook->textPane().textView(); }
    KlxTextView& Core() { return View().core(); }
    // The widget's first controller of the type.
    template <typename Controller>
    static Controller* ControllerOf(Gtk::Widget& widget) {
        GListModel* controllers = gtk_widget_observe_controllers(widget.gobj());
        Controller* found = nullptr;
        for (guint i = 0; found == nullptr && i < g_list_model_get_n_items(controllers); ++i) {
            auto* item = G_OBJECT(g_list_model_get_item(controllers, i));
            found = dynamic_cast<Controller*>(Glib::wrap_auto(item, false));
            g_object_unref(item);
        }
        g_object_unref(controllers);
        return found;
    }
    // A small picture as PNG bytes.
    static Glib::RefPtr<Gdk::Texture> Picture(int width, int height) {
        // Four bytes a pixel without padding, so a 3 by 2 picture takes 24 bytes in rows of 12.
        std::string pixels(static_cast<std::size_t>(width * height * 4), '\x80');
        return Gdk::MemoryTexture::create(width, height, Gdk::MemoryTexture::Format::R8G8B8A8,
                                          Glib::Bytes::create(pixels.data(), pixels.size()), width * 4);
    }
    // Whether the note's stored rich text holds exactly one picture of that many bytes.
    static bool StoresOnePicture(Node* note, std::size_t bytes) {
        // Reading can fail, and the picture is compared by its size in bytes alone.
        auto stored = platform::ReadRtfd(NodeText(note).GetRTFD());
        return stored && stored->Attachments().size() == 1 &&
               stored->Attachments()[0]->contents.size() == bytes;
    }
};

TEST_F(GtkNoteTextViewTest, TheRulerShowsAboveTheTextAndItsDragsMoveTabStops) {
    Shown("a\tb", "1;1");
    EXPECT_FALSE(View().ruler().get_visible());
    tabs->toggleRuler();
    EXPECT_TRUE(tabs->rulerIsVisible());
    // The ruler gets its height at the next layout, and the positions compared below need it.
    ASSERT_TRUE(Eventually([&] { return View().ruler().get_height() >= TextRuler::kHeight; }));
    // The ruler lies above the text.
    graphene_point_t rulerTop;
    graphene_point_t origin = GRAPHENE_POINT_INIT(0, 0);
    ASSERT_TRUE(gtk_widget_compute_point(GTK_WIDGET(View().ruler().gobj()), GTK_WIDGET(View().gobj()),
                                         &origin, &rulerTop));
    Gdk::Rectangle caret;
    View().get_iter_location(View().get_buffer()->begin(), caret);
    int x = 0;
    int y = 0;
    // The character's place is given in buffer coordinates, so it is turned into the widget's
    // before it is compared with the ruler's lower edge, with a pixel to spare.
    View().buffer_to_window_coords(Gtk::TextWindowType::WIDGET, caret.get_x(), caret.get_y(), x, y);
    EXPECT_LT(rulerTop.y + TextRuler::kHeight, y + 1);

    auto* drag = ControllerOf<Gtk::GestureDrag>(View().ruler());
    ASSERT_NE(drag, nullptr);
    TextRuler& ruler = View().ruler().core();
    // The stops start at 72 and 144. Update and end give offsets from where the drag began, so 36
    // takes the first stop to 108 and leaves the second.
    g_signal_emit_by_name(drag->gobj(), "drag-begin", ruler.xOf(72), 20.0);
    g_signal_emit_by_name(drag->gobj(), "drag-update", 36.0, 0.0);
    g_signal_emit_by_name(drag->gobj(), "drag-end", 36.0, 0.0);
    EXPECT_EQ(Core().textStorage().AttributesAt(0).paragraph.tabStops, (std::vector<double>{108, 144}));
    auto tags = View().get_buffer()->begin().get_tags();
    ASSERT_FALSE(tags.empty());
    // The moved stop has to reach the buffer's tag too, or the text would be drawn with the old
    // one.
    EXPECT_EQ(tags[0]->property_tabs().get_value().get_tab(0).second, 108);
    tabs->toggleRuler();
    EXPECT_FALSE(View().ruler().get_visible());
}

// Typing checks the spelling of the words it touched and leaves the rest of the text alone: a
// mark on a word no edit touched stays where only a check of the whole text would clear it.
TEST_F(GtkNoteTextViewTest, TypingChecksTheSpellingOfTheWordsItTouchedOnly) {
    Shown("teh cat sat");
    auto buffer = View().get_buffer();
    auto const underlined = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            if (!buffer->get_iter_at_offset(i).has_tag(View().misspelledTag())) return false;
        return true;
    };
    ASSERT_TRUE(Eventually([&] { return underlined(0, 3); }));
    // "cat" is spelled correctly, so this planted mark would go if the whole text were checked
    // again.
    buffer->apply_tag(View().misspelledTag(), buffer->get_iter_at_offset(4), buffer->get_iter_at_offset(7));
    // "teh" mended into "the", and a misspelled word typed at the end.
    buffer->erase(buffer->get_iter_at_offset(1), buffer->get_iter_at_offset(3));
    buffer->insert(buffer->get_iter_at_offset(1), "he");
    buffer->insert(buffer->end(), " wrold");
    ASSERT_EQ(Core().textStorage().Text(), "the cat sat wrold");
    // Waiting for the new mark shows that the check has run, so the absence of marks below means
    // something.
    ASSERT_TRUE(Eventually([&] { return underlined(12, 17); }));
    // Each letter is asked for alone, since the whole range already counts as not underlined when
    // a single letter is clear.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(underlined(i, i + 1)) << i;
    EXPECT_FALSE(underlined(8, 9));
    EXPECT_TRUE(underlined(4, 7));
}

// The buffer counts characters and the core UTF-16 units; a character beyond the basic plane
// before the caret, or typed, must not shift where the typing lands in the core.
TEST_F(GtkNoteTextViewTest, TypingLandsAtTheCaretWhateverCharactersComeBeforeIt) {
    struct Case {
        // The position counts characters. In the second case 2 lies after the emoji, which is 3 in
        // UTF-16 units, and an unconverted 2 would split the emoji's pair.
        char const* text;
        int at;
        char const* typed;
        char const* expected;
    };
    for (Case const& c : {Case{"ab", 1, "x", "axb"}, Case{"a\U0001F600b", 2, "x", "a\U0001F600xb"},
                          Case{"ab", 1, "\U0001F600", "a\U0001F600b"},
                          Case{"\U0001F600\U0001F600", 1, "xy", "\U0001F600xy\U0001F600"}}) {
        Shown(c.text);
        auto buffer = View().get_buffer();
        buffer->insert(buffer->get_iter_at_offset(c.at), c.typed);
        EXPECT_EQ(Core().textStorage().Text(), c.expected) << c.text;
    }
}

TEST_F(GtkNoteTextViewTest, APastedPictureReachesTheCoreAndTheNote) {
    Node* note = Shown("ab");
    auto buffer = View().get_buffer();
    buffer->place_cursor(buffer->get_iter_at_offset(1));
    auto picture = Picture(3, 2);
    View().get_clipboard()->set_texture(picture);
    // GTK's text view emits this signal for its paste key, so the picture takes the same way as a
    // user's paste.
    g_signal_emit_by_name(View().gobj(), "paste-clipboard");
    ASSERT_TRUE(Eventually([&] { return Core().textStorage().Attachments().size() == 1; }));
    // The object replacement character U+FFFC holds the picture's place in the text.
    EXPECT_EQ(Core().textStorage().Text(), "a\uFFFCb");
    EXPECT_NE(buffer->get_iter_at_offset(1).get_paintable(), nullptr);
    auto const stored = Core().textStorage().Attachments()[0];
    EXPECT_EQ(stored->width, 3);
    // The clipboard held bare pixels, so the core's copy has been encoded as PNG.
    EXPECT_TRUE(stored->contents.starts_with("\x89PNG"));
    EXPECT_TRUE(Eventually([&] { return StoresOnePicture(note, stored->contents.size()); }));

    // Text on the clipboard is pasted as text.
    View().get_clipboard()->set_text("x");
    // Returning false leaves the clipboard to the ordinary text paste.
    EXPECT_FALSE(View().pastePicture());
}

TEST_F(GtkNoteTextViewTest, ADroppedPictureFileKeepsItsBytesAndName) {
    Node* note = Shown("ab");
    auto png = Picture(4, 4)->save_to_png_bytes();
    gsize size = 0;
    auto const* data = static_cast<char const*>(png->get_data(size));
    const std::filesystem::path file = test::TemporaryFolder() / "drawing.png";
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before it is dropped.
    std::ofstream(file, std::ios::binary).write(data, static_cast<std::streamsize>(size));

    auto* drop = ControllerOf<Gtk::DropTarget>(View());
    ASSERT_NE(drop, nullptr);
    GValue files = G_VALUE_INIT;
    g_value_init(&files, GDK_TYPE_FILE_LIST);
    GFile* dropped = g_file_new_for_path(file.c_str());
    GSList* list = g_slist_append(nullptr, dropped);
    // Setting the boxed value copies the list and takes its own references to the files, so the
    // originals can be released at once.
    g_value_set_boxed(&files, list);
    g_slist_free(list);
    g_object_unref(dropped);
    gboolean taken = FALSE;
    g_signal_emit_by_name(drop->gobj(), "drop", &files, 1.0, 1.0, &taken);
    g_value_unset(&files);
    EXPECT_TRUE(taken);
    ASSERT_EQ(Core().textStorage().Attachments().size(), 1u);
    EXPECT_EQ(Core().textStorage().Attachments()[0]->fileName, "drawing.png");
    // The file's bytes are kept as they were, not decoded and encoded again.
    EXPECT_EQ(Core().textStorage().Attachments()[0]->contents, std::string(data, size));
    EXPECT_TRUE(Eventually([&] { return StoresOnePicture(note, size); }));

    // Copied within the text, the picture keeps its file.
    auto buffer = View().get_buffer();
    Gtk::TextIter start = buffer->begin();
    Gtk::TextIter end = buffer->end();
    buffer->insert(buffer->end(), start, end);
    ASSERT_EQ(Core().textStorage().Attachments().size(), 2u);
    EXPECT_EQ(Core().textStorage().Attachments()[1]->fileName, "drawing.png");
    // get_slice() keeps U+FFFC for a picture where get_text() would leave it out, so it can be
    // compared with the core's text.
    EXPECT_EQ(Core().textStorage().Text(), buffer->get_slice(buffer->begin(), buffer->end(), true).raw());
}

}  // namespace
}  // namespace weft
