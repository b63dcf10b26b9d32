#pragma once

#include <memory>

#include "model/collections/NodeVector.h"

namespace weft {

class CorvelView;
class ItemView;
class KlxMap;
class LinkInfo;
class Node;

// Where a pop-over opens: beside a note's item view, else over the map view, else over the
// window's tab strip. Exactly one is set.
struct PanelAnchor {
    ItemView* item = nullptr;
    KlxMap* map = nullptr;
    CorvelView* tabs = nullptr;
};

// A pop-over panel of another subsystem, shown for one note.
class NotePanel {
public:
    virtual ~NotePanel() = default;
    virtual void forIn(Node* subject, PanelAnchor const& anchor) = 0;
};

// Get Info, which can open on its agent panel.
class InfoPanel : public NotePanel {
public:
    virtual void editAgent() = 0;
};

// The link browser, which can start at one of the note's links.
class LinkBrowser : public NotePanel {
public:
    virtual void setMapView(KlxMap* map) = 0;
    virtual void select(LinkInfo* link) = 0;
};

// Chooses a badge for every note given.
class BadgePanel {
public:
    virtual ~BadgePanel() = default;
    virtual void forIn(NodeVector const& notes, PanelAnchor const& anchor) = 0;
};

// Makes the pop-over panels the view's commands open; each shown panel keeps itself while up.
class MapPanels {
public:
    virtual ~MapPanels() = default;
    virtual std::shared_ptr<LinkBrowser> linkViewController() = 0;
    virtual std::shared_ptr<InfoPanel> infoController() = 0;
    // Loaded from the interface file "SummaryViewEditor".
    virtual std::shared_ptr<NotePanel> summaryViewEditor() = 0;
    virtual std::shared_ptr<NotePanel> roadmapController() = 0;
    virtual std::shared_ptr<NotePanel> explodeController() = 0;
    virtual std::shared_ptr<NotePanel> timelineSettingsViewController() = 0;
    // Over the map background editor of the view's container.
    virtual std::shared_ptr<NotePanel> backgroundEditor() = 0;
    virtual std::shared_ptr<BadgePanel> badgePicker() = 0;
    // The grid editor of a note, beside its item view.
    virtual std::shared_ptr<NotePanel> gridEditor() = 0;
};

}  // namespace weft
