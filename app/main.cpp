#include <iostream>
#include <memory>

#include "actions/bundles/BundleMoveMaker.h"
#include "exchange/web/SimplenoteDeletion.h"
#include "export/ExportServices.h"
#include "language/Language.h"
#include "language/devices/OutsideDevices.h"
#include "platform/Folders.h"
#include "views/map/drawing/MapPolicies.h"
#include "weftwander/Version.h"

// Until the document window exists the program reports what it is and where it keeps its files.
int main() {
    weft::InstallLanguage();
    weft::InstallOutsideDevices();
    weft::InstallExport();
    weft::InstallMapPolicies();
    weft::MoveActionMaker::Install(std::make_shared<weft::BundleMoveMaker>());
    weft::SimplenoteDeletion::Install();
    std::cout << "Weftwander " << weft::kShortVersion << " (" << weft::kBuildNumber << ")\n"
              << "support folder: " << weft::platform::SupportFolder().string() << "\n"
              << "preferences:    " << weft::platform::PreferencesFolder().string() << "\n"
              << "bundle:         " << weft::platform::BundleFolder().string() << "\n";
    return 0;
}
