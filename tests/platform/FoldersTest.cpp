/*
 * Checks the order in which the support and preferences folders are chosen: the program's own
 * variables, then the XDG ones, then fixed places under HOME. Environment variables are shared by
 * the whole process, so each test changes them through a guard that restores them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Folders.h"

namespace weft::platform {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The value is copied because changing the variable can invalidate the pointer from
        // getenv. had_ tells a variable that was empty from one that was not set.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(Folders, OverridesWin) {
    ScopedEnv support("WEFTWANDER_SUPPORT_FOLDER", "/tmp/support-here");
    ScopedEnv prefs("WEFTWANDER_PREFERENCES_FOLDER", "/tmp/prefs-here");
    EXPECT_EQ(SupportFolder(), "/tmp/support-here");
    EXPECT_EQ(PreferencesFolder(), "/tmp/prefs-here");
}

TEST(Folders, XdgFoldersThenHome) {
    // Both overrides are unset first, since they would win over the XDG folders.
    ScopedEnv support("WEFTWANDER_SUPPORT_FOLDER", nullptr);
    ScopedEnv prefs("WEFTWANDER_PREFERENCES_FOLDER", nullptr);
    ScopedEnv home("HOME", "/home/reader");
    {
        ScopedEnv data("XDG_DATA_HOME", "/xdg/data");
        ScopedEnv config("XDG_CONFIG_HOME", "/xdg/config");
        EXPECT_EQ(SupportFolder(), "/xdg/data/Weftwander");
        EXPECT_EQ(PreferencesFolder(), "/xdg/config/Weftwander");
    }
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(SupportFolder(), "/home/reader/.local/share/Weftwander");
    EXPECT_EQ(PreferencesFolder(), "/home/reader/.config/Weftwander");
}

TEST(Folders, BundleHoldsThePinnedFonts) {
    EXPECT_TRUE(std::filesystem::exists(BundleFolder() / "fonts" / "fonts.conf"));
}

}  // namespace
}  // namespace weft::platform
