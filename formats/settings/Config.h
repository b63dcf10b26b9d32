#pragma once

#include <cstdint>
#include <string>

#include "model/document/Configuration.h"

namespace weft {

class SFile;

// Application-wide values that are not document settings: limits, the text defaults of new
// documents and the weblog-update ping services. Built-in defaults, overridden by config.xml.
class Config : public Configuration {
public:
    // Reads the configuration file found in the support or bundle config folder.
    Config();
    // Reads the given file instead; a missing one leaves the defaults.
    explicit Config(SFile const& file);

    // Made on first use and kept for the rest of the process.
    static Config const& Shared();

    std::string const& TextFont() const { return textFont_; }
    int TextSize() const { return textSize_; }
    int UniqueValueLimit() const override { return uniqueValueLimit_; }
    // The most a paste or a drop may bring: bytes, and the pixels an image's header claims.
    std::int64_t ImportSizeLimit() const { return importMegabytes_ * 1024 * 1024; }
    std::int64_t ImportPixelLimit() const { return importMegapixels_ * 1000 * 1000; }

private:
    friend class ConfigReader;

    virtual void Initialize(SFile const& file);

    int recentPostLimit_ = 20;
    int recentFileLimit_ = 7;
    int uniqueValueLimit_ = 20;
    std::int64_t importMegabytes_ = 256;
    std::int64_t importMegapixels_ = 100;
    std::string technoratiServer_ = "http://rpc.pingomatic.com/";
    std::string technoratiMethod_ = "weblogUpdates.ping";
    std::string weblogsComServer_ = "http://rpc.weblogs.com/RPC2";
    std::string weblogsComMethod_ = "weblogUpdates.ping";
    std::string feedsterServer_ = "http://ping.blo.gs/";
    std::string feedsterMethod_ = "weblogUpdates.ping";
    std::string googleServer_;
    std::string googleMethod_;
    std::string textFont_ = "HoeflerText-Regular";
    int textSize_ = 5;
    std::string nameFont_ = "HelveticaNeue";
};

}  // namespace weft
