/*
 * Collects an attribute's values in one std::set, first the suggested ones and then those of each
 * note the facade visits, so a value found in both places is kept once.
 */
#include "model/attributes/ValueList.h"

#include "model/attributes/AttributeInfo.h"
#include "model/expressions/ArgList.h"
#include "model/expressions/SetList.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"

namespace weft {

std::set<std::string> ValueList::Values(std::string const& name) const {
    AttributeInfo info(note_);
    Attribute const* attribute = info.GetAttribute(name);
    bool itemised = info.IsSetAttribute(name) || info.IsListAttribute(name);
    std::set<std::string> values;
    for (std::string const& suggested : ArgList(info.SuggestedValues(name), ';', false))
        values.insert(suggested);
    HypertextFacade(note_).Apply([&](Node* note) {
        std::string text = note->GetString(attribute);
        // A plain attribute's text stays whole: "a;b" is one value here, but two items for a set
        // or list attribute.
        if (!itemised) {
            values.insert(text);
            return;
        }
        for (auto const& item : SetList(text, ';')) values.insert(item);
    });
    return values;
}

}  // namespace weft
