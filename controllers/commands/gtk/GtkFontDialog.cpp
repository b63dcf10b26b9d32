#include "controllers/commands/gtk/GtkFontDialog.h"

#include <glibmm/main.h>
#include <libintl.h>

namespace weft {

GtkFontDialog::~GtkFontDialog() {
    presetting_.disconnect();
}

void GtkFontDialog::open(Gtk::Window* parent, SFont const& shown, Chosen chosen) {
    presetting_.disconnect();
    shown_ = shown;
    chosen_ = std::move(chosen);
    dialog_ = parent != nullptr ? std::make_unique<Gtk::FontChooserDialog>(gettext("Font"), *parent)
                                : std::make_unique<Gtk::FontChooserDialog>(gettext("Font"));
    dialog_->set_modal(true);
    dialog_->set_level(Gtk::FontChooser::Level::FAMILY | Gtk::FontChooser::Level::STYLE |
                       Gtk::FontChooser::Level::SIZE);
    dialog_->signal_response().connect([this](int response) { responded(response); });
    dialog_->show();
    // The chooser fills its list of fonts a part at a time once shown, and meanwhile selects
    // whatever row comes first; the font is set again once that work is done.
    Pango::FontDescription const description = descriptionOf(shown);
    dialog_->set_font_desc(description);
    presetting_ = Glib::signal_idle().connect(
        [this, description] {
            dialog_->set_font_desc(description);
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

void GtkFontDialog::responded(int response) {
    Pango::FontDescription const picked = dialog_->get_font_desc();
    // A chooser whose list holds no match for what it was shown has no font to hand back.
    if (response == Gtk::ResponseType::OK && chosen_ && picked.gobj() != nullptr) {
        FontChoice const choice = FontChoice::Between(shown_, picked.get_family(),
                                                      static_cast<double>(picked.get_size()) / PANGO_SCALE,
                                                      picked.get_weight() >= Pango::Weight::BOLD);
        if (!choice.empty()) chosen_(choice);
    }
    dialog_->hide();
}

}  // namespace weft
