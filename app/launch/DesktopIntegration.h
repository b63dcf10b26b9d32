#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace weft {

// What the desktop knows of the program: the desktop entry that opens documents with it, its
// icon and the type of its documents ("application/x-org.weftwander", "*.klx" or content
// beginning "<kelpforge"). `make install` puts them in place; a program started from elsewhere
// adds them to the user's data folder when no data folder has them yet.
class DesktopIntegration {
public:
    // Under the bundle folder: the entry's template, whose program is "@WEFTWANDER_PROGRAM@",
    // and the document type.
    static constexpr char kDesktopTemplate[] = "desktop/org.weftwander.Weftwander.desktop.in";
    static constexpr char kMimeType[] = "desktop/org.weftwander.Weftwander.xml";
    // The icon, under the same name in the bundle and in a data folder; the bundle's "icons"
    // folder is an icon theme folder of its own.
    static constexpr char kIcon[] = "icons/hicolor/scalable/apps/org.weftwander.Weftwander.svg";
    // Their installed names, under applications/ and mime/packages/.
    static constexpr char kDesktopFile[] = "org.weftwander.Weftwander.desktop";
    static constexpr char kMimeFile[] = "org.weftwander.Weftwander.xml";

    // The template with the program's path filled in, quoted where the path needs it.
    static std::string DesktopEntry(std::string const& templateText, std::string const& program);

    // Installs into the user's data folder what none of the data folders holds, then updates
    // the desktop and type databases there; answers whether anything was installed.
    static bool EnsureInstalled(std::filesystem::path const& userData,
                                std::vector<std::filesystem::path> const& systemData,
                                std::filesystem::path const& bundle, std::string const& program);
    // EnsureInstalled for this user, this program and its bundle, on a thread of its own.
    static void EnsureInstalledForUser();
};

}  // namespace weft
