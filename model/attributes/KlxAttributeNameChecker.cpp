/*
 * Tests a proposed attribute name against fixed rules and a document's registry, giving the first
 * reason that applies as a code, which a second call turns into a translated message.
 */
#include "model/attributes/KlxAttributeNameChecker.h"

#include <libintl.h>

#include "model/attributes/Attribute.h"
#include "model/document/Hypertext.h"

namespace weft {

int KlxAttributeNameChecker::InvalidAttributeName(std::string const& name, std::string const& current) const {
    // Keeping an attribute's own name is always acceptable.
    Attribute const* renamed = hypertext_->GetAttribute(current);
    // Tested before the lookup of the new name, which would find this same attribute and answer
    // kInUse.
    if (renamed != nullptr && name == renamed->Name()) return kAcceptable;
    // Must come before front(), which is undefined on an empty string. Order decides the reason:
    // "9 a" gives kHasSpaces, "9a" gives kNotLetterFirst.
    if (name.empty()) return kEmpty;
    if (name.find_first_of(" \t") != std::string::npos) return kHasSpaces;
    char first = name.front();
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) return kNotLetterFirst;
    Attribute const* existing = hypertext_->GetAttribute(name);
    if (existing != nullptr && existing->IsValid()) return kInUse;
    return kAcceptable;
}

std::string KlxAttributeNameChecker::InvalidAttributeReason(int code) const {
    switch (code) {
        case kEmpty:
            return gettext("Can\u2019t be empty");
        case kHasSpaces:
            return gettext("Can\u2019t contain spaces");
        case kNotLetterFirst:
            return gettext("Must begin with an ASCII letters");
        case kInUse:
            return gettext("Already in use");
        default:
            return {};
    }
}

}  // namespace weft
