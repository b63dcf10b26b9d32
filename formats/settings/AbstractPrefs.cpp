/*
 * Keeps the settings as a list of keyed items and moves them to and from XML text. Writing joins
 * the items' elements in list order, and reading looks up each child element's name in the same
 * list, so the items must be added before anything is read. Both ways of saving wait on the same
 * stored future before they write, which keeps an older text from landing on top of a newer one.
 */
#include "formats/settings/AbstractPrefs.h"

#include <sstream>
#include <string>

#include "formats/settings/PreferenceItems.h"
#include "formats/settings/PreferenceTemplateItem.h"
#include "formats/settings/PrefsKeys.h"
#include "foundation/files/SFile.h"
#include "foundation/xml/XMLReader.h"
#include "foundation/xml/XMLWriter.h"

namespace weft {

namespace {

constexpr std::int64_t ShortestPreferencesFile = 100;

// Replaced whole or not at all: a failed write keeps the settings saved before.
bool Replace(SFile const& file, std::string const& text) {
    // An existing file that cannot be read compares as empty text, which never equals the
    // settings' text, so it is written anew.
    if (file.Exists() && file.ReadData().value_or(std::string()) == text) return true;
    return file.Create(text);
}

}  // namespace

bool AbstractPrefs::FromFile(SFile const& file) {
    // The result is dropped on purpose of the contract: a missing, short or malformed file still
    // reaches DoFileLoaded.
    FromXMLFile(file);
    DoFileLoaded(file);
    return true;
}

bool AbstractPrefs::ToPreferencesFile() {
    // A future that was never assigned must not be waited on, hence the test.
    if (aside_.valid()) aside_.wait();
    if (!HasChanged()) return true;
    // This hook runs before ToText, so whatever it changes in the settings is part of the text
    // saved.
    PrepareToSave();
    return Replace(PreferencesFile(), ToText());
}

std::shared_future<bool> AbstractPrefs::ToPreferencesFileAside() {
    if (aside_.valid()) aside_.wait();
    // Deferred, so no thread is started for an answer already known; this future is not kept in
    // aside_.
    if (!HasChanged()) return std::async(std::launch::deferred, [] { return true; }).share();
    PrepareToSave();
    // The file and the text are both made here on the calling thread and moved into the task, so
    // the settings may change while it writes. Because aside_ keeps a copy of the future, a caller
    // that drops its own does not block.
    aside_ = std::async(std::launch::async, [file = PreferencesFile(), text = ToText()] {
                 return Replace(file, text);
             }).share();
    return aside_;
}

bool AbstractPrefs::FromPreferencesFile() {
    return FromFile(PreferencesFile());
}

SFile AbstractPrefs::PreferencesFile() {
    return SFile::PreferenceFile(SFile::ApplicationName() + "\u2122 Preferences");
}

// The document's copy leaves out the settings that belong to this machine.
std::string AbstractPrefs::ToText() const {
    // With no items the text is 30 bytes, which FromXMLFile would pass over as too short.
    std::string text = "<preferences >\n";
    for (auto const& item : items_) {
        if (!IsGlobalPreferences() && IsMachineSetting(item->Name())) continue;
        text += item->ToXML();
    }
    return text + "</preferences>\n";
}

void AbstractPrefs::ToXML(XMLWriter& writer) const {
    writer.OutputStream() << ToText();
}

bool AbstractPrefs::FromXML(std::string const& text) {
    XMLReader reader;
    if (!reader.Parse(text)) return false;
    XMLItem const* root = reader.GetRoot();
    if (root == nullptr || !root->Is("preferences")) return false;
    FromXML(root);
    return true;
}

// Keys without an item are skipped, and settings the element does not mention keep their present
// values. A key that occurs twice is applied twice, in document order.
void AbstractPrefs::FromXML(XMLItem const* element) {
    for (XMLItem const* child = element->Son(); child != nullptr; child = child->Brother()) {
        if (PreferenceItem* item = FindItemNamed(std::string(child->Kind())))
            item->FromXML(std::string(child->Text()));
    }
    // Called once all children are in, so an override sees the complete set of values.
    Finish();
}

bool AbstractPrefs::FromXMLFile(SFile const& file) {
    // An exception from the file or the parser ends as false, though settings applied before it
    // keep their new values.
    try {
        if (file.FileSize() < ShortestPreferencesFile) return false;
        std::string text = file.ReadData().value_or(std::string());
        return !text.empty() && FromXML(text);
    } catch (...) {
        return false;
    }
}

PreferenceItem* AbstractPrefs::FindItemNamed(std::string const& key) const {
    for (auto const& item : items_)
        if (item->Name() == key) return item.get();
    return nullptr;
}

// Reaches just the items added so far; one added later has no document until this runs again.
void AbstractPrefs::ItemsFor(Hypertext* document) {
    for (auto const& item : items_) item->ForHypertext(document);
}

void AbstractPrefs::AddItem(std::uint8_t* member, std::string const& key) {
    AddItem(std::make_unique<PreferenceBooleanItem>(member, key));
}

void AbstractPrefs::AddItem(PColor* member, std::string const& key) {
    AddItem(std::make_unique<PreferencePColorItem>(member, key));
}

void AbstractPrefs::AddFontItem(std::string* member, std::string const& key) {
    AddItem(std::make_unique<PreferenceFontItem>(member, key));
}

void AbstractPrefs::AddStringItem(std::string* member, std::string const& key) {
    AddItem(std::make_unique<PreferenceStringItem>(member, key));
}

void AbstractPrefs::AddEditStringItem(std::string* member, std::string const& key) {
    AddItem(std::make_unique<PreferenceEditStringItem>(member, key));
}

void AbstractPrefs::AddTemplateItem(std::string* member, std::string const& key) {
    // A null member adds no item, so its key is neither written nor found when reading.
    if (member != nullptr) AddItem(std::make_unique<PreferenceTemplateItem>(member, key));
}

void AbstractPrefs::AddTextTemplateItem(std::string* member, std::string const& key) {
    if (member != nullptr) AddItem(std::make_unique<PreferenceTextTemplateItem>(member, key));
}

void AbstractPrefs::AddButtonItem(std::string const& key) {
    AddItem(std::make_unique<PreferenceButtonItem>(key));
}

void AbstractPrefs::AddSliderItem(std::int16_t* member, std::string const& key) {
    AddItem(std::make_unique<PreferenceSliderItem>(member, key));
}

void AbstractPrefs::AddFloatSliderItem(double* member, std::string const& key) {
    AddItem(std::make_unique<PreferenceFloatSliderItem>(member, key));
}

void AbstractPrefs::AddPopupItem(std::int16_t* member, std::string const& key) {
    AddItem(std::make_unique<PreferencePopupItem>(member, key));
}

void AbstractPrefs::AddFolderItem(SFile* member, std::string const& key) {
    if (member != nullptr) AddItem(std::make_unique<PreferenceFolderItem>(member, key));
}

void AbstractPrefs::AddVersionItem(Version* member, std::string const& key) {
    AddItem(std::make_unique<PreferenceVersionItem>(member, key));
}

void AbstractPrefs::AddSecretItem(std::string* member, std::string const& key) {
    AddItem(std::make_unique<PreferenceSecretItem>(member, key));
}

// The other overloads and helpers end here. The order of calls is the order in the file, and of
// two items with the same key FindItemNamed reaches the earlier one.
void AbstractPrefs::AddItem(std::unique_ptr<PreferenceItem> item) {
    items_.push_back(std::move(item));
}

}  // namespace weft
