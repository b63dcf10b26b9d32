#include "app/launch/AppDelegate.h"

#include "formats/settings/Prefs.h"
#include "foundation/filelists/DirectoryList.h"
#include "foundation/files/SFile.h"
#include "foundation/menus/ContextualMenu.h"
#include "platform/Folders.h"

namespace weft {

namespace {

// The templates the program makes itself; the user's files follow them.
constexpr char const* kBuiltInTemplates[] = {"HTML", "OPML", "Scrivener"};
constexpr int kBuiltInCount = 3;

}  // namespace

AppDelegate::AppDelegate(Windows& windows, Prefs& preferences, std::string version)
    : windows_(windows),
      preferences_(preferences),
      version_(std::move(version)),
      templates_(std::make_shared<Menu>()) {
    for (char const* title : kBuiltInTemplates) templates_->Append(MenuItem::Titled(title, kBuiltInTemplate));
}

void AppDelegate::applicationDidFinishLaunching() {
    createSupportFolders();
    // The handler of the program's URL scheme is installed here.
    if (shouldShowWhatsNew()) whatsNew();
}

void AppDelegate::applicationDidBecomeActive() {
    initBuiltInTemplatesMenu();
}

// The version's record is on the disk before the program goes on to end.
AppDelegate::~AppDelegate() {
    if (versionRecorded_.valid()) versionRecorded_.wait();
}

bool AppDelegate::shouldShowWhatsNew() {
    if (preferences_.GetString("LastVersionString") == version_) return false;
    preferences_.SetString("LastVersionString", version_);
    preferences_.HasChanged(true);
    // Beside the start, which needs none of it.
    versionRecorded_ = preferences_.ToPreferencesFileAside();
    return true;
}

void AppDelegate::whatsNew() {
    windows_.showWhatsNew();
}

// A folder that cannot be made is left missing without a message.
void AppDelegate::createSupportFolders() {
    SFile::UserFillFolder();
    SFile::BackupFolder().CreateDirectory();
    SFile::UserBadgeFolder();
    SFile::FavoriteFilesFolder();
    SFile::UserTemplateFolder();
}

void AppDelegate::initBuiltInTemplatesMenu() {
    while (templates_->Count() > kBuiltInCount) templates_->Remove(kBuiltInCount);
    templates_->Append(MenuItem::Separator());
    DirectoryList files(SFile::UserTemplateFolder());
    files.SetSkipHiddenNames(true);
    ContextualMenu items(templates_);
    items.SetSelector(kBuiltInTemplate);
    files.BuildMenu(items, "");
    windows_.templatesMenuChanged(*templates_);
}

void AppDelegate::openFavorite(std::string const& title) {
    if (title.empty() || title == ".." || title.find('/') != std::string::npos) return;
    SFile const file = SFile::FavoriteFile(title);
    if (file.Exists()) windows_.openCopy(file.UnixPath());
}

void AppDelegate::gettingStarted() {
    SFile const guide = SFile::ResourceFile("Getting Started.pdf");
    if (guide.Exists()) windows_.openWithDefaultApplication(guide.UnixPath());
}

void AppDelegate::revealSupportFolder() {
    windows_.openWithDefaultApplication(platform::SupportFolder().string());
}

}  // namespace weft
