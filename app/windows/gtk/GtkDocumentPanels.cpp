/*
 * Opens editors as pop-overs on a map when a command or click asks for them. A panel's forIn()
 * finds a widget from the anchor, opens its GTK editor there and passes the pop-over, or null when
 * none opened, to GiveClicksBackWhenClosed(); the timeline panel instead hands its container to
 * TimelineDrawingPolicy. The factory methods make a new small panel at each call, but the
 * background and grid editors are kept in GtkDocumentPanels and shared by their panels. Panels
 * that need the undo manager hold it weakly, so they do not keep a document's history alive.
 */
#include "app/windows/gtk/GtkDocumentPanels.h"

#include "app/document/KlxDocument.h"
#include "app/windows/gtk/ViewClicks.h"
#include "browsers/gtk/GtkExplodePopover.h"
#include "browsers/gtk/GtkLinkBrowser.h"
#include "browsers/gtk/GtkRoadmapPopover.h"
#include "browsers/gtk/GtkSummaryViewEditor.h"
#include "controllers/editors/gtk/GtkGridEditor.h"
#include "controllers/editors/gtk/GtkMapBackgroundEditor.h"
#include "inspectors/info/gtk/GtkInfoPopover.h"
#include "views/map/KlxMap.h"
#include "views/map/gtk/GtkMapShell.h"
#include "views/map/items/MapItemView.h"
#include "views/map/links/LinkInfo.h"
#include "views/timeline/TimelineDrawingPolicy.h"

namespace weft {

namespace {

// Null for a null map, and for a map whose surface is no GtkMapShell; callers rely on one null
// test for both.
Gtk::Widget* MapWidget(KlxMap* map) {
    auto* shell = map != nullptr ? dynamic_cast<GtkMapShell*>(map->surface()) : nullptr;
    return shell != nullptr ? &shell->widget() : nullptr;
}

// The widget a pop-over points at: the item's, else the map's (an item made by the command that
// opens the panel has no widget until the view is next laid out).
Gtk::Widget* AnchorWidget(PanelAnchor const& anchor) {
    // Three things must hold for the item's widget: the anchor's item is a MapItemView, it has a
    // surface, and that surface is a Gtk::Widget. A miss falls through to the map, so the result
    // is null only when the map has no widget either.
    if (auto* item = dynamic_cast<MapItemView*>(anchor.item); item != nullptr && item->surface() != nullptr)
        if (auto* widget = dynamic_cast<Gtk::Widget*>(item->surface())) return widget;
    return MapWidget(MapOfAnchor(anchor).get());
}

class GetInfoPanel : public InfoPanel {
public:
    explicit GetInfoPanel(std::weak_ptr<platform::UndoManager> undoManager) : undoManager_(std::move(undoManager)) {}

    void forIn(Node* subject, PanelAnchor const& anchor) override {
        Gtk::Widget* widget = AnchorWidget(anchor);
        // shown_ is replaced at each opening, by null too, so editAgent() cannot act on the
        // pop-over of an earlier subject.
        shown_ = subject != nullptr && widget != nullptr ? GtkInfoPopover::Open(subject, *widget, undoManager_)
                                                         : nullptr;
        GiveClicksBackWhenClosed(shown_, anchor);
    }
    // Right after forIn, before the pop-over can have gone.
    void editAgent() override {
        if (shown_ != nullptr) shown_->controller().editAgent();
    }

private:
    std::weak_ptr<platform::UndoManager> undoManager_;
    GtkInfoPopover* shown_ = nullptr;
};

class LinkPanel : public LinkBrowser {
public:
    explicit LinkPanel(std::weak_ptr<platform::UndoManager> undoManager) : undoManager_(std::move(undoManager)) {}

    void setMapView(KlxMap* map) override { map_ = map; }
    void forIn(Node* note, PanelAnchor const& anchor) override {
        Gtk::Widget* widget = AnchorWidget(anchor);
        // When the anchor leads to no widget, the map given to setMapView() takes its place.
        if (widget == nullptr) widget = MapWidget(map_);
        shown_ = note != nullptr && widget != nullptr ? GtkLinkBrowser::Open(note, *widget, undoManager_) : nullptr;
        // The same fallback as for the widget: with an empty anchor and map_ set to M, the browser
        // points at M, and M is named as the place to give clicks back to.
        GiveClicksBackWhenClosed(shown_ != nullptr ? &shown_->popover() : nullptr,
                                 MapOfAnchor(anchor) != nullptr ? anchor : PanelAnchor{.map = map_});
    }
    // Right after forIn, before the pop-over can have gone.
    void select(LinkInfo* link) override {
        // Does nothing when the last forIn() opened no browser, so a caller may follow forIn()
        // with select() without a test.
        if (shown_ == nullptr || link == nullptr) return;
        shown_->controller().select(link->GetLink());
        shown_->reload();
    }

private:
    std::weak_ptr<platform::UndoManager> undoManager_;
    KlxMap* map_ = nullptr;
    GtkLinkBrowser* shown_ = nullptr;
};

class RoadmapPanel : public NotePanel {
public:
    void forIn(Node* note, PanelAnchor const& anchor) override {
        Gtk::Widget* widget = AnchorWidget(anchor);
        GtkRoadmapPopover* shown = note != nullptr && widget != nullptr ? GtkRoadmapPopover::Open(note, *widget) : nullptr;
        GiveClicksBackWhenClosed(shown != nullptr ? &shown->popover() : nullptr, anchor);
    }
};

class SummaryTablePanel : public NotePanel {
public:
    void forIn(Node* container, PanelAnchor const& anchor) override {
        Gtk::Widget* widget = AnchorWidget(anchor);
        GtkSummaryViewEditor* shown =
            container != nullptr && widget != nullptr ? GtkSummaryViewEditor::Open(container, *widget) : nullptr;
        GiveClicksBackWhenClosed(shown != nullptr ? &shown->popover() : nullptr, anchor);
    }
};

class ExplodePanel : public NotePanel {
public:
    explicit ExplodePanel(std::weak_ptr<platform::UndoManager> undoManager) : undoManager_(std::move(undoManager)) {}

