#include "controllers/commands/gtk/GtkFontDialog.h"

#include <glibmm/main.h>
#include <libintl.h>
#include <pangomm/context.h>
#include <pangomm/font.h>

namespace weft {

GtkFontDialog::~GtkFontDialog() {
    presetting_.disconnect();
}

void GtkFontDialog::open(Gtk::Window* parent, SFont const& shown, Chosen chosen) {
    presetting_.disconnect();
    chosen_ = std::move(chosen);
    dialog_ = parent != nullptr ? std::make_unique<Gtk::FontChooserDialog>(gettext("Font"), *parent)
                                : std::make_unique<Gtk::FontChooserDialog>(gettext("Font"));
    // The chooser lists the machine's families only: a name none answers to (an alias, or the
    // default font's name) is shown as the family it is drawn in.
    Pango::FontDescription description = descriptionOf(shown);
    if (Glib::RefPtr<Pango::Font> drawn = dialog_->get_pango_context()->load_font(description))
        description.set_family(drawn->describe().get_family());
    shown_ = fontOf(description);
    dialog_->set_modal(true);
    dialog_->set_level(Gtk::FontChooser::Level::FAMILY | Gtk::FontChooser::Level::STYLE |
                       Gtk::FontChooser::Level::SIZE);
    dialog_->signal_response().connect([this](int response) { responded(response); });
    dialog_->show();
    // The chooser fills its list of fonts a part at a time once shown, and meanwhile selects
    // whatever row comes first; the font is set again once that work is done.
    dialog_->set_font_desc(description);
    presetting_ = Glib::signal_idle().connect(
        [this, description] {
            dialog_->set_font_desc(description);
            Pango::FontDescription const now = dialog_->get_font_desc();
            if (now.gobj() != nullptr) shown_ = fontOf(now);
            return false;
        },
        Glib::PRIORITY_LOW);
}

Pango::FontDescription GtkFontDialog::descriptionOf(SFont const& font) {
    Pango::FontDescription description;
    description.set_family(font.Name());
    description.set_size(static_cast<int>(font.GetSize() * PANGO_SCALE + 0.5));
    description.set_weight(font.IsBold() ? Pango::Weight::BOLD : Pango::Weight::NORMAL);
    return description;
}

SFont GtkFontDialog::fontOf(Pango::FontDescription const& description) {
    SFont font(description.get_family(), static_cast<float>(description.get_size()) / PANGO_SCALE);
    font.SetStyle(description.get_weight() >= Pango::Weight::BOLD ? SFont::kBold : SFont::kPlain);
    return font;
}

void GtkFontDialog::responded(int response) {
    Pango::FontDescription const picked = dialog_->get_font_desc();
    // A chooser with no row selected has no font to hand back.
    if (response == Gtk::ResponseType::OK && chosen_ && picked.gobj() != nullptr) {
        SFont const font = fontOf(picked);
        FontChoice const choice = FontChoice::Between(shown_, font.Name(), font.GetSize(), font.IsBold());
        if (!choice.empty()) chosen_(choice);
    }
    dialog_->hide();
}

}  // namespace weft
