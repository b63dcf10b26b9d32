#pragma once

#include <gtkmm/box.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/entry.h>
#include <gtkmm/notebook.h>
#include <gtkmm/overlay.h>
#include <gtkmm/scrolledwindow.h>

#include <functional>
#include <memory>

#include "textpane/KlxTextTabs.h"
#include "textpane/TextPaneController.h"
#include "textpane/TextPaneShader.h"
#include "textpane/TextPaneWidgets.h"
#include "textpane/gtk/GtkKeyAttributesView.h"
#include "textpane/gtk/GtkNoteTextView.h"

namespace weft {

class TextPaneController;
namespace platform {
class UndoManager;
}

// The veil's widget: lies over the text's scroll view in the pane's overlay.
class GtkTextPaneShader : public Gtk::DrawingArea, public TextPaneShader::Shell {
public:
    explicit GtkTextPaneShader(std::shared_ptr<TextPaneShader> core);
    ~GtkTextPaneShader() override;
    void coverText() override { set_margin(0); }
    void setAlpha(double alpha) override { set_opacity(alpha); }
    void setHidden(bool hidden) override { set_visible(!hidden); }
    void shrink(double fraction) override;
    void setNeedsDisplay() override { queue_draw(); }

private:
    std::shared_ptr<TextPaneShader> core_;
};

// One text pane: the title field above the text, the veil over it. It is the pane's widgets
// for its controller, which it makes.
class GtkTextPane : public Gtk::Box, public TextPaneWidgets {
public:
    enum class Kind { Text, Reading };
    // Makes a text pane's controller of another class (a text window's) over the parts.
    using ControllerMaker = std::function<std::shared_ptr<TextPaneController>(TextPaneController::Parts)>;
    // The controller holds the pane's widgets; keep the pane in the shared pointer it answers.
    static std::shared_ptr<GtkTextPane> Make(Kind kind, std::weak_ptr<TextPaneMap> map,
                                             std::shared_ptr<platform::UndoManager> undo,
                                             ControllerMaker makeController = {});
    GtkTextPane();

    std::shared_ptr<TextPaneController> const& controller() const { return controller_; }
    GtkNoteTextView& textView() { return *textView_; }
    Gtk::Entry& titleField() { return title_; }
    // None in the reading pane.
    GtkKeyAttributesView* keyAttributes() { return keyAttributes_.get(); }

    void focusText() override { textView_->grab_focus(); }
    bool textIsFirstResponder() const override { return textView_->has_focus(); }
    void scrollSelectionIntoView() override;
    bool textIsHidden() const override { return !textView_->is_drawable(); }
    double textWidth() const override { return textView_->get_width(); }
    bool rulersVisible() const override { return textView_->rulerIsVisible(); }
    void setRulersVisible(bool visible) override { textView_->setRulerVisible(visible); }
    void setTextAlpha(double alpha) override { scroll_.set_opacity(alpha); }
    void setTextHidden(bool hidden) override { scroll_.set_visible(!hidden); }
    void fadeKeyAttributeButtons() override {
        if (keyAttributes_) keyAttributes_->fadeButtonsOut();
    }
    void setTitleHidden(bool hidden) override { title_.set_visible(!hidden); }
    void setTitle(std::string const& text) override { title_.set_text(text); }
    std::string title() const override { return title_.get_text(); }
    void setTitleColor(PColor const& colour) override;
    void setTitleToolTip(std::string const& text) override { title_.set_tooltip_text(text); }
    void setTitleFont(std::string const& family, double size, bool bold, bool italic) override;
    SRect titleBounds() const override;

private:
    Gtk::Entry title_;
    std::unique_ptr<GtkKeyAttributesView> keyAttributes_;
    Gtk::Overlay overlay_;
    Gtk::ScrolledWindow scroll_;
    std::unique_ptr<GtkNoteTextView> textView_;
    std::unique_ptr<GtkTextPaneShader> veil_;
    Glib::RefPtr<Gtk::CssProvider> titleCss_;
    std::shared_ptr<TextPaneController> controller_;
};

// The text area's notebook: the reading pane in tab 0, the text pane in tab 1.
class GtkTextTabs : public Gtk::Notebook, public KlxTextTabs::TabView {
public:
    GtkTextTabs(std::weak_ptr<TextPaneMap> map, std::shared_ptr<platform::UndoManager> undo);
    ~GtkTextTabs() override;
    // The view's text tabs; they hold this notebook, so keep it alive as long as they are.
    static std::pair<std::shared_ptr<GtkTextTabs>, std::unique_ptr<KlxTextTabs>> Make(
        std::weak_ptr<TextPaneMap> map, std::shared_ptr<platform::UndoManager> undo);

    std::int64_t selectedIndex() const override { return get_current_page(); }
    void selectIndex(std::int64_t index) override { set_current_page(static_cast<int>(index)); }
    void layout() override { queue_resize(); }
    double width() const override { return get_width(); }

    GtkTextPane& readingPane() { return *reading_; }
    GtkTextPane& textPane() { return *text_; }
    void setTabs(KlxTextTabs* tabs) { tabs_ = tabs; }

private:
    std::shared_ptr<GtkTextPane> reading_;
    std::shared_ptr<GtkTextPane> text_;
    KlxTextTabs* tabs_ = nullptr;
    sigc::connection switchPage_;
};

}  // namespace weft
