#pragma once

#include <string>

namespace weft {

class Hypertext;
class Prefs;

// The base of every pane of the settings window: the settings it edits, in place, and the
// document they belong to (null for the global preferences).
class KlxSettingsViewController {
public:
    virtual ~KlxSettingsViewController() = default;

    Prefs* preferences() const { return preferences_; }
    void setPreferences(Prefs* preferences) { preferences_ = preferences; }
    Hypertext* hypertext() const { return hypertext_; }
    void setHypertext(Hypertext* hypertext) { hypertext_ = hypertext; }

    // Refills the controls from the settings.
    virtual void update() {}
    // Tells every view of the document that the settings changed, then refreshes the pane.
    // Without a document only the pane is refreshed.
    void changed();
    // Told before the window closes.
    virtual void willClose() {}

private:
    Prefs* preferences_ = nullptr;
    Hypertext* hypertext_ = nullptr;
};

}  // namespace weft
