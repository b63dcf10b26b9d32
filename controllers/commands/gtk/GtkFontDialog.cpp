#include "controllers/commands/gtk/GtkFontDialog.h"

#include <glibmm/main.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>
#include <libintl.h>
#include <pangomm/context.h>
#include <pangomm/font.h>

namespace weft {

namespace {

// How often, and how many times, the chooser is given the font again while it fills its list.
constexpr unsigned kPresetInterval = 50;
constexpr int kPresetTries = 200;

}  // namespace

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
    // The user's first press or key ends the presetting below, so it never undoes a choice.
    auto click = Gtk::GestureClick::create();
    click->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    click->signal_pressed().connect([this](int, double, double) { presetting_.disconnect(); });
    dialog_->add_controller(click);
    auto keys = Gtk::EventControllerKey::create();
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint, guint, Gdk::ModifierType) {
            presetting_.disconnect();
            return false;
        },
        false);
    dialog_->add_controller(keys);
    dialog_->show();
    // The chooser fills its list of fonts a few at a time once shown and meanwhile falls back to
    // a row of its own: the font is set again until the chooser shows it.
    dialog_->set_font_desc(description);
    presetting_ = Glib::signal_timeout().connect(
        [this, description, tries = 0]() mutable {
            Pango::FontDescription const now = dialog_->get_font_desc();
            if (now.gobj() != nullptr && now.get_family() == description.get_family()) return false;
            dialog_->set_font_desc(description);
            return ++tries < kPresetTries;
        },
        kPresetInterval);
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
