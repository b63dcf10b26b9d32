/*
 * Connects the layers below to the program by handing each the implementation or setting it is to
 * use, with the shared configuration serving every document.
 */
#include "app/launch/ProgramServices.h"

#include <memory>

#include "actions/bundles/BundleMoveMaker.h"
#include "exchange/import/ImportLimits.h"
#include "exchange/import/ImportManager.h"
#include "exchange/web/KlxTwitter.h"
#include "exchange/web/NodeNetworkUpdate.h"
#include "exchange/web/SimplenoteDeletion.h"
#include "export/ExportServices.h"
#include "formats/keyring/Keyring.h"
#include "formats/settings/Config.h"
#include "formats/settings/Prefs.h"
#include "language/Language.h"
#include "language/devices/OutsideDevices.h"
#include "views/map/drawing/MapPolicies.h"

namespace weft {

Configuration const* ProgramServices::GetConfiguration() const {
    return &Config::Shared();
}

void InstallProgramServices() {
    InstallLanguage();
    InstallOutsideDevices();
    InstallExport();
    InstallMapPolicies();
    MoveActionMaker::Install(std::make_shared<BundleMoveMaker>());
    SimplenoteDeletion::Install();
    NodeNetworkUpdate::Install();
    // Static because the poster is installed by its address: a local object would leave that
    // pointer dangling once this function returned.
    static KlxTwitter const twitter(Keyring::System());
    StatusPoster::Install(&twitter);
    Importer::Install(ImportManager::Maker());
    ImportLimits::Current() = {Config::Shared().ImportSizeLimit(), Config::Shared().ImportPixelLimit()};
    DocumentServices::Install(std::make_shared<ProgramServices>());
    // Fills the global preferences, which the application delegate expects to have been read when
    // it is built.
    Prefs::Get().FromPreferencesFile();
}

}  // namespace weft
