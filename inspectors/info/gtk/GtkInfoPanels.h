/*
 * Gives Get Info controllers GTK widgets to show them. A panel is both a Gtk::Box and its
 * controller's View, and some panels also implement a further interface through which the
 * controller loads pages, shows a cover, opens a browser or scrolls a table. Controllers are held
 * by reference and not owned. State is pulled from the controller in refresh(), while calls such
 * as load() and showCover() push results straight into the widgets.
 */
#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/entry.h>
#include <gtkmm/grid.h>
#include <gtkmm/label.h>
#include <gtkmm/listview.h>
#include <gtkmm/picture.h>
#include <gtkmm/scale.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/singleselection.h>
#include <gtkmm/stringlist.h>

#include <array>
#include <memory>

#include "inspectors/info/KlxAttributeInfoController.h"
#include "inspectors/info/KlxBookInfoController.h"
#include "inspectors/info/KlxInfoPanelController.h"
#include "inspectors/info/KlxMapInfoController.h"
#include "inspectors/info/KlxURLInfoController.h"
#include "inspectors/info/gtk/GtkAttributeTable.h"
#include "inspectors/info/gtk/GtkCategoryList.h"
#include "inspectors/info/gtk/GtkInfoWebView.h"
#include "views/controls/gtk/GtkPopupBinding.h"
#include "views/controls/gtk/KlxAttributeNameField.h"
#include "views/controls/gtk/KlxCodeField.h"

namespace weft {

// Used here just through references and a smart pointer, so declarations are enough; the source
// file includes the full types.
class GtkNoteTextView;
class KlxAgentInfoController;
class KlxCommonWordsInfoController;
class KlxNoteInfoController;
class KlxSimilarInfoController;
class KlxTextInfoController;

// A Get Info panel's widget over its core; the core has it refresh after each update.
class GtkInfoPanel : public Gtk::Box, public KlxInfoPanelController::View {
public:
    explicit GtkInfoPanel(KlxInfoPanelController& core);
    ~GtkInfoPanel() override;
    KlxInfoPanelController& core() const { return core_; }
    // The attribute and text panels keep this empty version, because their child views are built
    // directly on parts of the controller.
    void refresh() override {}

    // The widget of the panel, or an empty one for a panel that has none yet.
    static std::unique_ptr<GtkInfoPanel> For(KlxInfoPanelController& core);

private:
    KlxInfoPanelController& core_;
};

// Nine captioned facts about a note, as labels whose text can be selected but not edited.
class GtkNoteInfoPanel : public GtkInfoPanel {
public:
    explicit GtkNoteInfoPanel(KlxNoteInfoController& core);
    void refresh() override;
    // Takes 0 to 8 in caption order, 0 being the creator and 8 the path. A negative index turns
    // into a huge size_t, so at() throws for it as well.
    Gtk::Label& field(int index) { return fields_.at(static_cast<std::size_t>(index)); }

private:
    KlxNoteInfoController& note_;
    Gtk::Grid grid_;
    std::array<Gtk::Label, 9> fields_;
};

// The category list, the search field and the attribute table.
class GtkAttributeInfoPanel : public GtkInfoPanel, public KlxAttributeInfoController::Shell {
public:
    explicit GtkAttributeInfoPanel(KlxAttributeInfoController& core);
    ~GtkAttributeInfoPanel() override;

