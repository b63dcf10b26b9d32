#pragma once

namespace weft {

// Installs the machine's speech synthesizer and sound player for expressions to use.
void InstallOutsideDevices();

}  // namespace weft
