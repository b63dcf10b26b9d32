#pragma once

#include <string>

#include "foundation/files/SFile.h"

namespace weft {

class Hypertext;

// A template file of the application's resources.
class STemplateFile : public SFile {
public:
    using SFile::SFile;
    STemplateFile& operator=(SFile const& file) {
        SFile::operator=(file);
        return *this;
    }

    // The built-in template file of that name when it exists, else the null file; a name
    // beginning with "/" is the file's own path.
    static SFile BuiltInTemplate(Hypertext* document, std::string const& name);
};

}  // namespace weft
