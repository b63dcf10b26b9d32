#pragma once

#include <gtkmm/fontchooserdialog.h>
#include <gtkmm/window.h>
#include <pangomm/fontdescription.h>

#include <functional>
#include <memory>

#include "controllers/commands/FontChoice.h"
#include "foundation/graphics/SFont.h"

namespace weft {

// The "Font…" dialog of a view: a font chooser preset from the selected note's font. When the
// user accepts, the caller is handed what differs from that font, to send with the font
// command. The caller keeps it while it is up. Main thread only.
class GtkFontDialog {
public:
    using Chosen = std::function<void(FontChoice const&)>;

    GtkFontDialog() = default;
    ~GtkFontDialog();
    GtkFontDialog(GtkFontDialog const&) = delete;
    GtkFontDialog& operator=(GtkFontDialog const&) = delete;

    // Shows the chooser over the window (none: on its own) with the font chosen.
    void open(Gtk::Window* parent, SFont const& shown, Chosen chosen);
    // None before the first open.
    Gtk::FontChooserDialog* dialog() const { return dialog_.get(); }
    // The chooser is not yet showing the font it was opened with.
    bool presetting() const { return presetting_.connected(); }

    static Pango::FontDescription descriptionOf(SFont const& font);
    static SFont fontOf(Pango::FontDescription const& description);

private:
    void responded(int response);

    // The font the chooser was opened with; only what the user changes from it is sent.
    SFont shown_;
    Chosen chosen_;
    std::unique_ptr<Gtk::FontChooserDialog> dialog_;
    sigc::connection presetting_;
};

}  // namespace weft
