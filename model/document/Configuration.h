#pragma once

namespace weft {

// The application-wide configuration as the model reads it. The file formats layer reads the
// configuration file and installs it through the document services.
class Configuration {
public:
    virtual ~Configuration() = default;

    // The most candidate values a value menu offers.
    virtual int UniqueValueLimit() const = 0;
};

}  // namespace weft
