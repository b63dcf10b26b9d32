/*
 * Colours text and caret through two CSS providers, since loading a rule into a provider replaces
 * its earlier content and one colour would wipe out the other. Focus changes then reload only the
 * caret's rule.
 */
#include "views/controls/gtk/KlxTextField.h"

#include <gtkmm/eventcontrollerfocus.h>

#include <cstdio>
#include <string>

namespace weft {

namespace {

// The shift by 8 brings a 16-bit component to the CSS range of 0 to 255: 65535 becomes 255.
std::string Css(PColor const& colour) {
    char text[48];
    std::snprintf(text, sizeof text, "rgba(%d,%d,%d,%.3f)", colour.Red() >> 8, colour.Green() >> 8,
                  colour.Blue() >> 8, colour.Alpha());
    return text;
}

}  // namespace

KlxTextField::KlxTextField() : textCss_(Gtk::CssProvider::create()), caretCss_(Gtk::CssProvider::create()) {
    get_style_context()->add_provider(textCss_, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    get_style_context()->add_provider(caretCss_, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    auto focus = Gtk::EventControllerFocus::create();
    // The virtual call is made when focus arrives, so a subclass's override decides the caret
    // colour.
    focus->signal_enter().connect([this] { becomeFirstResponder(); });
    focus->signal_leave().connect([this] { resignFirstResponder(); });
    add_controller(focus);
}

void KlxTextField::setTextColor(PColor const& colour) {
    textCss_->load_from_data("entry, entry text { color: " + Css(colour) + "; }");
    color_ = colour;
}

void KlxTextField::setCaretColor(PColor const& colour) {
    caret_ = colour;
    caretCss_->load_from_data("entry, entry text { caret-color: " + Css(colour) + "; }");
}

}  // namespace weft
