#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "formats/settings/AbstractPrefs.h"
#include "foundation/data/Version.h"
#include "foundation/files/SFile.h"
#include "foundation/graphics/PColor.h"
#include "model/attributes/ChangeableSettings.h"
#include "model/attributes/DocumentSettings.h"

namespace weft {

class Config;
class Hypertext;
class Keyring;

// The settings of one document, or, bound to no document, the application's global
// preferences. Each setting is reachable by key as a preference item; passwords are kept in
// the keyring, never among the settings.
class Prefs : public AbstractPrefs, public DocumentSettings, public ChangeableSettings {
public:
    Prefs(Hypertext* hypertext, std::shared_ptr<Keyring> keyring);
    Prefs(Prefs const& other);
    Prefs& operator=(Prefs const& other);
    ~Prefs() override = default;

    // A new Prefs with defaults and items, using the session keyring.
    static std::unique_ptr<Prefs> Create(Hypertext* hypertext);
    // The global preferences, made on first use.
    static Prefs& Get();
    // Replaces the global preferences by fresh defaults.
    static void Initialize();
    static void SetGlobalPrefs(std::unique_ptr<Prefs> prefs);
    // The settings of the document, or null when it has none that can change.
    static Prefs* Of(Hypertext* document);

    virtual std::unique_ptr<Prefs> Clone() const { return std::make_unique<Prefs>(*this); }

    bool IsGlobalPreferences() const override;
    bool HasChanged() const override { return changed_; }
    void HasChanged(bool changed) override { changed_ = changed; }
    void DoFileLoaded(SFile const& file) override { Finish(); }
    void Finish() override;

    virtual void UseDefaultValues();
    virtual void InitializePanes();
    virtual void RestorePing();

    virtual Hypertext* GetHypertext() const { return hypertext_; }
    virtual void ForHypertext(Hypertext* hypertext);

    // DocumentSettings
    std::string GetString(std::string const& key) const override;
    bool GetBoolean(std::string const& key) const override;
    int GetInteger(std::string const& key) const override;
    PColor MapBackgroundColor() const override;
    PColor MapBackgroundColor2() const override;
    PColor TextColor() const override;
    PColor TextBackgroundColor() const override;
    PColor TitleForegroundColor() const override { return Color("TitleForegroundColor"); }
    PColor TitleBackgroundColor() const override { return Color("TitleBackgroundColor"); }
    PColor PrototypeHighlightColor() const override { return Color("MapPrototypeColor"); }
    double GetParagraphSpacing() const override;
    int GetTextSize() const override;
    float GetInteriorScale() const override;
    void SetInteriorScale(double scale);
    SRect GetWindowRect() const override;
    int GetTextJustification() const override;
    std::string GetHTMLExtension() const override;

    // A setting of the given kind by key; an unknown key changes nothing.
    void SetString(std::string const& key, std::string const& text) override;
    void SetBoolean(std::string const& key, bool flag);
    void SetInteger(std::string const& key, int number);

    // The password a setting names ("WeblogPassword", "MailPassword", "SimplenotePassword"),
    // kept in the keyring under the account the matching user setting names.
    std::string Password(std::string const& key) const;
    bool SetPassword(std::string const& key, std::string const& secret);
    // Moves the passwords an older file held into the keyring, never over a secret stored
    // there already; a document's are moved when the user trusts it.
    void MovePasswordsToKeyring();

    // The newest version of the program the user has been told of.
    Version LastVersionSeen() const;
    void SetLastVersionSeen(Version const& version);

    virtual double ScaleFactor() const { return 1.0; }
    virtual void SetScaleFactor(double) {}
    void SetParagraphSpacing(int spacing) override;
    virtual std::string GetImageExtension() const;
    void SetTextSize(int points) override;
    void SetMapLabelSize(int points) override;
    virtual int GetHTMLViewFontSize() const { return ViewFontSize("HTMLViewFontSize"); }
    virtual int GetTextExportViewFontSize() const { return ViewFontSize("TextExportViewFontSize"); }
    virtual void SetExportFolder(SFile const& folder);
    virtual SFile GetExportFolder() const;
    virtual bool IsReadOnly() const { return GetBoolean("ReadOnly"); }
    virtual bool CanPing() const;
    virtual void UpdateViewHasBeenShown();
    virtual std::string SensibleTextFont(Config const& config) const;
    virtual int SensibleTextSize(Config const& config) const;
    void SetMapBackgroundColor(std::string const& text) override {
        SetString("MapBackgroundColorString", text);
    }
    void SetMapBackgroundColor2(std::string const& text) override {
        SetString("MapBackgroundColorString2", text);
    }
    // The colour text the text colour was set from.
    std::string TextColorName() const {
        std::lock_guard guard(lock_);
        return textColorName_;
    }
    virtual void SetTextColor(std::string const& text) {
        std::lock_guard guard(lock_);
        textColorName_ = text;
    }
    virtual void SetTextBackgroundColor(std::string const& text) {
        SetString("TextBackgroundColorString", text);
    }
    virtual void SetPrototypeHighlightColor(std::string const& text);
    virtual PColor TextLinkColor() const { return Color("TextLinkColor"); }
    virtual void SetTextLinkColor(std::string const& text);
    static bool UseLegacyDefaultQuirk(Prefs const& prefs) { return prefs.legacyDefaultQuirk_; }
    virtual bool ShouldUnderlineAliases() const { return GetBoolean("UnderlineAliases"); }
    virtual std::string GetVersionString() const { return GetString("Version"); }

private:
    PColor Color(std::string const& key) const;
    // The colour text through the document's named colours, or read directly without one.
    PColor Translate(std::string const& text) const;
    int ViewFontSize(std::string const& key) const;
    void CopySettings(Prefs const& other);
    // Fills name forms from value forms and drops what a stored file must not decide.
    void Normalise();

    Hypertext* hypertext_;
    // Guards the settings for by-key reads and writes, which may come from any thread. The
    // items reach the settings without it, while the owner of the document reads or writes
    // them as a file.
    mutable std::mutex lock_;
    std::shared_ptr<Keyring> keyring_;
    bool changed_ = false;
    bool legacyDefaultQuirk_ = false;
    std::string textColorName_ = "black";
    std::map<std::string, std::uint8_t, std::less<>> flags_;
    std::map<std::string, std::int16_t, std::less<>> numbers_;
    std::map<std::string, double, std::less<>> reals_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, PColor, std::less<>> colors_;
    // Passwords found in a file, until they are moved to the keyring.
    std::map<std::string, std::string, std::less<>> foundPasswords_;
    SFile exportFolder_ = SFile::NoFile();
    Version lastVersionSeen_;
};

}  // namespace weft
