#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/document/VeskaRequests.h"
#include "foundation/graphics/SRect.h"
#include "textpane/TextPaneController.h"
#include "textpane/TextWindowRegistry.h"
#include "views/framework/TChangeable.h"

namespace weft {

class Changeable;
class Hypertext;
class ChangeableWindow;

// A separate window editing one note's title, key attributes and text. It keeps its note
// whatever the map selects, reloads it whenever the window becomes key (model changes never
// reload it while open), keeps its own selection while inactive, and closes with its note.
// Main thread only.
class KlxTextWindowController : public TextPaneController, public TChangeable {
public:
    // None without a note. The window's shell owns the window and tells the controller of
    // key changes and closing.
    static std::shared_ptr<KlxTextWindowController> Make(Node* note, Parts parts, ChangeableWindow* window,
                                                         TextWindowRegistry* registry);
    KlxTextWindowController(Node* note, Parts parts, ChangeableWindow* window, TextWindowRegistry* registry);
    ~KlxTextWindowController() override;

    // The note a window recorded with its document shows; none, with a line in the log, when
    // it is gone.
    static Node* RecordedNote(Hypertext* document, UtilityWindowRequest const& request);
    // A window recorded with its document, at its recorded frame; none, with a line in the
    // log, when its note is gone.
    static std::shared_ptr<KlxTextWindowController> Reopen(Hypertext* document,
                                                           UtilityWindowRequest const& request, Parts parts,
                                                           ChangeableWindow* window,
                                                           TextWindowRegistry* registry);
    // The recorded frame of a window reopened with its document.
    void setWindowFrame(SRect const& frame);
    void activate();
    void deactivate();
    void closing();
    ChangeableWindow* changeableWindow() const { return window_; }
    Node* note() const { return note_; }
    KlxTextView::Range savedSelectedRange() const { return savedSelectedRange_; }

    // The key-attributes table's rows, and deleting one (every occurrence of its name).
    std::vector<std::string> attributes() const;
    void deleteKeyAttribute(std::int64_t row);
    void hideKeyAttributes();
    MenuItemState validateWindowMenuItem(std::string_view selector) const;

    // TChangeable: only the note's deletion matters.
    bool isLayoutNeededFor(Node const*, std::uint64_t) override { return false; }
    bool isUpdateNeededFor(Node const*, std::uint64_t) override { return false; }
    bool isTextUpdateNeededFor(Node const*, std::uint64_t) override { return false; }
    void itemHasMoved() override {}
    void updateGeometry() override {}
    void redraw() override {}
    void redrawText() override {}
    void documentHasChanged() override {}
    void itemOrderHasChanged() override {}
    std::string kind() const override { return "Text"; }
    void willDelete(Node const* note) override;

protected:
    void finishMaking() override;

private:
    void reload();
    void addWindowToDocument();
    void removeWindowFromDocument();

    Node* note_;
    ChangeableWindow* window_;
    TextWindowRegistry* registry_;
    std::shared_ptr<Changeable> changeable_;
    KlxTextView::Range savedSelectedRange_;
};

}  // namespace weft
