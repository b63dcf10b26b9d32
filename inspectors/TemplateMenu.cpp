/*
 * Lists a document's template notes in a pop-up and selects the one named by the note's attribute.
 * Construction does all the filling; Finish() can later select another path, but nothing here
 * writes the attribute.
 */
#include "inspectors/TemplateMenu.h"

#include "export/KlxTemplateNotes.h"
#include "export/NodeExport.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

TemplateMenu::TemplateMenu(Node const* note, std::shared_ptr<PopupButton> button, std::string attribute)
    : attribute_(std::move(attribute)), button_(button), menu_(std::move(button)), note_(note) {
    // During construction a virtual call reaches this class's Build() and AddTemplateNotes(), not
    // a subclass's overrides.
    Build();
}

void TemplateMenu::Build() {
    if (button_ == nullptr) return;
    menu_.Clear();
    menu_.Add("none");
    menu_.AddSeparator();
    // A pop-up without a chosen item shows its first.
    menu_.SetCurrentItem(0);
    AddTemplateNotes();
}

void TemplateMenu::AddTemplateNotes() {
    if (button_ == nullptr || note_ == nullptr) return;
    std::string const current = NodeFacade(note_).GetString(attribute_);
    bool selected = false;
    for (Node* note : KlxTemplateNotes(note_).Get()) {
        std::string path = NodeExport(note).PathName();
        // Drops the closing slash, so "/Templates/Page/" is listed as "/Templates/Page"; a lone
        // "/" stays.
        if (path.size() >= 2 && path.back() == '/') path.pop_back();
        menu_.Add(path);
        // The first match wins. Without one, the "none" chosen in Build() remains selected.
        if (!selected && path == current) {
            menu_.Select(path);
            selected = true;
        }
    }
}

void TemplateMenu::Finish(std::string const& path) {
    // An unknown path leaves both selection and enabled state alone.
    if (TemplateNoteExists(path)) EnableButton(true, path);
}

void TemplateMenu::EnableButton(bool enable, std::string const& title) {
    if (button_ == nullptr) return;
    menu_.Select(title);
    button_->SetEnabled(enable);
}

bool TemplateMenu::TemplateNoteExists(std::string const& path) const {
    return note_ != nullptr && KlxTemplateNotes(note_).TemplateNoteExists(path);
}

}  // namespace weft
