#pragma once

#include <gtkmm/cssprovider.h>
#include <gtkmm/entry.h>

#include "foundation/graphics/PColor.h"

namespace weft {

// A text field whose caret takes the field's own text colour while it is edited, so that light
// text shows a light caret, and turns black again when the edit ends.
class KlxTextField : public Gtk::Entry {
public:
    KlxTextField();

    // Shows the text in the colour and keeps it for the caret.
    void setTextColor(PColor const& colour);
    PColor color() const { return color_; }
    void setColor(PColor const& colour) { color_ = colour; }
    // The caret's colour now.
    PColor caretColor() const { return caret_; }

    // Run as the field gains and loses the keyboard focus.
    virtual void becomeFirstResponder() { setCaretColor(color_); }
    void resignFirstResponder() { setCaretColor(PColor::Black()); }
    void setCaretColor(PColor const& colour);

private:
    PColor color_ = PColor::Black();
    PColor caret_ = PColor::Black();
    Glib::RefPtr<Gtk::CssProvider> textCss_;
    Glib::RefPtr<Gtk::CssProvider> caretCss_;
};

}  // namespace weft
