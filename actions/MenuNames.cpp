/*
 * Looks up the label of each edit in the gettext catalogue at the time of the call, so the text
 * follows the locale then in force. The English literals are the lookup keys and also what is
 * returned when no translation is found.
 */
#include "actions/MenuNames.h"

#include <libintl.h>

namespace weft::menu {

std::string CreateNote() {
    return gettext("Create note");
}

std::string Rename() {
    return gettext("Rename");
}

std::string Move() {
    return gettext("Move");
}

std::string Footnote() {
    return gettext("Footnote");
}

std::string CreateLink() {
    return gettext("Create Link");
}

std::string DeleteLink() {
    return gettext("Delete link");
}

std::string Cleanup() {
    return gettext("Cleanup");
}

std::string ChangeFont() {
    return gettext("Change Font");
}

std::string Reshape() {
    return gettext("Reshape");
}

std::string EditTable() {
    return gettext("Edit Table");
}

std::string TimelineChange() {
    return gettext("Timeline change");
}

}  // namespace weft::menu
