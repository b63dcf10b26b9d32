#pragma once

#include <memory>
#include <string>

#include "foundation/menus/SMenu.h"

namespace weft {

class Node;

// Fills a pop-up with the export templates a note can use: "none", a separator, then one item
// per template note of its document titled with the note's path, and shows the note's choice.
// Made for one refresh and let go; the pop-up keeps its items, and writing the user's choice
// back is the caller's business.
class TemplateMenu {
public:
    // Fills the pop-up at once.
    TemplateMenu(Node const* note, std::shared_ptr<PopupButton> button, std::string attribute);
    virtual ~TemplateMenu() = default;

    // Selects the path and enables the pop-up when it names a template note.
    virtual void Finish(std::string const& path);
    virtual void EnableButton(bool enable, std::string const& title);
    // Whether the path, from the note's document root, names a template note.
    virtual bool TemplateNoteExists(std::string const& path) const;

protected:
    virtual void Build();
    virtual void AddTemplateNotes();

private:
    std::string attribute_;
    std::shared_ptr<PopupButton> button_;
    SMenu menu_;
    Node const* note_;
};

}  // namespace weft
