#pragma once

#include <span>
#include <string_view>

namespace weft {

// The kinds of preference item a setting is shown and stored as.
enum class PrefsKind {
    Boolean,
    Button,
    PColor,
    Font,
    String,
    EditString,
    Slider,
    FloatSlider,
    Popup,
    Template,
    TextTemplate,
    Folder,
    Version,
    Secret
};

// One setting of a document: its key, kind and default as value text. Defaults that depend
// on the machine (login name, fonts, version) are left empty here and set by Prefs.
struct PrefsKey {
    char const* key;
    PrefsKind kind;
    char const* value;
};

// Every setting, in the order its items are made and written.
std::span<PrefsKey const> PrefsKeys();

// Whether the setting belongs to this machine, so only the global preferences keep it: the
// version last seen, trust, text replacements and the addresses of web services.
bool IsMachineSetting(std::string_view key);

}  // namespace weft
