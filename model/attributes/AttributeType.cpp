/*
 * Turns a type code into its display name through a table indexed by the enum's values.
 */
#include "model/attributes/AttributeType.h"

namespace weft {

std::string AttributeType::NameOfType(int code) {
    static char const* const kNames[] = {"string", "color",    "number",  "file", "Boolean",
                                         "date",   "unsigned", "action",  "set",  "URL",
                                         "list",   "font",     "interval"};
    // kNoType, 100, fails this bound and never indexes the table.
    if (code < 0 || code > kInterval) return {};
    return kNames[code];
}

}  // namespace weft
