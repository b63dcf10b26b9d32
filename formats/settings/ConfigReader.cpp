/*
 * Copies the children of a parsed configuration document into the Config it was given. Names are
 * compared exactly, case included; unknown ones are ignored, and a value without an element keeps
 * what the Config already held.
 */
#include "formats/settings/ConfigReader.h"

#include <cstdlib>
#include <string>

#include "formats/settings/Config.h"

namespace weft {

bool ConfigReader::Finish() {
    XMLItem* root = GetRoot();
    if (root == nullptr) return false;
    for (XMLItem* item = root->Son(); item != nullptr; item = item->Brother()) {
        std::string_view name = item->Kind();
        std::string text(item->Text());
        // The import limits stay in the file's units and the Config getters scale them: an
        // ImportSizeLimit of 256 gives 268,435,456 bytes. An empty text element replaces its
        // default with empty text.
        if (name == "RecentPostLimit")
            config_.recentPostLimit_ = GetInt(item);
        else if (name == "RecentFileLimit")
            config_.recentFileLimit_ = GetInt(item);
        else if (name == "UniqueValueLimit")
            config_.uniqueValueLimit_ = GetInt(item);
        else if (name == "ImportSizeLimit")
            config_.importMegabytes_ = GetInt(item);
        else if (name == "ImportPixelLimit")
            config_.importMegapixels_ = GetInt(item);
        else if (name == "TechnoratiServer")
            config_.technoratiServer_ = text;
        else if (name == "TechnoratiMethod")
            config_.technoratiMethod_ = text;
        else if (name == "WeblogsComServer")
            config_.weblogsComServer_ = text;
        else if (name == "WeblogsComMethod")
            config_.weblogsComMethod_ = text;
        else if (name == "FeedsterServer")
            config_.feedsterServer_ = text;
        else if (name == "FeedsterMethod")
            config_.feedsterMethod_ = text;
        else if (name == "GoogleServer")
            config_.googleServer_ = text;
        else if (name == "GoogleMethod")
            config_.googleMethod_ = text;
        else if (name == "TextFont")
            config_.textFont_ = text;
        else if (name == "TextSize")
            config_.textSize_ = GetInt(item);
        else if (name == "NameFont")
            config_.nameFont_ = text;
    }
    // The root's own name is not checked, and a root without children also counts as success.
    return true;
}

// Leading white space is skipped and reading stops at the first character that is not a digit, so
// "12 posts" gives 12.
int ConfigReader::GetInt(XMLItem const* item) const {
    std::string text(item->Text());
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace weft
