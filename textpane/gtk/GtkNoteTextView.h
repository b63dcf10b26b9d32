#pragma once

#include <gdkmm/paintable.h>
#include <gdkmm/texture.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/textview.h>

#include <map>
#include <memory>
#include <string>

#include "textpane/KlxTextView.h"
#include "textpane/SpellChecker.h"
#include "textpane/UncheckedRegion.h"
#include "textpane/gtk/GtkTextRuler.h"

namespace weft {

// The note text view's widget: a text view whose buffer mirrors the core's attributed text as
// one tag per distinct look (fonts, colours, highlight, strike-through, paragraph spacing,
// indents and tab stops) with pictures as paintables. The user's typing and deletions go to
// the core, which stays the one true text; the core's own changes are mirrored back. Pictures
// pasted or dropped become attachments of the core's text, and the ruler lies in the top gutter.
class GtkNoteTextView : public Gtk::TextView, public KlxTextView::Shell {
public:
    // Spelling in the language enchant names ("en_US"); empty: the user's.
    explicit GtkNoteTextView(std::shared_ptr<KlxTextView> core, std::string const& language = {});
    ~GtkNoteTextView() override;

    KlxTextView& core() const { return *core_; }
    void setRulerVisible(bool visible) { ruler_.set_visible(visible); }
    GtkTextRuler& ruler() { return ruler_; }
    Glib::RefPtr<Gtk::TextTag> const& misspelledTag() const { return misspelled_; }

    void storageDidChange() override;
    void settingsDidChange() override;
    void selectionDidChange() override;
    bool rulerIsVisible() const override { return ruler_.get_visible(); }
    void updateRulers() override { ruler_.queue_draw(); }
    void openURL(std::string const& url) override;
    // When the clipboard holds a picture and no text, the picture is pasted (once read) and the
    // answer is true; otherwise the standard paste of text goes on.
    bool pastePicture();
    // Ctrl with B or I (the key given in lower case) makes the selection bold or italic, or
    // plain again; false for other keys and in a view that cannot be edited.
    bool toggleStyle(guint key);

private:
    void mirror();
    // A click at widget coordinates on a link, or any click in the reading view; true when taken.
    bool clickedAt(double x, double y);
    Glib::RefPtr<Gtk::TextTag> tagFor(platform::TextAttributes const& attributes);
    // Buffer positions are characters; the core counts UTF-16 units. `pending` characters are in
    // the buffer and not yet in the core.
    std::size_t unitsOf(Gtk::TextIter const& iter, std::size_t pending = 0);
    Gtk::TextIter iterAt(std::size_t units);
    // Whether some character takes two UTF-16 units, so that the two counts differ.
    bool hasAstral(std::size_t pending = 0);
    void userInserted(Gtk::TextIter const& end, Glib::ustring const& text);
    void userErasing(Gtk::TextIter const& start, Gtk::TextIter const& end);
    void userMovedSelection();
    // A picture came into the buffer by the user's doing; the iterator stands after it.
    void userInsertedPicture(Gtk::TextIter const& after, Glib::RefPtr<Gdk::Paintable> const& paintable);
    // The picture goes into the buffer, where the user's insertion of it is taken up.
    void insertPicture(Gtk::TextIter const& at, Glib::RefPtr<Gdk::Texture> const& texture,
                       std::shared_ptr<platform::Attachment const> attachment);
    bool droppedAt(Glib::ValueBase const& value, double x, double y);
    // Underlines the words the dictionary does not know in what is unchecked, a slice at a time
    // while the main loop is idle.
    void checkSpellingSoon();
    // One slice, widened to whole words; true while unchecked text is left.
    bool checkSpellingSlice();

    std::shared_ptr<KlxTextView> core_;
    Glib::RefPtr<Gtk::CssProvider> css_;
    std::map<std::string, Glib::RefPtr<Gtk::TextTag>> tags_;
    // Set while the widget changes its own buffer, or hands the user's edit to the core.
    bool syncing_ = false;
    GtkTextRuler ruler_;
    SpellChecker spelling_;
    Glib::RefPtr<Gtk::TextTag> misspelled_;
    // The look of link text, over the run's own.
    Glib::RefPtr<Gtk::TextTag> link_ = Gtk::TextTag::create();
    // What edits touched and spelling has not been checked in since, in buffer characters.
    UncheckedRegion unchecked_;
    sigc::connection spellingIdle_;
    // Whether the misspelled words are shown, as the core last said.
    bool spellingShown_ = false;
};

}  // namespace weft
