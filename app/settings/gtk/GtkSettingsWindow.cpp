/*
 * Forwards each call to the settings window registered for hypertext_, looked up afresh every time
 * because a closed window is deleted and a kept pointer would dangle.
 */
#include "app/settings/gtk/GtkSettingsWindow.h"

#include "app/settings/gtk/KlxSettingsWindowController.h"

namespace weft {

void GtkSettingsWindow::present() {
    KlxSettingsWindowController::Show(hypertext_);
}

bool GtkSettingsWindow::isVisible() const {
    KlxSettingsWindowController* window = KlxSettingsWindowController::Of(hypertext_);
    return window != nullptr && window->get_visible();
}

void GtkSettingsWindow::performClose() {
    if (KlxSettingsWindowController* window = KlxSettingsWindowController::Of(hypertext_)) window->close();
}

}  // namespace weft