    void forIn(Node* note, PanelAnchor const& anchor) override {
        Gtk::Widget* widget = AnchorWidget(anchor);
        GtkExplodePopover* shown =
            note != nullptr && widget != nullptr ? GtkExplodePopover::Open(note, *widget, undoManager_) : nullptr;
        GiveClicksBackWhenClosed(shown != nullptr ? &shown->popover() : nullptr, anchor);
    }

private:
    std::weak_ptr<platform::UndoManager> undoManager_;
};

class TimelinePanel : public NotePanel {
public:
    void forIn(Node* container, PanelAnchor const& anchor) override {
        // The settings need a map, so an anchor that names only an item opens nothing.
        if (anchor.map != nullptr) TimelineDrawingPolicy::OpenSettings(container, *anchor.map);
    }
};

// Puts the shared background editor on the map's own widget, even when the anchor names an item.
class BackgroundPanel : public NotePanel {
public:
    BackgroundPanel(std::shared_ptr<GtkMapBackgroundEditor> editor, std::weak_ptr<platform::UndoManager> undoManager)
        : editor_(std::move(editor)), undoManager_(std::move(undoManager)) {}

    void forIn(Node* container, PanelAnchor const& anchor) override {
        Gtk::Widget* widget = MapWidget(anchor.map);
        // This test also guards anchor.map below: MapWidget() gives null for a null map.
        if (widget == nullptr) {
            GiveClicksBackWhenClosed(nullptr, anchor);
            return;
        }
        // The editor can outlive a single view, being kept by GtkDocumentPanels, so its callback
        // holds the map weakly; once the map or its view controller has gone, a change updates
        // nothing.
        std::weak_ptr<KlxMap> map = anchor.map->weak_from_this();
        editor_->openFor(container, *widget, undoManager_.lock(), [map](bool focus) {
            auto shown = map.lock();
            if (MapViewController* controller = shown != nullptr ? shown->viewController() : nullptr)
                controller->updateBackdrop(focus);
        });
        GiveClicksBackWhenClosed(&editor_->popover(), anchor);
    }

private:
    std::shared_ptr<GtkMapBackgroundEditor> editor_;
    std::weak_ptr<platform::UndoManager> undoManager_;
};

class GridPanel : public NotePanel {
public:
    explicit GridPanel(std::shared_ptr<GtkGridEditor> editor) : editor_(std::move(editor)) {}

    void forIn(Node* note, PanelAnchor const& anchor) override {
        auto* item = dynamic_cast<MapItemView*>(anchor.item);
        // The grid editor needs an item to stand beside and has no fallback to the map's widget,
        // so an anchor without one opens nothing and passes null on.
        if (item == nullptr) {
            GiveClicksBackWhenClosed(nullptr, anchor);
            return;
        }
        editor_->openFor(note, *item);
        GiveClicksBackWhenClosed(&editor_->popover(), anchor);
    }

private:
    std::shared_ptr<GtkGridEditor> editor_;
};

}  // namespace

GtkDocumentPanels::GtkDocumentPanels(std::weak_ptr<platform::UndoManager> undoManager)
    : undoManager_(std::move(undoManager)) {}

GtkDocumentPanels::~GtkDocumentPanels() = default;

void GtkDocumentPanels::Install() {
    // The maker captures nothing: each document's history arrives as its argument.
    KlxDocument::InstallPanels([](std::weak_ptr<platform::UndoManager> undoManager) {
        return std::make_unique<GtkDocumentPanels>(std::move(undoManager));
    });
}

std::shared_ptr<InfoPanel> GtkDocumentPanels::infoController() {
    return std::make_shared<GetInfoPanel>(undoManager_);
}

std::shared_ptr<LinkBrowser> GtkDocumentPanels::linkViewController() {
    return std::make_shared<LinkPanel>(undoManager_);
}

std::shared_ptr<NotePanel> GtkDocumentPanels::roadmapController() {
    return std::make_shared<RoadmapPanel>();
}

std::shared_ptr<NotePanel> GtkDocumentPanels::summaryViewEditor() {
    return std::make_shared<SummaryTablePanel>();
}

std::shared_ptr<NotePanel> GtkDocumentPanels::explodeController() {
    return std::make_shared<ExplodePanel>(undoManager_);
}

std::shared_ptr<NotePanel> GtkDocumentPanels::timelineSettingsViewController() {
    return std::make_shared<TimelinePanel>();
}

std::shared_ptr<NotePanel> GtkDocumentPanels::backgroundEditor() {
    // Made at the first request and then reused: a second call gives a new BackgroundPanel around
    // the same editor.
    if (background_ == nullptr) background_ = std::make_shared<GtkMapBackgroundEditor>();
    return std::make_shared<BackgroundPanel>(background_, undoManager_);
}

std::shared_ptr<NotePanel> GtkDocumentPanels::gridEditor() {
    // Shared in the same way as the background editor, so the document's views have one grid
    // editor between them.
    if (grid_ == nullptr) grid_ = std::make_shared<GtkGridEditor>();
    return std::make_shared<GridPanel>(grid_);
}

}  // namespace weft
