#pragma once

#include <gdk/gdk.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/eventcontroller.h>
#include <gtkmm/textview.h>

#include <vector>

#include "views/map/items/ItemField.h"

namespace weft {

// An in-place field of an item: a text view without border or background. Until it takes
// the keys it takes no click either, so presses on it reach the item, which finds the part.
class GtkItemField : public ItemField {
public:
    GtkItemField();
    ~GtkItemField() override;
    GtkItemField(GtkItemField const&) = delete;
    GtkItemField& operator=(GtkItemField const&) = delete;

    Gtk::TextView& widget() { return text_; }
    // The key handler: the delegate sees Tab, Backtab, Backspace and Return first.
    bool keyPressed(guint key, Gdk::ModifierType state);

    void SetNextKeyView(KeyView* next) override { next_ = next; }
    std::string Text() const override;
    void SetText(std::string const& text) override;
    FieldStyle const& Style() const override { return style_; }
    void SetStyle(FieldStyle const& style) override;
    SRect Frame() const override { return frame_; }
    void SetFrame(SRect const& frame) override;
    bool Shown() const override { return text_.get_visible(); }
    void SetShown(bool flag) override { text_.set_visible(flag); }
    bool Editable() const override { return text_.get_editable(); }
    void SetEditable(bool flag) override { text_.set_editable(flag); }
    KeyView* NextKeyView() const override { return next_; }
    void SetDelegate(FieldDelegate* delegate) override { delegate_ = delegate; }
    FieldDelegate* Delegate() const override { return delegate_; }
    void Begin() override;
    bool IsEditing() const override { return text_.has_focus(); }
    // The buffer is the field's text: what was typed is kept as it is.
    void Validate() override {}
    void Abort() override;
    void SetInsertionPointColor(PColor const& colour) override;
    void SetNeedsDisplay() override { text_.queue_draw(); }

private:
    Gtk::TextView text_;
    Glib::RefPtr<Gtk::TextTag> tag_;
    // No background of its own, and the caret's colour.
    Glib::RefPtr<Gtk::CssProvider> css_;
    FieldStyle style_;
    SRect frame_;
    std::vector<Glib::RefPtr<Gtk::EventController>> controllers_;
    KeyView* next_ = nullptr;
    FieldDelegate* delegate_ = nullptr;
};

}  // namespace weft
