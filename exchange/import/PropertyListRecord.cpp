#include "exchange/import/PropertyListRecord.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "exchange/readers/ImportedText.h"

namespace weft {

std::optional<PropertyListRecord> PropertyListRecord::Read(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) return {};
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    if (root == nullptr) return {};
    std::shared_ptr<void> owned(root, [](void* list) { plist_free(static_cast<plist_t>(list)); });
    if (plist_get_node_type(root) != PLIST_DICT) return {};
    return PropertyListRecord(owned, root);
}

void* PropertyListRecord::Item(std::string const& key) const {
    return plist_dict_get_item(static_cast<plist_t>(node_), key.c_str());
}

std::optional<PropertyListRecord> PropertyListRecord::Dictionary(std::string const& key) const {
    plist_t item = Item(key);
    if (item == nullptr || plist_get_node_type(item) != PLIST_DICT) return {};
    return PropertyListRecord(root_, item);
}

std::optional<std::string> PropertyListRecord::String(std::string const& key) const {
    plist_t item = Item(key);
    if (item == nullptr) return {};
    switch (plist_get_node_type(item)) {
        case PLIST_STRING: {
            char* text = nullptr;
            plist_get_string_val(item, &text);
            if (text == nullptr) return {};
            // What a document cannot hold (control characters) is left out, as of any imported text.
            std::string result = ImportedText::Decode(text, ImportedText::Encoding::kUTF8);
            free(text);  // NOLINT: libplist allocates with malloc
            return result;
        }
        case PLIST_UINT: {
            std::uint64_t number = 0;
            plist_get_uint_val(item, &number);
            return std::to_string(number);
        }
        case PLIST_REAL: {
            double number = 0;
            plist_get_real_val(item, &number);
            std::string text = std::to_string(number);
            while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.'))
                text.pop_back();
            return text;
        }
        default:
            return {};
    }
}

std::optional<std::string> PropertyListRecord::Data(std::string const& key) const {
    plist_t item = Item(key);
    if (item == nullptr || plist_get_node_type(item) != PLIST_DATA) return {};
    char* bytes = nullptr;
    std::uint64_t length = 0;
    plist_get_data_val(item, &bytes, &length);
    if (bytes == nullptr) return std::string();
    std::string result(bytes, static_cast<std::size_t>(length));
    free(bytes);  // NOLINT: libplist allocates with malloc
    return result;
}

}  // namespace weft
