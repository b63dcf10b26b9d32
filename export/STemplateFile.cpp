/*
 * Resolves a template name: an absolute path is taken untested, another must exist as a resource.
 */
#include "export/STemplateFile.h"

namespace weft {

SFile STemplateFile::BuiltInTemplate(Hypertext*, std::string const& name) {
    if (!name.empty() && name[0] == '/') return SFile(name);
    SFile file = SFile::BuiltInTemplateFile(name);
    return file.Exists() ? file : SFile::NoFile();
}

}  // namespace weft
