#pragma once

#include <cstdint>
#include <string>

#include "model/attributes/AttributeType.h"
#include "model/document/HypertextFacade.h"
#include "model/values/Value.h"

namespace weft {

class Attribute;
class Props;

// Fills a new document's attribute registry. The modifiers act on the current attribute,
// the one made last, and do nothing when the registry refused to make it.
class InitialAttributes : public HypertextFacade {
public:
    explicit InitialAttributes(Hypertext* document) : HypertextFacade(document) {}

    virtual void Build(Props* props) = 0;
    // Marks the attribute as one the inspector lays out afresh when a selected note's value
    // changes.
    virtual void Inspectable(Attribute* attribute) const;
    // The document's named colours: the bundle's colour scheme, else colors.xml from the
    // support folder's config, else the bundle's. Nothing read from them can stop the build.
    virtual void ReadColors();
    // The document's link types from linkTypes.xml, the support folder's copy first.
    virtual void ReadLinkTypes();
    virtual Attribute* BasicAttribute(std::string const& name, std::string const& group, bool editable,
                                      AttributeType::Type type);
    // A read-only top category under the registry's root.
    virtual Attribute* BasicAttribute(std::string const& name);
    virtual void Invisible();
    virtual void CannotInherit();
    virtual void DefaultToTrue();
    virtual void DefaultToFalse();
    virtual void DefaultToInt(int number);
    virtual void Inspectable();
    virtual void Changes(std::uint64_t bits);
    virtual void AlsoChanges(std::uint64_t bits);
    // The built-in colour scheme, relative to the bundle's colour-scheme folder.
    virtual std::string ColorScheme() const { return "Weftwander/Weftwander.klc"; }

protected:
    // The typed reader makes the default from the text, with the attribute's type.
    void DefaultToText(std::string const& text);
    // The untyped reader makes the default from the text, whatever the attribute's type.
    void DefaultToUntypedText(std::string const& text);
    void DefaultTo(ValueRef value);
    // Takes a definition made by another creator as the current attribute.
    Attribute* Made(Attribute* attribute);

    Props* props_ = nullptr;
    Attribute* current_ = nullptr;
};

}  // namespace weft