    // The table does the scrolling; the panel just passes the row on.
    void scrollToAttributeRow(int row) override { table_.scrollToRow(row); }

private:
    KlxAttributeInfoController& attributes_;
    KlxAttributeNameField search_;
    GtkCategoryList categories_;
    GtkAttributeTable table_;
    Gtk::Box tables_{Gtk::Orientation::HORIZONTAL, 4};
};

// An agent's query and action in code fields, with its priority pop-up and a line of information
// below.
class GtkAgentInfoPanel : public GtkInfoPanel {
public:
    explicit GtkAgentInfoPanel(KlxAgentInfoController& core);
    void refresh() override;

private:
    KlxAgentInfoController& agent_;
    Gtk::Grid grid_;
    KlxCodeField query_;
    KlxCodeField action_;
    Gtk::Label actionLabel_;
    Gtk::Label info_;
    GtkPopupBinding priority_;
};

// An address entry above a web view, which the controller fills through load().
class GtkURLInfoPanel : public GtkInfoPanel, public KlxURLInfoController::WebView {
public:
    explicit GtkURLInfoPanel(KlxURLInfoController& core);
    ~GtkURLInfoPanel() override;
    void refresh() override;
    void load(std::string const& url) override { web_.load(url); }

private:
    KlxURLInfoController& url_;
    Gtk::Entry field_;
    GtkInfoWebView web_;
};

// The ISBN field, the book's two ISBN forms, authors and publisher, its cover and four buttons
// that open book sites in the user's browser.
class GtkBookInfoPanel : public GtkInfoPanel,
                         public KlxBookInfoController::CoverView,
                         public KlxBookInfoController::Browser {
public:
    // Covers with more pixels are not decoded.
    static constexpr long kCoverPixelLimit = 4096L * 4096L;

    explicit GtkBookInfoPanel(KlxBookInfoController& core);
    ~GtkBookInfoPanel() override;
    void refresh() override;
    // Takes the encoded image file's bytes, held in a string, not decoded pixels.
    void showCover(std::string const& data) override;
    // An empty paintable removes the picture but keeps the widget and its requested size.
    void clearCover() override { cover_.set_paintable(nullptr); }
    void open(std::string const& url) override;
    // Takes 0 for ISBN-10, 1 for ISBN-13, 2 for the authors and 3 for the publisher; at() throws
    // for other values.
    Gtk::Label& value(int index) { return values_.at(static_cast<std::size_t>(index)); }
    Gtk::Picture& cover() { return cover_; }

private:
    KlxBookInfoController& book_;
    Gtk::Entry field_;
    Gtk::Grid grid_;
    std::array<Gtk::Label, 4> values_;
    Gtk::Picture cover_;
    Gtk::Box sites_{Gtk::Orientation::HORIZONTAL, 6};
};

// An address entry and a scale slider above a web view that shows the map.
class GtkMapInfoPanel : public GtkInfoPanel, public KlxMapInfoController::WebView {
public:
    explicit GtkMapInfoPanel(KlxMapInfoController& core);
    ~GtkMapInfoPanel() override;
    void refresh() override;
    // The size GTK has given the web view, which is 0 until it has been laid out.
    double width() const override { return web_.get_width(); }
    double height() const override { return web_.get_height(); }
    void load(std::string const& url) override { web_.load(url); }
    void fade(bool in) override;

private:
    KlxMapInfoController& map_;
    Gtk::Entry field_;
    Gtk::Scale scale_;
    GtkInfoWebView web_;
};

// A scrolled, read-only view of the controller's text.
class GtkTextInfoPanel : public GtkInfoPanel {
public:
    explicit GtkTextInfoPanel(KlxTextInfoController& core);
    // Defined in the source file, where GtkNoteTextView is a complete type, as unique_ptr needs in
    // order to delete it.
    ~GtkTextInfoPanel() override;

private:
    Gtk::ScrolledWindow scroll_;
    std::unique_ptr<GtkNoteTextView> text_;
};

// A list of note names in which a single click hands the row to the controller.
class GtkSimilarInfoPanel : public GtkInfoPanel {
public:
    explicit GtkSimilarInfoPanel(KlxSimilarInfoController& core);
    void refresh() override;

private:
    KlxSimilarInfoController& similar_;
    // The order of these three members matters: selection_ is built from names_, and list_ from
    // selection_.
    Glib::RefPtr<Gtk::StringList> names_ = Gtk::StringList::create({});
    Glib::RefPtr<Gtk::SingleSelection> selection_ = Gtk::SingleSelection::create(names_);
    Gtk::ListView list_;
    Gtk::ScrolledWindow scroll_;
};

// The word cloud of the document's commonest words, redrawn to fit the panel, and a button that
// copies it as a PDF picture.
class GtkCommonWordsInfoPanel : public GtkInfoPanel {
public:
    explicit GtkCommonWordsInfoPanel(KlxCommonWordsInfoController& core);
    void refresh() override;
    Gtk::DrawingArea& cloud() { return cloud_; }

private:
    KlxCommonWordsInfoController& common_;
    Gtk::DrawingArea cloud_;
    Gtk::Button copy_;
};

}  // namespace weft
