#pragma once

#include <cstdint>
#include <string>

#include "formats/settings/PreferenceItem.h"
#include "foundation/data/Version.h"
#include "foundation/files/SFile.h"
#include "foundation/graphics/PColor.h"

namespace weft {

// A flag: one byte written as 0 or 1; the low byte of the number read is stored.
class PreferenceBooleanItem : public PreferenceItem {
public:
    PreferenceBooleanItem(std::uint8_t* member, std::string key)
        : PreferenceItem(std::move(key)), member_(member) {}
    void FromStream(std::istream& in) override;
    void PutValue(std::ostream& out) override;

private:
    std::uint8_t* member_;
};

// A control with no value: never written, never read.
class PreferenceButtonItem : public PreferenceItem {
public:
    using PreferenceItem::PreferenceItem;
    std::string ToXML() override { return {}; }
};

// Red, green and blue as 16-bit decimals separated by spaces.
class PreferencePColorItem : public PreferenceItem {
public:
    PreferencePColorItem(PColor* member, std::string key) : PreferenceItem(std::move(key)), member_(member) {}
    void FromStream(std::istream& in) override;
    void PutValue(std::ostream& out) override;

private:
    PColor* member_;
};

// A text, encoded when written; reading drops the leading space.
class PreferenceStringItem : public PreferenceItem {
public:
    PreferenceStringItem(std::string* member, std::string key)
        : PreferenceItem(std::move(key)), member_(member) {}
    void PutValue(std::ostream& out) override;
    void FromXML(std::string const& text) override;

protected:
    std::string* member_;
};

class PreferenceFontItem : public PreferenceStringItem {
public:
    using PreferenceStringItem::PreferenceStringItem;
};

// A one-line text field: only the first line, at most 1022 characters of it, is read.
class PreferenceEditStringItem : public PreferenceStringItem {
public:
    using PreferenceStringItem::PreferenceStringItem;
    void FromXML(std::string const& text) override;
};

// A signed 16-bit number; Slider and Popup differ only in the control that edits them.
class PreferenceSliderItem : public PreferenceItem {
public:
    PreferenceSliderItem(std::int16_t* member, std::string key)
        : PreferenceItem(std::move(key)), member_(member) {}
    void FromStream(std::istream& in) override;
    void PutValue(std::ostream& out) override;

private:
    std::int16_t* member_;
};

class PreferencePopupItem : public PreferenceSliderItem {
public:
    using PreferenceSliderItem::PreferenceSliderItem;
};

// A double, written with six significant digits.
class PreferenceFloatSliderItem : public PreferenceItem {
public:
    PreferenceFloatSliderItem(double* member, std::string key)
        : PreferenceItem(std::move(key)), member_(member) {}
    void FromStream(std::istream& in) override;
    void PutValue(std::ostream& out) override;

private:
    double* member_;
};

// A folder's path; "~/Desktop" stands for a folder that is not valid.
class PreferenceFolderItem : public PreferenceItem {
public:
    PreferenceFolderItem(SFile* member, std::string key) : PreferenceItem(std::move(key)), member_(member) {}
    void PutValue(std::ostream& out) override;
    void FromXML(std::string const& text) override;

private:
    SFile* member_;
};

// Major, minor and fix separated by spaces; a major number above 15 reads as 5.
class PreferenceVersionItem : public PreferenceItem {
public:
    PreferenceVersionItem(Version* member, std::string key)
        : PreferenceItem(std::move(key)), member_(member) {}
    void FromStream(std::istream& in) override;
    void PutValue(std::ostream& out) override;

private:
    Version* member_;
};

// A password: never written. One found in an older file is read into the member, from where
// its owner moves it to the keyring.
class PreferenceSecretItem : public PreferenceStringItem {
public:
    using PreferenceStringItem::PreferenceStringItem;
    std::string ToXML() override { return {}; }
};

}  // namespace weft
