#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/notebook.h>
#include <gtkmm/overlay.h>
#include <gtkmm/scrolledwindow.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "textpane/KlxTextTabs.h"
#include "textpane/TextPaneController.h"
#include "textpane/TextPaneShader.h"
#include "textpane/TextPaneWidgets.h"
#include "textpane/gtk/GtkKeyAttributesView.h"
#include "textpane/gtk/GtkNoteTextView.h"
#include "views/controls/gtk/KlxTextFieldWithBlackInsertionPoint.h"
#include "views/errors/gtk/GtkErrorButton.h"

namespace weft {

class GtkHTMLPreview;
class GtkHTMLSource;
class HTMLPreviewController;

class GtkWebLinkPopover;
class LinkRecord;
class TextPaneController;
class TextPaneLinks;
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

// One text pane: the title field with the document's error indicator beside it above the
// text, the veil over the text. It is the pane's widgets for its controller, which it makes.
class GtkTextPane : public Gtk::Box, public TextPaneWidgets {
public:
    enum class Kind { Text, Reading };
    // Makes a text pane's controller of another class (a text window's) over the parts.
    using ControllerMaker = std::function<std::shared_ptr<TextPaneController>(TextPaneController::Parts)>;
    // Where in the pane the keys are.
    enum class Keys { kText, kTitle, kElsewhere };
    // The controller holds the pane's widgets; keep the pane in the shared pointer it answers.
    static std::shared_ptr<GtkTextPane> Make(Kind kind, std::weak_ptr<TextPaneMap> map,
                                             std::shared_ptr<platform::UndoManager> undo,
                                             ControllerMaker makeController = {});
    GtkTextPane();

    std::shared_ptr<TextPaneController> const& controller() const { return controller_; }
    // The controller holds the pane as its widgets: the pane's owner lets the controller go as
    // it lets the pane go, or neither is ever freed.
    void letGo() { controller_.reset(); }
    GtkNoteTextView& textView() { return *textView_; }
    KlxTextField& titleField() { return title_; }
    Gtk::Button& errorButton() { return errorButton_; }
    // The pop-over of the web links made from the text; none before the first.
    GtkWebLinkPopover* linkPopover() const { return linkPopover_.get(); }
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

    // Where the widget with the keys lies in the pane; none outside it.
    std::optional<Keys> keysAt(Gtk::Widget const& focus);
    // The menu's commands while the keys are in the pane: the text widget that has them takes
    // the clipboard's, then the controller's chain answers. False, or none, when nothing in
    // the pane answers, and the command goes on to the window.
    bool tryToPerform(std::string_view selector, Keys keys);
    std::optional<MenuItemState> validateCommand(std::string_view selector, Keys keys);

private:
    // Opens the web-link pop-over beside the text for the links helper.
    void openLinkPopover(LinkRecord const& record, std::shared_ptr<TextPaneLinks> const& links);
    // The text widget that has the keys, for the clipboard's commands; none elsewhere.
    GtkWidget* editorFor(Keys keys);

    Gtk::Box titleRow_;
    KlxTextFieldWithBlackInsertionPoint title_;
    Gtk::Button errorButton_;
    std::shared_ptr<GtkErrorButton> errorIndicator_;
    std::unique_ptr<GtkKeyAttributesView> keyAttributes_;
    Gtk::Overlay overlay_;
    Gtk::ScrolledWindow scroll_;
    std::unique_ptr<GtkNoteTextView> textView_;
    std::unique_ptr<GtkTextPaneShader> veil_;
    std::unique_ptr<GtkWebLinkPopover> linkPopover_;
    std::shared_ptr<TextPaneController> controller_;
};

// The text area's notebook: the reading pane in tab 0, the text pane in tab 1, the exported
// page's source in tab 2 and its preview in tab 3.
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
    KlxTextTabs* tabs() const { return tabs_; }
    // The pane that holds the widget with the keys; none when neither does.
    std::shared_ptr<GtkTextPane> paneAt(Gtk::Widget const& focus) const;

private:
    std::shared_ptr<GtkTextPane> reading_;
    std::shared_ptr<GtkTextPane> text_;
    std::shared_ptr<GtkHTMLSource> source_;
    std::shared_ptr<GtkHTMLPreview> preview_;
    std::shared_ptr<HTMLPreviewController> previewController_;
    KlxTextTabs* tabs_ = nullptr;
    sigc::connection switchPage_;
};

}  // namespace weft
