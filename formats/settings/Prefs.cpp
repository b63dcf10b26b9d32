/*
 * Keeps the settings of a document or of the application in one map per kind of value, with typed
 * getters and setters over them. The table from PrefsKeys drives both UseDefaultValues, which
 * fills the maps, and InitializePanes, which makes items pointing at their entries. Once a file
 * has been read through the items, Finish repairs the values and may move passwords to the
 * keyring. The mutex lock_ guards one object's settings and globalLock the pointer to the global
 * object; neither is recursive, so a method holding one must not call another that takes it.
 */
#include "formats/settings/Prefs.h"

#include <fontconfig/fontconfig.h>
#include <glib.h>

#include <cstdio>
#include <mutex>
#include <sstream>

#include "formats/keyring/Keyring.h"
#include "formats/settings/Config.h"
#include "formats/settings/PrefsKeys.h"
#include "foundation/time/STime.h"
#include "model/document/Hypertext.h"
#include "platform/Log.h"
#include "weftwander/Version.h"

namespace weft {

namespace {

// Guards only the pointer below, not the settings inside the object.
std::mutex globalLock;
std::unique_ptr<Prefs> globalPrefs;

// Each password setting and the setting naming the account it belongs to.
std::map<std::string, std::string, std::less<>> const PasswordAccounts = {
    {"WeblogPassword", "WeblogUser"},
    {"MailPassword", "MailUser"},
    {"SimplenotePassword", "SimplenoteEmail"},
};

std::string const DefaultPingServer = "http://rpc.pingomatic.com/";

// Whether fontconfig knows a font family of exactly this name.
bool FontExists(std::string const& family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<FcChar8 const*>(family.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    // The null configuration means fontconfig's current one. Family matching there is looser than
    // string equality, which is why the names are compared again below.
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    bool found = false;
    for (int i = 0; fonts != nullptr && i < fonts->nfont && !found; ++i) {
        FcChar8* name = nullptr;
        // A font may carry several family names, so each index is tried until fontconfig reports
        // no further one. The name belongs to the font set and must be compared before the set is
        // destroyed.
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n)
            if (family == reinterpret_cast<char const*>(name)) found = true;
    }
    if (fonts != nullptr) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

PColor ColorFromValueText(std::string const& text) {
    // A part that is missing or unreadable comes out as 0, so "65535 0" gives red with no green or
    // blue.
    std::istringstream in(text);
    unsigned red = 0, green = 0, blue = 0;
    in >> red >> green >> blue;
    return PColor(PColor::RGB(red, green, blue));
}

// Older files held the full path of a template inside the application; only its name counts.
// Everything up to the last occurrence goes, so a name once kept is kept as it is.
void KeepTemplateName(std::string& path, std::string const& folder) {
    // For the folder ":MacOS:templates:html:", "App:MacOS:templates:html:plain" becomes "plain"; a
    // bare "plain" has no match and stays.
    std::size_t at = path.rfind(folder);
    if (at != std::string::npos) path.erase(0, at + folder.size());
}

}  // namespace

Prefs::Prefs(Hypertext* hypertext, std::shared_ptr<Keyring> keyring)
    : hypertext_(hypertext), keyring_(std::move(keyring)) {
    // Defaults must be in place before the items are made. Called from a constructor, both resolve
    // to the versions in Prefs, not to overrides in a derived class.
    UseDefaultValues();
    InitializePanes();
}

// The items of the other object point into its own maps, so AbstractPrefs starts empty and fresh
// items are built over the copied values. The changed mark is not copied either.
Prefs::Prefs(Prefs const& other) : AbstractPrefs(), DocumentSettings(other), keyring_(other.keyring_) {
    CopySettings(other);
    InitializePanes();
}

Prefs& Prefs::operator=(Prefs const& other) {
    // Self-assignment must be kept out: CopySettings would lock the same mutex twice.
    if (this != &other) {
        keyring_ = other.keyring_;
        CopySettings(other);
        // Assigning the maps may replace the entries the old items point at, so the items have to
        // be rebuilt after each copy.
        InitializePanes();
    }
    return *this;
}

void Prefs::CopySettings(Prefs const& other) {
    // scoped_lock takes both mutexes without deadlock, even when two threads copy the same pair in
    // opposite directions.
    std::scoped_lock both(lock_, other.lock_);
    hypertext_ = other.hypertext_;
    legacyDefaultQuirk_ = other.legacyDefaultQuirk_;
    textColorName_ = other.textColorName_;
    flags_ = other.flags_;
    numbers_ = other.numbers_;
    reals_ = other.reals_;
    texts_ = other.texts_;
    colors_ = other.colors_;
    foundPasswords_ = other.foundPasswords_;
    exportFolder_ = other.exportFolder_;
    lastVersionSeen_ = other.lastVersionSeen_;
    // A copy never has an empty template name, even where the source has one.
    if (texts_["ExportTemplatePath"].empty()) texts_["ExportTemplatePath"] = "plain";
    if (texts_["ExportTextTemplatePath"].empty()) texts_["ExportTextTemplatePath"] = "outline";
}

std::unique_ptr<Prefs> Prefs::Create(Hypertext* hypertext) {
    return std::make_unique<Prefs>(hypertext, Keyring::System());
}

Prefs& Prefs::Get() {
    // The lock is held while the object is built, so nothing its constructor reaches may call Get
    // or IsGlobalPreferences.
    std::lock_guard lock(globalLock);
    if (globalPrefs == nullptr) globalPrefs = Create(nullptr);
    return *globalPrefs;
}

void Prefs::Initialize() {
    SetGlobalPrefs(Create(nullptr));
}

void Prefs::SetGlobalPrefs(std::unique_ptr<Prefs> prefs) {
    std::lock_guard lock(globalLock);
    // The previous global object is destroyed here, so a reference obtained from Get must not be
    // kept across this call.
    globalPrefs = std::move(prefs);
}

Prefs* Prefs::Of(Hypertext* document) {
    // The cast gives null when the document's settings are null or of another class.
    return document != nullptr ? dynamic_cast<Prefs*>(document->GetChangeableSettings()) : nullptr;
}

bool Prefs::IsGlobalPreferences() const {
    std::lock_guard lock(globalLock);
    // Being global is a matter of identity: a Prefs bound to no document is not global until it
    // has been installed.
    return globalPrefs.get() == this;
}

// Must be called without lock_ held, because RestorePing and SensibleTextFont take it. The keys
// entered here are also the ones the by-key setters will accept, since those never add an entry.
void Prefs::UseDefaultValues() {
    for (PrefsKey const& setting : PrefsKeys()) {
        std::string key = setting.key;
        std::string value = setting.value;
        switch (setting.kind) {
            case PrefsKind::Boolean:
                flags_[key] = value == "1";
                break;
            case PrefsKind::Slider:
            case PrefsKind::Popup:
                // stoi throws on text that is not a number, so the table must give a numeric
                // default for each slider and popup.
                numbers_[key] = static_cast<std::int16_t>(std::stoi(value));
                break;
            case PrefsKind::FloatSlider: {
                std::istringstream in(value);
                // The defaults are written with a decimal point, which another global locale might
                // not accept.
                in.imbue(std::locale::classic());
                in >> reals_[key];
                break;
            }
            case PrefsKind::PColor:
                colors_[key] = ColorFromValueText(value);
                break;
            case PrefsKind::Font:
            case PrefsKind::String:
            case PrefsKind::EditString:
            case PrefsKind::Template:
            case PrefsKind::TextTemplate:
                texts_[key] = value;
                break;
            case PrefsKind::Secret:
                foundPasswords_[key].clear();
                break;
            case PrefsKind::Folder:
                exportFolder_ = SFile::NoFile();
                break;
            case PrefsKind::Version:
                lastVersionSeen_ = Version();
                break;
            case PrefsKind::Button:
                break;
        }
    }
    // The values from here on derive from defaults set in the loop, so they must follow it.
    texts_["TitleFont"] = texts_["MapFont"];
    Config config;
    // The table's own TextFont is the first candidate tried, so it has to be in the map by now.
    texts_["TextFont"] = SensibleTextFont(config);
    numbers_["TextSize"] = static_cast<std::int16_t>(SensibleTextSize(config));
    texts_["TextLinkColorString"] = colors_["TextLinkColor"].AsString();
    texts_["PrototypeHighlightColorString"] = colors_["MapPrototypeColor"].AsString();
    textColorName_ = "black";
    RestorePing();
    // The string belongs to GLib; it is copied and not freed.
    char const* login = g_get_user_name();
    texts_["Creator"] = login != nullptr ? login : "";
    texts_["Version"] = kShortVersion;
}

void Prefs::InitializePanes() {
    // Old items go first, as they may point at entries that an assignment has replaced. The new
    // pointers stay good while further keys are added, because a map does not move its entries.
    DeleteItems();
    for (PrefsKey const& setting : PrefsKeys()) {
        std::string key = setting.key;
        switch (setting.kind) {
            case PrefsKind::Boolean:
                AddItem(&flags_[key], key);
                break;
            case PrefsKind::Button:
                AddButtonItem(key);
                break;
            case PrefsKind::PColor:
                AddItem(&colors_[key], key);
                break;
            case PrefsKind::Font:
                AddFontItem(&texts_[key], key);
                break;
            case PrefsKind::String:
                AddStringItem(&texts_[key], key);
                break;
            case PrefsKind::EditString:
                AddEditStringItem(&texts_[key], key);
                break;
            case PrefsKind::Slider:
                AddSliderItem(&numbers_[key], key);
                break;
            case PrefsKind::FloatSlider:
                AddFloatSliderItem(&reals_[key], key);
                break;
            case PrefsKind::Popup:
                AddPopupItem(&numbers_[key], key);
                break;
            case PrefsKind::Template:
                AddTemplateItem(&texts_[key], key);
                break;
            case PrefsKind::TextTemplate:
                AddTextTemplateItem(&texts_[key], key);
                break;
            case PrefsKind::Folder:
                // There is a single export folder and a single last version seen, so these two
                // kinds are bound to members and the key only names the item.
                AddFolderItem(&exportFolder_, key);
                break;
            case PrefsKind::Version:
                AddVersionItem(&lastVersionSeen_, key);
                break;
            case PrefsKind::Secret:
                AddSecretItem(&foundPasswords_[key], key);
                break;
        }
    }
    ItemsFor(hypertext_);
}

void Prefs::ForHypertext(Hypertext* hypertext) {
    hypertext_ = hypertext;
    ItemsFor(hypertext);
}

void Prefs::RestorePing() {
    std::lock_guard guard(lock_);
    texts_["PingServer"] = DefaultPingServer;
    texts_["PingMethod"] = "weblogUpdates.ping";
    texts_["PingTitle"] = "your weblog name";
    texts_["PingURL"] = "weblog URL";
}

// A document's file names the accounts its passwords go to: they move only once the user trusts
// the document, which a file just read is not.
void Prefs::Finish() {
    // Normalise must come first and release lock_ before passwords are moved, since finding their
    // accounts takes the lock again.
    Normalise();
    if (hypertext_ == nullptr || hypertext_->IsTrusted()) MovePasswordsToKeyring();
}

void Prefs::Normalise() {
    std::lock_guard guard(lock_);
    // A file cannot make the settings read-only: whatever it held is cleared.
    flags_["ReadOnly"] = 0;
    // An empty colour text is filled from the stored colour; one that is present wins and is left
    // alone.
    if (texts_["MapBackgroundColorString"].empty())
        texts_["MapBackgroundColorString"] = colors_["MapBackgroundColor"].AsString();
    if (texts_["MapBackgroundColorString2"].empty())
        texts_["MapBackgroundColorString2"] = colors_["MapBackgroundColor2"].AsString();
    if (textColorName_.empty()) textColorName_ = colors_["TextColor"].AsString();
    if (texts_["TextBackgroundColorString"].empty())
        texts_["TextBackgroundColorString"] = colors_["TextBackgroundColor"].AsString();
    // A missing entry is created as 0.0 and so counts as not set. The scale then comes from the
    // older index: 2 gives 2.25, and an index outside 0 to 4 gives 1.5.
    if (reals_["InteriorScaleNew"] < 1.0) {
        static double const scales[] = {1.25, 1.5, 2.25, 3.0, 6.0};
        int index = numbers_["InteriorScale"];
        reals_["InteriorScaleNew"] = index >= 0 && index <= 4 ? scales[index] : 1.5;
    }
    KeepTemplateName(texts_["ExportTemplatePath"], ":MacOS:templates:html:");
    KeepTemplateName(texts_["ExportTextTemplatePath"], ":MacOS:templates:text:");
    // Reading a file may have replaced this with the version that wrote it.
    texts_["Version"] = kShortVersion;
}

void Prefs::MovePasswordsToKeyring() {
    for (auto& [key, secret] : foundPasswords_) {
        // The defaults create an empty entry for each password setting, so most files leave
        // nothing to move.
        if (secret.empty()) continue;
        // The account name is read from the settings at this moment, so the user settings must
        // already be loaded. A password found under "MailPassword" is filed under the name in
        // "MailUser".
        std::string const stored = Password(key);
        if (stored.empty())
            SetPassword(key, secret);
        else if (stored != secret)
            platform::Log(
                platform::LogLevel::Warning,
                "A password for " + key + " read from a file was dropped: the keyring holds one already.");
        secret.clear();
    }
}

std::string Prefs::Password(std::string const& key) const {
    auto account = PasswordAccounts.find(key);
    // An unknown key, a missing keyring and an account without a password all give an empty
    // string, so a caller cannot tell them apart.
    if (account == PasswordAccounts.end() || keyring_ == nullptr) return {};
    return keyring_->Lookup(key, GetString(account->second)).value_or(std::string());
}

bool Prefs::SetPassword(std::string const& key, std::string const& secret) {
    auto account = PasswordAccounts.find(key);
    // False here means that nothing was sent to the keyring.
    if (account == PasswordAccounts.end() || keyring_ == nullptr) return false;
    return keyring_->Store(key, GetString(account->second), secret);
}

std::string Prefs::GetString(std::string const& key) const {
    std::lock_guard guard(lock_);
    // Looks up with find because operator[] would add the missing key, which a const getter cannot
    // do.
    auto found = texts_.find(key);
    return found != texts_.end() ? found->second : std::string();
}

bool Prefs::GetBoolean(std::string const& key) const {
    std::lock_guard guard(lock_);
    auto found = flags_.find(key);
    return found != flags_.end() && found->second != 0;
}

int Prefs::GetInteger(std::string const& key) const {
    std::lock_guard guard(lock_);
    auto found = numbers_.find(key);
    return found != numbers_.end() ? found->second : 0;
}

void Prefs::SetString(std::string const& key, std::string const& text) {
    std::lock_guard guard(lock_);
    // A key not in the map is ignored, so a misspelt one cannot create a setting that no item
    // would save.
    if (auto found = texts_.find(key); found != texts_.end()) found->second = text;
}

Version Prefs::LastVersionSeen() const {
    std::lock_guard guard(lock_);
    return lastVersionSeen_;
}

void Prefs::SetLastVersionSeen(Version const& version) {
    std::lock_guard guard(lock_);
    lastVersionSeen_ = version;
    // Unlike the by-key setters, this one also marks the settings as changed.
    changed_ = true;
}

void Prefs::SetBoolean(std::string const& key, bool flag) {
    std::lock_guard guard(lock_);
    if (auto found = flags_.find(key); found != flags_.end()) found->second = flag;
}

void Prefs::SetInteger(std::string const& key, int number) {
    std::lock_guard guard(lock_);
    if (auto found = numbers_.find(key); found != numbers_.end())
        found->second = static_cast<std::int16_t>(number);
}

PColor Prefs::Color(std::string const& key) const {
    std::lock_guard guard(lock_);
    auto found = colors_.find(key);
    return found != colors_.end() ? found->second : PColor();
}

PColor Prefs::Translate(std::string const& text) const {
    return hypertext_ != nullptr ? hypertext_->TranslateColor(text) : PColor(text);
}

PColor Prefs::MapBackgroundColor() const {
    return Translate(GetString("MapBackgroundColorString"));
}

PColor Prefs::MapBackgroundColor2() const {
    return Translate(GetString("MapBackgroundColorString2"));
}

PColor Prefs::TextColor() const {
    // Without a document the text colour is black, whatever name is stored.
    if (hypertext_ == nullptr) return PColor::Black();
    std::string name;
    {
        // The name is copied out so that the lock is released before Translate turns to the
        // document.
        std::lock_guard guard(lock_);
        name = textColorName_;
    }
    return Translate(name);
}

PColor Prefs::TextBackgroundColor() const {
    return hypertext_ != nullptr ? Translate(GetString("TextBackgroundColorString")) : PColor::White();
}

void Prefs::SetPrototypeHighlightColor(std::string const& text) {
    std::lock_guard guard(lock_);
    texts_["PrototypeHighlightColorString"] = text;
    colors_["MapPrototypeColor"] = Translate(text);
}

void Prefs::SetTextLinkColor(std::string const& text) {
    std::lock_guard guard(lock_);
    // The text as given and the colour it stands for are kept side by side: GetString returns the
    // first and TextLinkColor the second.
    texts_["TextLinkColorString"] = text;
    colors_["TextLinkColor"] = Translate(text);
}

double Prefs::GetParagraphSpacing() const {
    return 2.0 * GetInteger("ParagraphSpacing");
}

void Prefs::SetParagraphSpacing(int spacing) {
    SetInteger("ParagraphSpacing", spacing / 2 + 1);
}

int Prefs::GetTextSize() const {
    static int const points[] = {9, 10, 12, 14, 16, 18, 24, 32, 48};
    int index = GetInteger("TextSize");
    // The setting is a position counted from 1, not a size: 3 means 12 points and 9 means 48.
    // Anything outside 1 to 9, including the 0 of an absent key, reads as 12.
    return index >= 1 && index <= 9 ? points[index - 1] : 12;
}

void Prefs::SetTextSize(int points) {
    // Sizes between two steps go down to the lower one: 13 becomes index 3, which GetTextSize
    // reads as 12. From 30 to 40 the index is 8, read as 32.
    int index = points < 10    ? 1
                : points < 12  ? 2
                : points < 14  ? 3
                : points < 16  ? 4
                : points < 18  ? 5
                : points < 24  ? 6
                : points < 30  ? 7
                : points <= 40 ? 8
                               : 0;
    SetInteger("TextSize", index);
}

void Prefs::SetMapLabelSize(int points) {
    // The first test that holds wins, so the order must run from large to small: 16 gives 4, and 9
    // or less gives 0.
    int index = points >= 18   ? 5
                : points >= 14 ? 4
                : points >= 12 ? 3
                : points == 11 ? 2
                : points == 10 ? 1
                               : 0;
    SetInteger("MapLabelSize", index);
}

int Prefs::ViewFontSize(std::string const& key) const {
    static int const points[] = {9, 10, 12, 14, 16, 18, 24, 32};
    // Counted from 1 like the text size, but this table ends at 32, so 9 already falls back to 12.
    int index = GetInteger(key);
    return index >= 1 && index <= 8 ? points[index - 1] : 12;
}

int Prefs::GetTextJustification() const {
    switch (GetInteger("TextJust")) {
        case 2:
            return 1;
        case 3:
            return -1;
        default:
            return 0;
    }
}

std::string Prefs::GetHTMLExtension() const {
    return GetInteger("ExportHTMLExtension") == 2 ? ".htm" : ".html";
}

std::string Prefs::GetImageExtension() const {
    switch (GetInteger("ExportImageFormat")) {
        case 2:
            return ".gif";
        case 3:
            return ".png";
        case 4:
            return ".swf";
        default:
            return ".jpg";
    }
}

float Prefs::GetInteriorScale() const {
    std::lock_guard guard(lock_);
    // The fallback of 1.5 matches the one Normalise uses for an index out of range.
    auto found = reals_.find("InteriorScaleNew");
    return static_cast<float>(found != reals_.end() ? found->second : 1.5);
}

void Prefs::SetInteriorScale(double scale) {
    std::lock_guard guard(lock_);
    // A scale below 1.0 lasts only until the next Normalise, which takes it as not set.
    reals_["InteriorScaleNew"] = scale;
}

SRect Prefs::GetWindowRect() const {
    // The settings count steps, not pixels: a width of 5 and a height of 3 give 600 by 500, and so
    // a rectangle from 50, 50 to 650, 550.
    double width = 100 + 100 * GetInteger("TextWindowWidth");
    double height = 200 * GetInteger("TextWindowHeight") - 100;
    // A width step of 99 would give 10000 and is replaced by 800; a height step of 51 would give
    // 10100 and is replaced by 500.
    if (width > 9999) width = 800;
    if (height > 9999) height = 500;
    return SRect(50, 50, 50 + width, 50 + height);
}

SFile Prefs::GetExportFolder() const {
    {
        std::lock_guard guard(lock_);
        if (exportFolder_.IsValid()) return exportFolder_;
    }
    // A document without a valid folder uses the global one. The global object answers NoFile for
    // itself, which ends the recursion. The lock above is released before globalLock is taken.
    return IsGlobalPreferences() ? SFile::NoFile() : Get().GetExportFolder();
}

void Prefs::SetExportFolder(SFile const& folder) {
    std::lock_guard guard(lock_);
    exportFolder_ = folder;
}

bool Prefs::CanPing() const {
    return GetString("PingURL").find("http") == std::string::npos;
}

void Prefs::UpdateViewHasBeenShown() {
    // Passes through SetString, so the time is dropped unless "UpdateViewShown" is a text setting
    // in the table.
    SetString("UpdateViewShown", STime::Now().AsString());
}

std::string Prefs::SensibleTextFont(Config const& config) const {
    // The candidates are tried in this order and the first installed one wins. The last resort
    // below is returned without checking that it exists.
    for (std::string const& name : {GetString("TextFont"), config.TextFont(),
                                    std::string("HoeflerText-Regular"), std::string("Cochin")})
        if (!name.empty() && FontExists(name)) return name;
    return "HelveticaNeue";
}

int Prefs::SensibleTextSize(Config const& config) const {
    return config.TextSize();
}

}  // namespace weft
