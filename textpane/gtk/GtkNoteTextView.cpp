/*
 * Keeps a GTK text buffer and the core's attributed text the same in both directions. mirror()
 * rebuilds the buffer from the core, while the buffer's insert, erase and mark handlers carry the
 * user's edits and selection to the core. Both directions raise syncing_ while they write, so that
 * a change is not echoed back as a new one. The buffer counts characters and the core UTF-16
 * units, so positions pass through unitsOf() and iterAt(). Edits also mark ranges in unchecked_,
 * which idle turns check for spelling. Pasted and dropped pictures enter through the buffer, with
 * their attachment tied to the texture.
 */
#include "textpane/gtk/GtkNoteTextView.h"

#include <gdkmm/texture.h>
#include <giomm/appinfo.h>
#include <glibmm/bytes.h>
#include <glibmm/main.h>
#include <gtkmm/droptarget.h>
#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>
#include <pangomm/tabarray.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "textpane/WFWTextView.h"
#include "views/map/WebAddress.h"

namespace weft {

namespace {

// Colour components run from 0 to 65535 and GDK wants 0 to 1, so 65535 becomes 1.0 and 13107
// becomes 0.2. Alpha is passed on unscaled.
Gdk::RGBA Rgba(PColor const& colour) {
    Gdk::RGBA rgba;
    rgba.set_rgba(colour.Red() / 65535.0, colour.Green() / 65535.0, colour.Blue() / 65535.0, colour.Alpha());
    return rgba;
}

// What tells two looks apart.
std::string KeyOf(platform::TextAttributes const& a) {
    // Every attribute that tagFor() puts on a tag must be part of this key, or two different looks
    // would share one tag. Links are left out because link_ is a tag of its own, laid over the
    // look.
    std::ostringstream key;
    auto const& p = a.paragraph;
    key << a.fontFamily << '|' << a.fontSize << '|' << a.bold << a.italic << a.underline << a.strikethrough
        << '|' << (a.colour ? a.colour->AsString() + std::to_string(a.colour->Alpha()) : "-") << '|'
        << (a.highlight ? a.highlight->AsString() + std::to_string(a.highlight->Alpha()) : "-") << '|'
        << static_cast<int>(p.alignment) << ',' << p.spaceBefore << ',' << p.spaceAfter << ','
        << p.lineSpacing << ',' << p.firstLineIndent << ',' << p.headIndent << ',' << p.tailIndent;
    for (double stop : p.tabStops) key << ';' << stop;
    return key.str();
}

Gtk::Justification JustificationOf(platform::TextAlignment alignment) {
    switch (alignment) {
        case platform::TextAlignment::Center:
            return Gtk::Justification::CENTER;
        case platform::TextAlignment::Right:
            return Gtk::Justification::RIGHT;
        case platform::TextAlignment::Justified:
            return Gtk::Justification::FILL;
        default:
            return Gtk::Justification::LEFT;
    }
}

// The most characters one idle turn checks the spelling of: a few hundred words.
constexpr std::size_t kSpellingSlice = 2000;

// Where a misspelled word stands in characters of the checked text, as the buffer counts;
// the checker counts UTF-16 units, which differ only past a character beyond the basic plane.
std::pair<std::size_t, std::size_t> CharactersOf(std::string const& utf8, SpellChecker::Word const& word) {
    // Walks the bytes, skipping UTF-8 continuation bytes; a lead byte of 0xF0 or more starts a
    // character of two units. In "a😀bc" a word at unit 3 of length 2 is "bc": 'a' and the emoji
    // bring units to 3 and characters to 2, so from is 2, and the walk ends at unit 5 with 4
    // characters, giving {2, 2}. The location must fall on the start of a character, or from stays
    // 0.
    std::size_t units = 0;
    std::size_t characters = 0;
    std::size_t from = 0;
    for (auto i = utf8.begin(); i != utf8.end() && units < word.location + word.length; ++i) {
        const auto byte = static_cast<unsigned char>(*i);
        if ((byte & 0xC0) == 0x80) continue;
        if (units == word.location) from = characters;
        units += byte >= 0xF0 ? 2 : 1;
        ++characters;
    }
    return {from, characters - from};
}

// The attachment a picture of the text stands for, kept on the picture itself so that a picture
// copied or moved within the text keeps its file.
constexpr char kAttachmentKey[] = "weft-attachment";

using Picture = std::shared_ptr<platform::Attachment const>;

// The texture owns a heap copy of the shared pointer, which GObject deletes with the texture or
// when the key is set again. The attachment thus lives at least as long as its picture.
void KeepAttachment(Glib::RefPtr<Gdk::Texture> const& texture, Picture attachment) {
    g_object_set_data_full(G_OBJECT(texture->gobj()), kAttachmentKey, new Picture(std::move(attachment)),
                           [](gpointer kept) { delete static_cast<Picture*>(kept); });
}

// The picture's attachment: its own when it came from the text, else the picture as PNG.
Picture AttachmentOf(Glib::RefPtr<Gdk::Paintable> const& paintable) {
    if (auto* kept = static_cast<Picture*>(g_object_get_data(G_OBJECT(paintable->gobj()), kAttachmentKey)))
        return *kept;
    auto texture = std::dynamic_pointer_cast<Gdk::Texture>(paintable);
    // A paintable that is no texture has no pixels to save here, so the caller gets null and must
    // cope with it.
    if (!texture) return nullptr;
    auto png = texture->save_to_png_bytes();
    gsize size = 0;
    auto const* data = static_cast<char const*>(png->get_data(size));
    auto attachment = std::make_shared<platform::Attachment>();
    attachment->fileName = "image.png";
    attachment->contents.assign(data, size);
    attachment->width = texture->get_width();
    attachment->height = texture->get_height();
    return attachment;
}

// A dropped file that is a picture, with its own bytes and name; none for any other file.
std::pair<Glib::RefPtr<Gdk::Texture>, Picture> PictureInFile(GFile* file) {
    char* contents = nullptr;
    gsize size = 0;
    if (!g_file_load_contents(file, nullptr, &contents, &size, nullptr, nullptr)) return {};
    // The bytes are copied so that GLib's buffer can be freed at once; the copy later becomes the
    // attachment's contents, which keeps the file's own encoding.
    std::string bytes(contents, size);
    g_free(contents);
    Glib::RefPtr<Gdk::Texture> texture;
    try {
        // Decoding is the test for a picture: any file GDK cannot read as one throws, and the
        // caller sees an empty pair.
        texture = Gdk::Texture::create_from_bytes(Glib::Bytes::create(bytes.data(), bytes.size()));
    } catch (Glib::Error const&) {
        return {};
    }
    auto attachment = std::make_shared<platform::Attachment>();
    // The file's own name, which names no folder.
    char* name = g_file_get_basename(file);
    // g_file_get_basename() may return null, from which a std::string must not be built. Null,
    // empty, dot and root names all end up as "image".
    const std::string base = name != nullptr ? name : "";
    g_free(name);
    attachment->fileName = base.empty() || base == "." || base == ".." || base == "/" ? "image" : base;
    attachment->contents = std::move(bytes);
    attachment->width = texture->get_width();
    attachment->height = texture->get_height();
    return {texture, attachment};
}

// GTK calls this from C, which a C++ exception must not cross, so it is caught here. Stopping the
// emission keeps GTK's own paste from running as well; when pastePicture() declines, the emission
// goes on and text is pasted as usual.
void OnPasteClipboard(GtkTextView* view, gpointer self) {
    try {
        if (static_cast<GtkNoteTextView*>(self)->pastePicture())
            g_signal_stop_emission_by_name(view, "paste-clipboard");
    } catch (std::exception const& error) {
        g_warning("Cannot paste the picture: %s", error.what());
    }
}

}  // namespace

// ruler_ is built from core_, not from the parameter the move has emptied, so core_ must stay
// declared before ruler_.
GtkNoteTextView::GtkNoteTextView(std::shared_ptr<KlxTextView> core, std::string const& language)
    : core_(std::move(core)), ruler_(core_), spelling_(language) {
    misspelled_ = Gtk::TextTag::create("misspelled");
    misspelled_->property_underline() = Pango::Underline::ERROR;
    get_buffer()->get_tag_table()->add(misspelled_);
    get_buffer()->get_tag_table()->add(link_);
    set_wrap_mode(Gtk::WrapMode::WORD_CHAR);
    css_ = Gtk::CssProvider::create();
    get_style_context()->add_provider(css_, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    auto buffer = get_buffer();
    // Connected to run after the default handler, so the text is already in the buffer and the
    // iterator stands at its end. Erasing is the other way round: its handler runs before, while
    // the iterators still span the text that is about to go.
    buffer->signal_insert().connect(
        [this](Gtk::TextIter const& end, Glib::ustring const& text, int) { userInserted(end, text); }, true);
    buffer->signal_insert_paintable().connect(
        [this](Gtk::TextIter const& after, Glib::RefPtr<Gdk::Paintable> const& paintable) {
            userInsertedPicture(after, paintable);
        },
        true);
    buffer->signal_erase().connect(
        [this](Gtk::TextIter const& start, Gtk::TextIter const& end) { userErasing(start, end); }, false);
    buffer->signal_mark_set().connect([this](Gtk::TextIter const&, Glib::RefPtr<Gtk::TextMark> const& mark) {
        if (mark == get_buffer()->get_insert() || mark == get_buffer()->get_selection_bound())
            userMovedSelection();
    });
    // Alt-Ctrl with an arrow moves the map's selection instead of the caret.
    auto keys = Gtk::EventControllerKey::create();
    // Capture puts this handler ahead of the text view's own key bindings, which would otherwise
    // take the arrows first.
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) {
            const bool alt = (state & Gdk::ModifierType::ALT_MASK) == Gdk::ModifierType::ALT_MASK;
            const bool ctrl = (state & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK;
            // The reading view takes its keys as characters and never reaches the editing
            // shortcuts below. Both Enter keys become a carriage return, and a key without a
            // character, such as an arrow, goes over as an empty string.
            if (auto* reading = dynamic_cast<WFWTextView*>(core_.get())) {
                core_->removeHighlighting();
                char32_t const c =
                    key == GDK_KEY_Return || key == GDK_KEY_KP_Enter ? U'\r' : gdk_keyval_to_unicode(key);
                return reading->keyDown(c != 0 ? std::u32string(1, c) : std::u32string());
            }
            // Shift and Alt are ruled out so that their combinations with Ctrl stay free for
            // others. Lowering the key lets Ctrl-B work with Caps Lock on, when it arrives as a
            // capital B.
            if (ctrl && !alt && (state & Gdk::ModifierType::SHIFT_MASK) != Gdk::ModifierType::SHIFT_MASK &&
                toggleStyle(gdk_keyval_to_lower(key)))
                return true;
            return core_->keyDown(key == GDK_KEY_Up, key == GDK_KEY_Down, alt, ctrl);
        },
        false);
    // Alt and Ctrl held together reveal the links.
    keys->signal_modifiers().connect(
        [this](Gdk::ModifierType state) {
            core_->flagsChanged((state & Gdk::ModifierType::ALT_MASK) == Gdk::ModifierType::ALT_MASK,
                                (state & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK);
            return false;
        },
        false);
    auto clicks = Gtk::GestureClick::create();
    clicks->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    clicks->signal_pressed().connect([this, clicks](int, double x, double y) {
        // Claiming the sequence keeps the text view's own click gesture from moving the caret or
        // starting a selection.
        if (clickedAt(x, y)) clicks->set_state(Gtk::EventSequenceState::CLAIMED);
    });
    add_controller(clicks);
    add_controller(keys);
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_enter().connect([this] {
        core_->willBecomeFirstResponder();
        core_->didBecomeFirstResponder();
    });
    add_controller(focus);
    g_signal_connect(gobj(), "paste-clipboard", G_CALLBACK(OnPasteClipboard), this);
    auto drop = Gtk::DropTarget::create(GDK_TYPE_TEXTURE, Gdk::DragAction::COPY);
    // This replaces the single type given at creation. Textures come first, so that a source
    // offering both gives its pixels rather than its files.
    drop->set_gtypes({GDK_TYPE_TEXTURE, GDK_TYPE_FILE_LIST});
    drop->signal_drop().connect(
        [this](Glib::ValueBase const& value, double x, double y) { return droppedAt(value, x, y); }, false);
    add_controller(drop);
    ruler_.set_visible(false);
    set_gutter(Gtk::TextWindowType::TOP, ruler_);
    // The shell is set once the tags and handlers exist, since the core may call back from then
    // on. mirror() goes before settingsDidChange(), so that turning spelling on there marks the
    // whole text by the buffer's real character count.
    core_->setShell(this);
    mirror();
    settingsDidChange();
}

GtkNoteTextView::~GtkNoteTextView() {
    // The core is shared and may outlive the widget, so it must forget this shell. The ruler is a
    // member and has to leave the gutter before it is destroyed.
    core_->setShell(nullptr);
    unset_gutter(Gtk::TextWindowType::TOP);
}

void GtkNoteTextView::openURL(std::string const& url) {
    try {
        Gio::AppInfo::launch_default_for_uri(url);
    } catch (Glib::Error const& error) {
        g_warning("Cannot open %s: %s", url.c_str(), error.what());
    }
}

bool GtkNoteTextView::clickedAt(double x, double y) {
    int bx = 0;
    int by = 0;
    // The press comes in widget coordinates; the buffer's own include the scrolled distance.
    window_to_buffer_coords(Gtk::TextWindowType::WIDGET, static_cast<int>(x), static_cast<int>(y), bx, by);
    Gtk::TextIter iter;
    get_iter_at_location(iter, bx, by);
    std::size_t const index = unitsOf(iter);
    // The reader never selects: every click chooses.
    if (auto* reading = dynamic_cast<WFWTextView*>(core_.get())) {
        reading->mouseDown(index);
        return true;
    }
    auto const& text = core_->textStorage();
    // A click past the last character has no attributes to look up, so it is left to GTK.
    if (index >= core_->length()) return false;
    // A copy, not a reference: at.link is still needed after clickedOnLink(), which may change the
    // text.
    platform::TextAttributes const at = text.AttributesAt(text.ByteOffsetOfUtf16(index));
    if (!at.linkToken && at.link.empty()) return false;
    if (core_->clickedOnLink(at.linkToken.get())) return true;
    // A detected address: opened here, as the platform would, when it is a web address.
    if (!IsWebAddress(at.link)) return false;
    openURL(at.link);
    return true;
}

void GtkNoteTextView::storageDidChange() {
    // While syncing_ is set the change began in the buffer, which already shows it. Rebuilding
    // then would invalidate the iterators GTK is still using for the edit.
    if (!syncing_) mirror();
}

void GtkNoteTextView::settingsDidChange() {
    set_editable(core_->isEditable());
    link_->property_foreground_rgba() = Rgba(core_->linkColor());
    link_->property_underline() =
        core_->linkUnderline() == 2 ? Pango::Underline::SINGLE : Pango::Underline::NONE;
    const int inset = static_cast<int>(std::lround(core_->insetWidth()));
    set_left_margin(inset);
    set_right_margin(inset);
    set_top_margin(static_cast<int>(core_->insetHeight()));
    set_bottom_margin(static_cast<int>(core_->insetHeight()));
    css_->load_from_data("textview text { background-color: " + Rgba(core_->backgroundColor()).to_string() +
                         "; }");
    // The rest runs only when spelling is switched on or off, so that a new colour or inset does
    // not have the whole text checked again.
    if (spellingShown_ == core_->continuousSpellChecking()) return;
    spellingShown_ = core_->continuousSpellChecking();
    auto buffer = get_buffer();
    if (spellingShown_) {
        unchecked_.reset(static_cast<std::size_t>(buffer->get_char_count()));
        checkSpellingSoon();
    } else {
        // Clearing the region is enough to stop a pending idle turn: it finds no slice and
        // disconnects itself.
        unchecked_.clear();
        buffer->remove_tag(misspelled_, buffer->begin(), buffer->end());
    }
}

void GtkNoteTextView::checkSpellingSoon() {
    // At most one idle handler is connected at a time. Further edits only add to unchecked_, which
    // the running handler reads again at every turn.
    if (!spellingShown_ || unchecked_.empty() || spellingIdle_.connected()) return;
    spellingIdle_ = Glib::signal_idle().connect(sigc::mem_fun(*this, &GtkNoteTextView::checkSpellingSlice));
}

// Returns whether GLib should call it again. False disconnects the handler, after which
// checkSpellingSoon() can connect a new one.
bool GtkNoteTextView::checkSpellingSlice() {
    const std::optional<UncheckedRegion::Range> slice = unchecked_.nextSlice(kSpellingSlice);
    if (!slice || !spellingShown_) return false;
    auto buffer = get_buffer();
    Gtk::TextIter start = buffer->get_iter_at_offset(static_cast<int>(slice->start));
    Gtk::TextIter end = buffer->get_iter_at_offset(static_cast<int>(slice->end));
    // The words the slice touches at either end, and a word the edit joined or split there.
    if (start.ends_word() || (start.inside_word() && !start.starts_word())) start.backward_word_start();
    if (end.inside_word()) end.forward_word_end();
    // The widened range is reported, so that a word straddling two slices need not be checked
    // again for the next one. Words found right in it lose their old marks just below.
    unchecked_.checked({std::min(slice->start, static_cast<std::size_t>(start.get_offset())),
                        std::max(slice->end, static_cast<std::size_t>(end.get_offset()))});
    buffer->remove_tag(misspelled_, start, end);
    // get_slice() gives a character for each picture and, with true, includes hidden text, so
    // offsets in the string match offsets in the buffer. get_text() would leave pictures out and
    // shift every later mark.
    const Glib::ustring text = buffer->get_slice(start, end, true);
    // Only text with a four-byte UTF-8 character needs the walk in CharactersOf(); otherwise units
    // and characters are the same numbers.
    const bool astral = std::any_of(text.raw().begin(), text.raw().end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0xF0; });
    for (SpellChecker::Word const& word : spelling_.misspelled(text.raw())) {
        auto const [from, length] =
            astral ? CharactersOf(text.raw(), word) : std::pair{word.location, word.length};
        Gtk::TextIter first = start;
        first.forward_chars(static_cast<int>(from));
        Gtk::TextIter last = first;
        last.forward_chars(static_cast<int>(length));
        buffer->apply_tag(misspelled_, first, last);
    }
    return !unchecked_.empty();
}

void GtkNoteTextView::selectionDidChange() {
    // The rulers follow the selection even when the change came from the buffer, so this stands
    // before the syncing_ test.
    updateRulers();
    if (syncing_) return;
    syncing_ = true;
    const KlxTextView::Range range = core_->selectionRange();
    // The first argument places the caret and the second the other end: the caret goes to the end
    // of the range. syncing_ keeps userMovedSelection() from sending the half-moved selection back
    // to the core.
    get_buffer()->select_range(iterAt(range.end()), iterAt(range.location));
    syncing_ = false;
}

// Rebuilds the whole buffer, which invalidates every iterator into it. Handlers that run in the
// middle of a buffer change therefore put it off to an idle turn.
void GtkNoteTextView::mirror() {
    syncing_ = true;
    auto buffer = get_buffer();
    buffer->set_text("");
    platform::AttributedString const& text = core_->textStorage();
    for (auto const& run : text.Runs()) {
        if (run.attributes.attachment) {
            auto const& contents = run.attributes.attachment->contents;
            try {
                auto bytes = Glib::Bytes::create(contents.data(), contents.size());
                auto texture = Gdk::Texture::create_from_bytes(bytes);
                // Tied to the texture before it goes in, so that copying the picture within the
                // text later finds the original file instead of a new PNG.
                KeepAttachment(texture, run.attributes.attachment);
                buffer->insert_paintable(buffer->end(), texture);
            } catch (Glib::Error const&) {
                // A picture that cannot be decoded still gets the attachment character, so the
                // offsets after it keep matching the core's.
                buffer->insert(buffer->end(),
                               Glib::ustring(std::string(platform::AttributedString::kAttachmentCharacter)));
            }
            continue;
        }
        std::vector<Glib::RefPtr<Gtk::TextTag>> tags{tagFor(run.attributes)};
        // The link look wins over every run's own colour.
        link_->set_priority(buffer->get_tag_table()->get_size() - 1);
        if (run.attributes.linkToken || !run.attributes.link.empty()) tags.push_back(link_);
        // Run positions count bytes of the UTF-8 text, unlike the units and characters used
        // elsewhere here.
        buffer->insert_with_tags(buffer->end(), text.Text().substr(run.start, run.length), tags);
    }
    // Cleared before selectionDidChange(), which would otherwise return early and leave the caret
    // where filling the buffer put it.
    syncing_ = false;
    selectionDidChange();
    unchecked_.reset(static_cast<std::size_t>(buffer->get_char_count()));
    checkSpellingSoon();
    updateRulers();
}

Glib::RefPtr<Gtk::TextTag> GtkNoteTextView::tagFor(platform::TextAttributes const& a) {
    const std::string key = KeyOf(a);
    if (auto found = tags_.find(key); found != tags_.end()) return found->second;
    // The tag has no name, because names must be unique within a table; tags_ finds it by its key
    // instead.
    auto tag = Gtk::TextTag::create();
    // Text without a font of its own takes the view's: a size of 0 would make Pango lay out
    // the whole text again at each keystroke, and show nothing.
    if (!a.fontFamily.empty()) tag->property_family() = a.fontFamily;
    if (a.fontSize > 0) tag->property_size_points() = a.fontSize;
    tag->property_weight() = a.bold ? Pango::Weight::BOLD : Pango::Weight::NORMAL;
    tag->property_style() = a.italic ? Pango::Style::ITALIC : Pango::Style::NORMAL;
    tag->property_underline() = a.underline ? Pango::Underline::SINGLE : Pango::Underline::NONE;
    tag->property_strikethrough() = a.strikethrough;
    if (a.colour) tag->property_foreground_rgba() = Rgba(*a.colour);
    if (a.highlight) tag->property_background_rgba() = Rgba(*a.highlight);
    auto const& p = a.paragraph;
    tag->property_justification() = JustificationOf(p.alignment);
    tag->property_pixels_above_lines() = static_cast<int>(std::lround(p.spaceBefore));
    tag->property_pixels_below_lines() = static_cast<int>(std::lround(p.spaceAfter));
    tag->property_pixels_inside_wrap() = static_cast<int>(std::lround(std::max(0.0, p.lineSpacing)));
    tag->property_left_margin() = static_cast<int>(std::lround(p.headIndent));
    // Both indents are measured from the same edge, while GTK adds its indent to the left margin.
    // A head indent of 10 and a first line at 30 give a margin of 10 and an indent of 20.
    tag->property_indent() = static_cast<int>(std::lround(p.firstLineIndent - p.headIndent));
    // A negative tail indent counts from the right edge.
    if (p.tailIndent < 0) tag->property_right_margin() = static_cast<int>(std::lround(-p.tailIndent));
    if (!p.tabStops.empty()) {
        // True makes the tab positions pixels rather than Pango units.
        Pango::TabArray tabs(static_cast<int>(p.tabStops.size()), true);
        for (std::size_t i = 0; i < p.tabStops.size(); ++i)
            tabs.set_tab(static_cast<int>(i), Pango::TabAlign::LEFT,
                         static_cast<int>(std::lround(p.tabStops[i])));
        tag->property_tabs() = tabs;
    }
    // A tag must be in the buffer's table before it can be applied, so it is added here, ahead of
    // either caller's use.
    get_buffer()->get_tag_table()->add(tag);
    tags_.emplace(key, tag);
    return tag;
}

// Turns a buffer position into UTF-16 units. The pending count is how many characters the buffer
// already holds that the core has not been told of, as during an insertion. The walk runs from the
// start of the text, so the plain offset is used whenever hasAstral() allows it.
std::size_t GtkNoteTextView::unitsOf(Gtk::TextIter const& iter, std::size_t pending) {
    if (!hasAstral(pending)) return static_cast<std::size_t>(iter.get_offset());
    // Characters beyond the basic plane take two UTF-16 units.
    std::size_t units = 0;
    for (auto i = get_buffer()->begin(); i != iter && !i.is_end(); ++i)
        units += i.get_char() > 0xFFFF ? 2 : 1;
    return units;
}

bool GtkNoteTextView::hasAstral(std::size_t pending) {
    // The core's length counts units, so the two totals differ when some character takes two. "a😀"
    // has 3 units but 2 characters. With "x" just typed into "ab" the core has 2 and the buffer 3,
    // and a pending count of 1 makes them equal again.
    return core_->length() + pending != static_cast<std::size_t>(get_buffer()->get_char_count());
}

// The reverse of unitsOf(). A position inside a surrogate pair moves past the character: for unit
// 2 of "a😀b" the count goes 0, 1, 3 and stops after the emoji. Units beyond the text give the end.
Gtk::TextIter GtkNoteTextView::iterAt(std::size_t units) {
    if (!hasAstral()) return get_buffer()->get_iter_at_offset(static_cast<int>(units));
    auto iter = get_buffer()->begin();
    for (std::size_t counted = 0; counted < units && !iter.is_end(); ++iter)
        counted += iter.get_char() > 0xFFFF ? 2 : 1;
    return iter;
}

void GtkNoteTextView::userInserted(Gtk::TextIter const& end, Glib::ustring const& text) {
    if (syncing_) return;
    const auto characters = static_cast<int>(text.length());
    Gtk::TextIter start = end;
    start.backward_chars(characters);
    // Typing "x" between the letters of "ab" leaves end at 2 and start at 1, so the core is told
    // to insert at 1. The typed characters count as pending until typeCharacters() has run.
    const std::size_t at = unitsOf(start, static_cast<std::size_t>(characters));
    unchecked_.inserted(static_cast<std::size_t>(start.get_offset()), static_cast<std::size_t>(characters));
    // Holds off mirror() while the core changes its text, so that the end iterator stays valid for
    // the tagging below.
    syncing_ = true;
    const bool substituted = core_->typeCharacters({at, 0}, text.raw());
    // The typed text takes the look the core gave it.
    auto buffer = get_buffer();
    // Text inserted inside a tagged range joins that range, so the tags it picked up go before its
    // own look is applied. A spelling mark goes too, and comes back from the check if it is still
    // due.
    buffer->remove_all_tags(iterAt(at), end);
    buffer->apply_tag(tagFor(core_->textStorage().AttributesAt(core_->textStorage().ByteOffsetOfUtf16(at))),
                      iterAt(at), end);
    syncing_ = false;
    checkSpellingSoon();
    // The buffer is mid-insertion here; a substitution shows once the insertion is over.
    if (substituted) Glib::signal_idle().connect_once(sigc::mem_fun(*this, &GtkNoteTextView::mirror));
}

void GtkNoteTextView::userErasing(Gtk::TextIter const& start, Gtk::TextIter const& end) {
    if (syncing_) return;
    // The text is still in the buffer, so both sides agree and nothing is pending. Erasing the
    // emoji of "a😀b" gives units 1 to 3, a length of 2, while unchecked_ gets characters 1 to 2.
    const std::size_t from = unitsOf(start);
    const std::size_t to = unitsOf(end);
    unchecked_.erased(static_cast<std::size_t>(start.get_offset()), static_cast<std::size_t>(end.get_offset()));
    syncing_ = true;
    core_->replaceCharacters({from, to - from}, "");
    syncing_ = false;
    checkSpellingSoon();
}

void GtkNoteTextView::userMovedSelection() {
    if (syncing_) return;
    Gtk::TextIter start, end;
    // The bounds come in text order whichever way the user dragged, so the length below cannot go
    // negative; without a selection both stand at the caret.
    get_buffer()->get_selection_bounds(start, end);
    const std::size_t from = unitsOf(start);
    syncing_ = true;
    core_->setSelectedRange({from, unitsOf(end) - from});
    syncing_ = false;
}

void GtkNoteTextView::userInsertedPicture(Gtk::TextIter const& after,
                                          Glib::RefPtr<Gdk::Paintable> const& paintable) {
    if (syncing_) return;
    Picture picture = AttachmentOf(paintable);
    if (!picture) {
        // Nothing the text can keep: the buffer shows the core's text again.
        Glib::signal_idle().connect_once(sigc::mem_fun(*this, &GtkNoteTextView::mirror));
        return;
    }
    // The iterator stands just past the picture, which is one character and one unit. Put between
    // the letters of "ab", it leaves the iterator at 2 and at becomes 1.
    const std::size_t at = unitsOf(after, 1) - 1;
    // The picture parts the words on either side of it.
    unchecked_.inserted(static_cast<std::size_t>(after.get_offset() - 1), 1);
    syncing_ = true;
    // The core's pastePicture() takes no position, so an empty selection at the picture's place is
    // set first.
    core_->setSelectedRange({at, 0});
    core_->pastePicture(std::move(picture));
    syncing_ = false;
    checkSpellingSoon();
}

void GtkNoteTextView::insertPicture(Gtk::TextIter const& at, Glib::RefPtr<Gdk::Texture> const& texture,
                                    Picture attachment) {
    // The attachment must be on the texture before the insertion, because that runs
    // userInsertedPicture(), which reads it and tells the core. Without one, the texture is saved
    // as PNG there.
    if (attachment) KeepAttachment(texture, std::move(attachment));
    get_buffer()->insert_paintable(at, texture);
}

bool GtkNoteTextView::toggleStyle(guint key) {
    // False lets the key go on to the core and GTK, as for any letter that is not a style.
    if (!core_->isEditable()) return false;
    if (key == GDK_KEY_b)
        core_->toggleBold();
    else if (key == GDK_KEY_i)
        core_->toggleItalic();
    else
        return false;
    return true;
}

bool GtkNoteTextView::pastePicture() {
    if (!get_editable()) return false;
    auto clipboard = get_clipboard();
    // What the clipboard offers, with the kinds its formats can be read as.
    GdkContentFormats* offered = gdk_content_formats_union_deserialize_gtypes(
        gdk_content_formats_ref(clipboard->get_formats()->gobj()));
    // When the clipboard also offers a string, the text wins and GTK's paste handles it.
    const bool picture = gdk_content_formats_contain_gtype(offered, GDK_TYPE_TEXTURE) &&
                         !gdk_content_formats_contain_gtype(offered, G_TYPE_STRING);
    gdk_content_formats_unref(offered);
    if (!picture) return false;
    // The picture arrives after this method has returned. track_obj() empties the callback if the
    // widget is destroyed before then.
    clipboard->read_texture_async(sigc::track_obj(
        [this, clipboard](Glib::RefPtr<Gio::AsyncResult>& result) {
            Glib::RefPtr<Gdk::Texture> texture;
            try {
                texture = clipboard->read_texture_finish(result);
            } catch (Glib::Error const& error) {
                g_warning("Cannot paste the picture: %s", error.what());
            }
            if (!texture) return;
            auto buffer = get_buffer();
            // Erasing replaces the selection and reaches the core through userErasing(). The
            // caret's iterator is fetched afterwards, since erasing invalidates older ones.
            buffer->erase_selection(true, get_editable());
            insertPicture(buffer->get_iter_at_mark(buffer->get_insert()), texture, nullptr);
        },
        *this));
    // True means the paste has been taken over, not that it succeeded; a failed read only logs a
    // warning.
    return true;
}

bool GtkNoteTextView::droppedAt(Glib::ValueBase const& value, double x, double y) {
    if (!get_editable()) return false;
    int bx = 0;
    int by = 0;
    window_to_buffer_coords(Gtk::TextWindowType::WIDGET, static_cast<int>(x), static_cast<int>(y), bx, by);
    Gtk::TextIter at;
    get_iter_at_location(at, bx, by);
    if (G_VALUE_HOLDS(value.gobj(), GDK_TYPE_TEXTURE)) {
        auto* texture = static_cast<GdkTexture*>(g_value_get_object(value.gobj()));
        if (texture == nullptr) return false;
        // The value keeps its own reference to the texture, so wrap() takes another with true.
        insertPicture(at, Glib::wrap(texture, true), nullptr);
        return true;
    }
    if (!G_VALUE_HOLDS(value.gobj(), GDK_TYPE_FILE_LIST)) return false;
    std::vector<std::pair<Glib::RefPtr<Gdk::Texture>, Picture>> pictures;
    for (GSList* file = static_cast<GSList*>(g_value_get_boxed(value.gobj())); file != nullptr;
         file = file->next)
        if (auto picture = PictureInFile(G_FILE(file->data)); picture.first) pictures.push_back(picture);
    // Each picture goes after the one before it.
    auto mark = get_buffer()->create_mark(at, false);
    for (auto const& [texture, attachment] : pictures)
        insertPicture(get_buffer()->get_iter_at_mark(mark), texture, attachment);
    get_buffer()->delete_mark(mark);
    // Files that are not pictures are passed over; the drop counts as refused only when none was
    // one.
    return !pictures.empty();
}

}  // namespace weft
