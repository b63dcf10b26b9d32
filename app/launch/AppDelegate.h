#pragma once

#include <future>
#include <memory>
#include <string>

#include "foundation/menus/Menu.h"

namespace weft {

class Prefs;

// Prepares the program once it has launched, decides whether the what's-new window is shown,
// and keeps the menu of the user's templates up to date each time the program comes to the
// front. The window side shows what it decides. Main thread only.
class AppDelegate {
public:
    // What the delegate asks of the windows.
    class Windows {
    public:
        virtual ~Windows() = default;
        virtual void showWhatsNew() = 0;
        // The templates menu was filled anew.
        virtual void templatesMenuChanged(Menu const& menu) = 0;
        // Opens a new untitled document holding the file's content.
        virtual void openCopy(std::string const& path) = 0;
        // Opens the file or folder with the user's default application.
        virtual void openWithDefaultApplication(std::string const& path) = 0;
    };

    // The command the templates menu's items send, with the item's title.
    static constexpr char kBuiltInTemplate[] = "builtInTemplate:";

    // The preferences are the global ones, read already; version is the program's version.
    AppDelegate(Windows& windows, Prefs& preferences, std::string version);
    ~AppDelegate();

    void applicationDidFinishLaunching();
    void applicationDidBecomeActive();

    // Whether this version's what's-new window is still to be shown; answering yes records
    // that it was.
    bool shouldShowWhatsNew();
    void whatsNew();
    static void createSupportFolders();
    // The built-in templates, a separator, then one item per file of the user's templates
    // folder, names beginning with a full stop left out.
    void initBuiltInTemplatesMenu();
    Menu const& builtInTemplatesMenu() const { return *templates_; }

    // Menu commands. A favourite opens as a new untitled copy, so saving it asks for a place;
    // a title that is not a plain file name opens nothing.
    void openFavorite(std::string const& title);
    // The bundle's "Getting Started.pdf"; nothing when it is missing.
    void gettingStarted();
    void revealSupportFolder();

private:
    Windows& windows_;
    Prefs& preferences_;
    std::string version_;
    std::shared_ptr<Menu> templates_;
    // The write recording this version; the delegate waits for it as it goes.
    std::shared_future<bool> versionRecorded_;
};

}  // namespace weft
