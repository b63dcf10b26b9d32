#include "app/urls/KlxURLMaker.h"

#include <glib.h>

#include <memory>
#include <string>

#include "app/urls/KlxUICommand.h"
#include "export/NodeExport.h"
#include "model/attributes/NoteBoundAttributes.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeName.h"
#include "views/framework/ViewState.h"

namespace weft {

namespace {

// Beyond letters, digits and "-._~", the characters a URL's host and path may hold as they are.
constexpr char kHostAllowed[] = "!$&'()*+,;=:[]";
constexpr char kPathAllowed[] = "!$&'()*+,/:=@";

std::string Escaped(std::string const& text, char const* allowed) {
    char* escaped = g_uri_escape_string(text.c_str(), allowed, FALSE);
    std::string result(escaped);
    g_free(escaped);
    return result;
}

std::string MakeURL(Node const* container, std::string path, std::string const& view,
                    std::string const& selection) {
    std::string const name = NodeName(container).DocumentName();
    return "kelpforge://" + Escaped(name, kHostAllowed) + Escaped(path, kPathAllowed) + "?" +
           std::string(KlxUICommand::kView) + "=" + view + "+" + std::string(KlxUICommand::kSelect) + "=" +
           selection;
}

std::string IdOf(Node const* note) {
    return std::to_string(note->GetID().GetID()) + ";";
}

}  // namespace

std::string KlxURLMaker::forNote(Node const* note) const {
    if (note == nullptr) return {};
    Node const* container = note->Father() != nullptr ? note->Father() : note;
    std::string path = NodeExport(container).PathName();
    path.pop_back();
    return MakeURL(container, path, "outline", selectionStringForNode(note));
}

std::string KlxURLMaker::forViewState(ViewState const& state) const {
    Node const* container = state.parent();
    if (container == nullptr) return {};
    std::string path = NodeExport(container).PathName();
    if (path.size() > 1) path.pop_back();
    return MakeURL(container, path, state.viewTypeString(), selectionString(&state));
}

std::string KlxURLMaker::selectionStringForNode(Node const* note) {
    return note != nullptr ? IdOf(note) : std::string();
}

std::string KlxURLMaker::selectionString(ViewState const* state) {
    std::string list;
    if (state == nullptr) return list;
    for (Node* note : state->selection()) list += IdOf(note);
    return list;
}

void KlxURLMaker::Install() {
    auto maker = std::make_shared<KlxURLMaker const>();
    URLMaker::Install(maker);
    NoteURLAttribute::SetMaker([maker](Node const* note) { return maker->forNote(note); });
}

}  // namespace weft
