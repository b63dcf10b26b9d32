#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace weft {

// A dictionary read from a property list, XML or binary, as other programs put them on the
// pasteboard or in files.
class PropertyListRecord {
public:
    // None unless the bytes are a property list whose root is a dictionary.
    static std::optional<PropertyListRecord> Read(std::string_view bytes);

    std::optional<PropertyListRecord> Dictionary(std::string const& key) const;
    // A string, or a number as text.
    std::optional<std::string> String(std::string const& key) const;
    std::optional<std::string> Data(std::string const& key) const;

private:
    PropertyListRecord(std::shared_ptr<void> root, void* node) : root_(std::move(root)), node_(node) {}
    void* Item(std::string const& key) const;

    std::shared_ptr<void> root_;  // the whole list, kept while any of its dictionaries is
    void* node_;
};

}  // namespace weft
