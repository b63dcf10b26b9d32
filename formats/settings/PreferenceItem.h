#pragma once

#include <istream>
#include <string>

namespace weft {

class Hypertext;

// One keyed setting bound to a member of a settings object, which it never owns. The key is
// also the element name the setting is written under: "<key > value</key>".
class PreferenceItem {
public:
    explicit PreferenceItem(std::string key) : key_(std::move(key)) {}
    PreferenceItem(PreferenceItem const&) = delete;
    PreferenceItem& operator=(PreferenceItem const&) = delete;
    virtual ~PreferenceItem() = default;

    virtual std::string const& Name() const { return key_; }
    // Reads the value from the element text, whose first character is the written space.
    virtual void FromStream(std::istream& in) {}
    // The whole element, or the empty text for an item that is not written.
    virtual std::string ToXML();
    virtual void PutValue(std::ostream& out) {}
    // Empty text leaves the setting as it was.
    virtual void FromXML(std::string const& text);
    virtual void ForHypertext(Hypertext* hypertext) { hypertext_ = hypertext; }
    // Markup characters become references, a carriage return a character reference; control
    // characters XML cannot hold are dropped and bytes that are not UTF-8 become U+FFFD, so no
    // text can make the file unreadable.
    static std::string Encode(std::string const& text);

protected:
    Hypertext* hypertext_ = nullptr;

private:
    std::string key_;
};

}  // namespace weft
