#pragma once

#include "foundation/xml/XMLReader.h"

namespace weft {

class Config;

// Reads config.xml into one Config: each child of the root whose name is a configuration
// element sets that value, a later one of the same name winning.
class ConfigReader : public XMLReader {
public:
    explicit ConfigReader(Config& config) : config_(config) {}

    // False when there is no root element.
    bool Finish() override;

    // The element's text as a decimal integer; 0 when it does not start with one.
    virtual int GetInt(XMLItem const* item) const;

private:
    Config& config_;
};

}  // namespace weft
