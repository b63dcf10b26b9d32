#pragma once

#include "foundation/files/SFile.h"
#include "model/values/Value.h"

namespace weft {

// A path as given and the file it names.
class FileValue : public Value {
public:
    explicit FileValue(std::string const& text);
    explicit FileValue(SFile const& file);

    std::string AsString() const override { return text_; }
    std::string AsXML() const override;
    std::string AsShortString() const override { return text_; }
    bool AsFile(SFile& out) const override;
    SFile AsFile() const override;
    // The file's path when it exists, otherwise the text as given.
    std::string Path() const;

private:
    std::string const text_;
    SFile const file_;
};

}  // namespace weft
