#pragma once

namespace weft {

// Whether one of the program's windows is the active one.
bool ProgramIsActive();
// Whether a modal window of the program is up.
bool ModalWindowIsUp();

// Documents' dispatchers tick on GLib timeouts that follow the program's windows, and long
// work shows its progress in placards. Main thread, once GTK is up.
void InstallBackgroundServices();

}  // namespace weft
