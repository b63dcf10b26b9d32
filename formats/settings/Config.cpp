/*
 * Fills a Config from an XML file during construction, letting no exception out.
 */
#include "formats/settings/Config.h"

#include "formats/settings/ConfigReader.h"
#include "foundation/files/SFile.h"

namespace weft {

Config::Config() : Config(SFile::ConfigFile("config.xml")) {}

// Initialize is virtual, but a call from the constructor runs this class's version, even when a
// derived object is being built.
Config::Config(SFile const& file) {
    Initialize(file);
}

Config const& Config::Shared() {
    static Config const shared;
    return shared;
}

// A file that cannot be read leaves the defaults.
void Config::Initialize(SFile const& file) {
    try {
        if (!file.Exists()) return;
        SFile readable(file);
        ConfigReader reader(*this);
        reader.Parse(readable);
    } catch (...) {
    }
}

}  // namespace weft
