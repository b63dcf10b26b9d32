#pragma once

#include <gdk/gdk.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/eventcontroller.h>
#include <gtkmm/fixed.h>
#include <gtkmm/snapshot.h>
#include <gtkmm/textview.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "views/map/items/ItemField.h"

namespace weft {

class GtkMapItem;

// An in-place field of an item. A text view is costly and a large map shows thousands of
// items, so the field keeps its text, style and place itself and draws the text over its host
// until it is first edited or its widget is asked for; from then on a text view without border
// or background shows it, laid out as the drawing was. Until it takes the keys the view takes
// no click either, so presses on it reach the item, which finds the part.
class GtkItemField : public ItemField {
public:
    GtkItemField();
    ~GtkItemField() override;
    GtkItemField(GtkItemField const&) = delete;
    GtkItemField& operator=(GtkItemField const&) = delete;

    // The widget the text view goes into, at the field's frame, once there is one.
    void setHost(GtkMapItem& host) { host_ = &host; }
    // The host is named after this field's text for assistive technologies, so a title needs
    // no text view until it is edited.
    void setNamesHost() { namesHost_ = true; }
    // The text view, made on first call.
    Gtk::TextView& widget();
    bool hasWidget() const { return text_ != nullptr; }
    // While there is no text view: the shown text drawn as the view would draw it, in the
    // host's coordinates.
    void snapshotText(Gtk::Widget& host, Gtk::Snapshot& snapshot) const;
    // The key handler: the delegate sees Tab, Backtab, Backspace and Return first.
    bool keyPressed(guint key, Gdk::ModifierType state);

    void SetNextKeyView(KeyView* next) override { next_ = next; }
    std::string Text() const override;
    void SetText(std::string const& text) override;
    FieldStyle const& Style() const override { return style_; }
    void SetStyle(FieldStyle const& style) override;
    SRect Frame() const override { return frame_; }
    void SetFrame(SRect const& frame) override;
    bool Shown() const override { return text_ != nullptr ? text_->get_visible() : shown_; }
    void SetShown(bool flag) override;
    bool Editable() const override { return text_ != nullptr ? text_->get_editable() : editable_; }
    void SetEditable(bool flag) override;
    KeyView* NextKeyView() const override { return next_; }
    void SetDelegate(FieldDelegate* delegate) override { delegate_ = delegate; }
    FieldDelegate* Delegate() const override { return delegate_; }
    void Begin() override;
    bool IsEditing() const override { return text_ != nullptr && text_->has_focus(); }
    // The buffer is the field's text: what was typed is kept as it is.
    void Validate() override {}
    void Abort() override;
    void SetInsertionPointColor(PColor const& colour) override;
    void SetNeedsDisplay() override;

private:
    void applyStyle();
    void applyCaret();
    void nameHost(std::string const& text);

    GtkMapItem* host_ = nullptr;
    bool namesHost_ = false;
    std::unique_ptr<Gtk::TextView> text_;
    Glib::RefPtr<Gtk::TextTag> tag_;
    // The caret's colour, for the view alone: made only for a field that is edited.
    Glib::RefPtr<Gtk::CssProvider> caret_;
    std::optional<PColor> caretColour_;
    // The field's state while there is no text view.
    std::string content_;
    bool shown_ = true;
    bool editable_ = true;
    FieldStyle style_;
    SRect frame_;
    std::vector<Glib::RefPtr<Gtk::EventController>> controllers_;
    KeyView* next_ = nullptr;
    FieldDelegate* delegate_ = nullptr;
};

}  // namespace weft
