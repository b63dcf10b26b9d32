#pragma once

#include "model/document/DocumentServices.h"

namespace weft {

// The services every document of the program gets: the defaults, with the configuration the
// program shares.
class ProgramServices : public DocumentServices {
public:
    Configuration const* GetConfiguration() const override;
};

// Installs, once before the first document, what every layer leaves to the program: the
// action language and its devices, export, the map's policies, note moves, the note service's
// deletions, the notes' network refresh, the status poster, the document services, and the
// global preferences read from their file.
void InstallProgramServices();

}  // namespace weft
