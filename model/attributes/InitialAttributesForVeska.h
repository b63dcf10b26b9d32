#pragma once

#include <string>

#include "model/attributes/InitialAttributes.h"
#include "model/attributes/PreferenceAttribute.h"

namespace weft {

// The builder every document uses: the categories "System" and "User", the built-in
// attributes in their 21 groups, then the named colours and the link types.
class InitialAttributesForVeska : public InitialAttributes {
public:
    using InitialAttributes::InitialAttributes;

    void Build(Props* props) override;

    // Each adds one group: its category under "System", then its attributes.
    virtual void Internal();
    virtual void Agent();
    virtual void General();
    virtual void Textual();
    virtual void Appearance();
    virtual void Iris();
    virtual void Map();
    virtual void Outline();
    virtual void Net();
    virtual void TextFormat();
    virtual void Sandbox();
    virtual void Weftwander();
    virtual void Sorting();
    virtual void HTML();
    virtual void Events();
    virtual void People();
    virtual void References();
    virtual void Scrivener();
    virtual void Simplenote();
    virtual void Weblog();
    virtual void Grid();

private:
    using T = AttributeType;
    using Setting = PreferenceAttribute::kind;

    // The group's category, read-only, under "System"; the group the next attributes join.
    void Group(std::string const& name, T::Type type = T::kString);
    // A stored attribute of the group.
    void Stored(std::string const& name, T::Type type);
    void ReadOnly(std::string const& name, T::Type type);
    // A stored attribute whose default is a document setting.
    void Bound(std::string const& name, Setting kind, T::Type type, bool editable = true);
    // A computed attribute of a kind that takes (name, category, editable, type).
    template <typename Kind>
    void Computed(std::string const& name, T::Type type);
    // A computed attribute of a kind that fixes its own editability and type.
    template <typename Kind>
    void Computed(std::string const& name);
    // An older name of the attribute made just before.
    void Renamed(std::string const& name, T::Type type);

    std::string group_;
};

}  // namespace weft
