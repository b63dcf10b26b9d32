#pragma once

#include <memory>
#include <string>

#include "foundation/menus/PopupButton.h"
#include "model/links/LinkBundle.h"
#include "model/nodes/NoteHandle.h"
#include "views/controls/ColorMenus.h"

namespace weft {

namespace platform {
class UndoManager;
}

class Link;
class Node;

// What a row of a link table shows: the note at the other end of the link, its anchor text and
// its type.
struct LinkViewCell {
    std::string name;
    std::string toolTip;
    std::string anchorText;
    std::string linkType;
    std::string badge;
    // The other end is an alias, shown in italics.
    bool alias = false;

    // The row of a link; an inbound row shows the link's source, an outbound one its destination.
    static LinkViewCell forLink(Link const* link, bool inbound);
    static Node* getNode(Link const* link, bool inbound);
};

// The link browser's core: a note's outbound links, one row each, with the chosen link's
// settings; deleting a link is undoable, moving one in the document's order and editing it are
// not, though every one marks the document edited.
class LinkViewController {
public:
    // What the controls show for the chosen link.
    struct Controls {
        bool deleteEnabled = false;
        bool upEnabled = false;
        bool downEnabled = false;
        bool styleEnabled = false;
        bool bold = false;
        bool dashed = false;
        bool dotted = false;
        bool linear = false;
        int arrowType = 0;
        bool fieldsEnabled = false;
        std::string linkType;
        std::string color = "black";
        std::string url, target, title, cssClass, guard;
    };
    enum class Field { kURL, kTarget, kTitle, kClass, kGuard };
    enum class Style { kBold, kDashed, kDotted, kLinear };

    // The link type pop-up, the colour and modifier pop-ups and the colour well.
    struct Menus {
        std::shared_ptr<PopupButton> linkType = std::make_shared<PopupButton>();
        std::shared_ptr<PopupButton> color = std::make_shared<PopupButton>();
        std::shared_ptr<PopupButton> colorModifier = std::make_shared<PopupButton>();
        ColorWell well;
    };

    explicit LinkViewController(std::weak_ptr<platform::UndoManager> undoManager);

    void forNote(Node* note);
    Node* node() const { return note_.Get(); }
    // Fetched anew on every use.
    LinkBundle links() const;
    int numberOfRows() const;
    // An empty row past the links.
    LinkViewCell cellAt(int row) const;
    void selectRow(int row);
    int selectedRow() const { return selected_; }
    Link* chosenLink() const;
    // Selects the row of the link when the note's outbound links hold it.
    void select(Link const* link);
    Controls enableButtons() const;
    Menus& menus() { return menus_; }
    // Fills the menus for the chosen link: the document's link types with its type chosen, its
    // colour; without a link they are off and the colour is "black".
    void updateMenus();
    // The link type pop-up's choice becomes the link's type.
    void linkTypeChosen();
    // The colour pop-ups' choice, or the well's colour, becomes the link's colour.
    void colorChosen(bool fromWell);

    // Selects the row's destination and answers it; none when no row was clicked.
    Node* followLink(int row);
    void deleteLink();
    void forwardDelete();
    void promoteLink();
    void demoteLink();
    void setLinkType(std::string const& name);
    void setColor(std::string const& colour);
    void setStyle(Style which, bool on);
    void useDefault();
    void setArrowType(int type);
    void edited(Field field, std::string const& text);

private:
    // Reports an edit of the link to its source, as every other edit of a link is, so the
    // document counts as edited.
    static void changed(Link const* link);
    // Takes the chosen link out as one undoable step.
    bool removeChosen();
    void swapRows(int a, int b);

    std::weak_ptr<platform::UndoManager> undoManager_;
    NoteHandle note_;
    int selected_ = -1;
    Menus menus_;
    // Made anew on every update, so that colours added to the document appear.
    std::unique_ptr<ColorMenus> colorMenus_;
};

}  // namespace weft
