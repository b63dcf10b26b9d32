#pragma once

namespace weft {

// Installs the template language for the expression language's inline templates and the
// export answers for the error checks.
void InstallExport();

}  // namespace weft
