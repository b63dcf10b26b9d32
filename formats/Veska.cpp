/*
 * Builds a document with its own preferences, handed to the base before the properties are
 * initialized.
 */
#include "formats/Veska.h"

namespace weft {

Veska::Veska(std::shared_ptr<Keyring> keyring)
    : Hypertext(true), prefs_(std::make_shared<Prefs>(this, std::move(keyring))) {
    SetChangeablePreferences(prefs_);
    InitializeProperties();
}

}  // namespace weft
