#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "formats/settings/PreferenceItem.h"

namespace weft {

class Hypertext;
class PColor;
class SFile;
class Version;
class XMLItem;
class XMLWriter;

// An ordered list of keyed settings: written as a "preferences" element (in a document and as
// the global preferences file), read back by key, and searched by key for the settings window.
class AbstractPrefs {
public:
    AbstractPrefs() = default;
    AbstractPrefs(AbstractPrefs const&) = delete;
    AbstractPrefs& operator=(AbstractPrefs const&) = delete;
    virtual ~AbstractPrefs() = default;

    // Reads the file, then lets the settings settle; true in every case.
    virtual bool FromFile(SFile const& file);
    // Rewrites the global preferences file when a setting changed and its text differs; false
    // when the file could not be written, which then keeps what it held.
    virtual bool ToPreferencesFile();
    // As above, the settings as they are now written on a thread of its own: the file is flushed
    // to the disk twice. The future answers as above, and its last copy waits for the write when
    // it goes; a later rewrite waits for it first, so the newer settings are the ones kept.
    std::shared_future<bool> ToPreferencesFileAside();
    virtual bool FromPreferencesFile();
    virtual void ToXML(XMLWriter& writer) const;
    // False, changing nothing, unless the text parses with the root "preferences".
    virtual bool FromXML(std::string const& text);
    virtual void FromXML(XMLItem const* element);
    virtual bool IsGlobalPreferences() const { return false; }
    virtual bool HasChanged() const { return false; }
    virtual void HasChanged(bool changed) {}

    virtual void DeleteItems() { items_.clear(); }
    virtual void DoFileLoaded(SFile const& file) {}
    virtual void Finish() {}
    virtual void PrepareToSave() {}
    // A file of 99 bytes or fewer is not read.
    virtual bool FromXMLFile(SFile const& file);
    // The first item whose key equals the text exactly, or null.
    virtual PreferenceItem* FindItemNamed(std::string const& key) const;

    // Where the global preferences are kept.
    static SFile PreferencesFile();

protected:
    void AddItem(std::uint8_t* member, std::string const& key);
    void AddItem(PColor* member, std::string const& key);
    void AddFontItem(std::string* member, std::string const& key);
    void AddStringItem(std::string* member, std::string const& key);
    void AddEditStringItem(std::string* member, std::string const& key);
    void AddTemplateItem(std::string* member, std::string const& key);
    void AddTextTemplateItem(std::string* member, std::string const& key);
    void AddButtonItem(std::string const& key);
    void AddSliderItem(std::int16_t* member, std::string const& key);
    void AddFloatSliderItem(double* member, std::string const& key);
    void AddPopupItem(std::int16_t* member, std::string const& key);
    void AddFolderItem(SFile* member, std::string const& key);
    void AddVersionItem(Version* member, std::string const& key);
    void AddSecretItem(std::string* member, std::string const& key);
    void AddItem(std::unique_ptr<PreferenceItem> item);

    // Tells every item which document it works for.
    void ItemsFor(Hypertext* document);

    // The settings as the text of one "preferences" element.
    std::string ToText() const;

private:
    std::shared_future<bool> aside_;
    std::vector<std::unique_ptr<PreferenceItem>> items_;
};

}  // namespace weft
