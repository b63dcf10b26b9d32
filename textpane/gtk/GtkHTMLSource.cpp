/*
 * Shows coloured HTML source as read-only text, with a veil and a template list that can cover it.
 * The widget gives itself to the controller as its view; updateFor passes the notes on and then
 * calls showVeil, which copies the shader's state into the widgets. Choosing a template takes the
 * same way back through showVeil. tags_ keeps the colour tags between calls to append.
 */
#include "textpane/gtk/GtkHTMLSource.h"

#include <pangomm/fontdescription.h>
#include <pangomm/layout.h>

namespace weft {

GtkHTMLSource::GtkHTMLSource(PageExporterMaker makeExporter, std::shared_ptr<platform::UndoManager> undo)
    : self_(this, [](HTMLSourceView*) {}),
      controller_(HTMLViewController::Make(self_, std::move(makeExporter), std::move(undo))) {
    text_.set_editable(false);
    text_.set_monospace(true);
    scroll_.set_child(text_);
    set_child(scroll_);
    veil_.set_draw_func(sigc::mem_fun(*this, &GtkHTMLSource::drawVeil));
    veil_.set_visible(false);
    add_overlay(veil_);
    templates_.set_model(templateItems_);
    templates_.set_halign(Gtk::Align::CENTER);
    templates_.set_valign(Gtk::Align::CENTER);
    templates_.set_visible(false);
    // Added after the veil, so the list lies on top of it and can be clicked.
    add_overlay(templates_);
    templates_.property_selected().signal_changed().connect([this] {
        guint const chosen = templates_.get_selected();
        // Item 0 stands for no choice, since showVeil selects it after each fill. Choosing item 2
        // changes the template, and the return to 0 that follows is ignored.
        if (filling_ || chosen == 0 || chosen == GTK_INVALID_LIST_POSITION) return;
        controller_->helpView().changeTemplate(templateItems_->get_string(chosen));
        showVeil();
    });
}

GtkHTMLSource::~GtkHTMLSource() {
    // Runs while the text view and overlays still exist, as members are destroyed after this body.
    controller_->willClose();
}

void GtkHTMLSource::updateFor(NodeVector const& notes) {
    controller_->updateFor(notes);
    showVeil();
}

void GtkHTMLSource::showVeil() {
    HTMLViewShader const& shader = controller_->helpView();
    veil_.set_visible(shader.isShown());
    templates_.set_visible(shader.isShown() && shader.templateButtonShown());
    filling_ = true;
    std::vector<Glib::ustring> items(shader.templateItems().begin(), shader.templateItems().end());
    templateItems_->splice(0, templateItems_->get_n_items(), items);
    templates_.set_selected(0);
    filling_ = false;
    // The message may have changed while the veil stayed visible, which alone causes no redraw.
    veil_.queue_draw();
}

void GtkHTMLSource::prepare() {
    text_.set_left_margin(20);
    text_.set_right_margin(20);
    text_.set_top_margin(10);
    text_.set_bottom_margin(10);
    text_.set_pixels_below_lines(6);
}

// One tag per colour, made the first time the colour is used.
void GtkHTMLSource::append(std::string const& text, PColor const& color) {
    // Packs three 16-bit channels into one number: red 0xFFFF, green 0x8000 and blue 0 give
    // 0xFFFF80000000.
    std::uint64_t const key =
        (std::uint64_t{color.Red()} << 32) | (std::uint64_t{color.Green()} << 16) | color.Blue();
    auto& tag = tags_[key];
    auto buffer = text_.get_buffer();
    if (!tag) {
        tag = buffer->create_tag();
        Gdk::RGBA rgba;
        rgba.set_rgba(color.Red() / 65535.0, color.Green() / 65535.0, color.Blue() / 65535.0);
        tag->property_foreground_rgba() = rgba;
        tag->property_family() = "Andale Mono";
        tag->property_size_points() = 11;
    }
    buffer->insert_with_tag(buffer->end(), text, tag);
}

// A light grey veil with the message centred in grey with a white shadow, when there is room.
void GtkHTMLSource::drawVeil(Cairo::RefPtr<Cairo::Context> const& cr, int width, int height) {
    cr->set_source_rgb(0xE400 / 65535.0, 0xE400 / 65535.0, 0xE400 / 65535.0);
    // The paint is opaque, so the source underneath does not show through.
    cr->paint();
    double const size = HTMLViewShader::MessageFontSize(width);
    if (size == 0) return;
    auto layout = veil_.create_pango_layout(controller_->helpView().message());
    Pango::FontDescription font("HelveticaNeue");
    font.set_size(static_cast<int>(size * PANGO_SCALE));
    layout->set_font_description(font);
    // Leaves 10 pixels on each side: a width of 300 gives lines of 280, in Pango units.
    layout->set_width(static_cast<int>((width - 20) * PANGO_SCALE));
    layout->set_alignment(Pango::Alignment::CENTER);
    layout->set_wrap(Pango::WrapMode::WORD);
    // The white shadow is drawn first at (12, 27), then the grey text over it at (10, 25).
    for (auto [dx, dy, grey] : {std::tuple{2.0, 2.0, 1.0}, std::tuple{0.0, 0.0, 0xBBBB / 65535.0}}) {
        cr->set_source_rgb(grey, grey, grey);
        cr->move_to(10 + dx, 25 + dy);
        layout->show_in_cairo_context(cr);
    }
}

}  // namespace weft
