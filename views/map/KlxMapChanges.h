#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "views/framework/TChangeable.h"
#include "views/map/MapParts.h"

namespace weft {

class KlxMap;

// What model changes require of a map view: for each changed note it answers whether the
// view needs a new layout, a redraw of its items or a redraw of the text pane, and it
// passes the refresh orders on to the view. The view wraps it in a ChangeableView. It holds
// its view weakly; until it is bound to one every question answers no. Main thread only.
class KlxMapChanges : public TChangeable {
public:
    explicit KlxMapChanges(MapServices services) : services_(std::move(services)) {}

    // The view's maker binds the view once it exists.
    void initForMap(std::weak_ptr<KlxMap> map) { map_ = std::move(map); }

    bool isLayoutNeededFor(Node const* note, std::uint64_t bits) override;
    bool isUpdateNeededFor(Node const* note, std::uint64_t bits) override;
    bool isTextUpdateNeededFor(Node const* note, std::uint64_t bits) override;
    // Whether the note lies inside the shown container (the container itself counts).
    bool hasAncestorOf(Node const* note) const;

    void updateGeometry() override;
    void redraw() override;
    void redrawText() override;
    void itemHasMoved() override;
    void itemOrderHasChanged() override;
    void updateLayout();
    // Shows the note's father first when the shown container is the note or lies inside it.
    void willDelete(Node const* note) override;
    // Marks the document edited; only the main thread may.
    void documentHasChanged() override;
    std::string kind() const override { return "KlxMap"; }

private:
    // The view, told that a change came: every question and notice of a delivery asks for it.
    std::shared_ptr<KlxMap> changed() const;
    // The answers themselves, which the questions above learn from.
    bool layoutNeededFor(Node const* note, std::uint64_t bits);
    bool updateNeededFor(Node const* note, std::uint64_t bits);
    bool textUpdateNeededFor(Node const* note, std::uint64_t bits);
    // Learns what the redraw that follows must cover: while only selections changed, the
    // items of those notes; else every item.
    void willRedraw(Node const* note, std::uint64_t bits);
    void forgetTheLastRedraw();

    std::weak_ptr<KlxMap> map_;
    MapServices services_;
    std::vector<Node const*> selectionChanged_;
    bool redrawAll_ = false;
    bool redrawn_ = false;
};

}  // namespace weft
