/*
 * Each function looks its text up through gettext when it is called, so the name follows the
 * locale and catalogue in force at that moment, and the English text itself comes back when no
 * translation is found. The literals are the lookup keys: changing one, even just its capitals, as
 * in "Create Link" beside "Delete link", parts it from its existing translations.
 */
#include "actions/undo/MenuNames.h"

#include <libintl.h>

namespace weft::menu {

std::string CreateNote() {
    return gettext("Create note");
}

std::string Cleanup() {
    return gettext("Cleanup");
}

std::string CreateLink() {
    return gettext("Create Link");
}

std::string DeleteLink() {
    return gettext("Delete link");
}

std::string Footnote() {
    return gettext("Footnote");
}

std::string Delete() {
    return gettext("Delete");
}

std::string Cut() {
    return gettext("Cut");
}

std::string Paste() {
    return gettext("Paste");
}

std::string Rename() {
    return gettext("Rename");
}

std::string Move() {
    return gettext("Move");
}

std::string Resize() {
    return gettext("Resize");
}

std::string ChangeFont() {
    return gettext("Change Font");
}

std::string Reshape() {
    return gettext("Reshape");
}

std::string SetShape() {
    return gettext("Set Shape");
}

std::string ChangeBadge() {
    return gettext("Change Badge");
}

std::string EditTable() {
    return gettext("Edit Table");
}

std::string TimelineChange() {
    return gettext("Timeline change");
}

std::string AdjustTimeline() {
    return gettext("Adjust Timeline");
}

}  // namespace weft::menu
