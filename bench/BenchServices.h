#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "model/attributes/AttributeType.h"
#include "model/attributes/Props.h"
#include "model/document/DocumentServices.h"
#include "model/document/HypertextConstructionHelp.h"

namespace weft::bench {

using AttributeList = std::vector<std::pair<char const*, AttributeType::Type>>;

// The attributes every note gets: its times, place and identity.
inline AttributeList NoteAttributes() {
    using T = AttributeType;
    return {{"Created", T::kDate}, {"Modified", T::kDate}, {"Xpos", T::kNumber},
            {"Ypos", T::kNumber},  {"ID", T::kUnsigned},   {"Creator", T::kString}};
}

// Document services whose documents hold just the given attributes, in a "General" category,
// and a name attribute when asked.
class BenchServices : public DocumentServices {
public:
    BenchServices(AttributeList attributes, bool withName) : help_(std::make_shared<Help>()) {
        help_->attributes = std::move(attributes);
        help_->withName = withName;
    }

    std::shared_ptr<HypertextConstructionHelp> MakeConstructionHelp(Hypertext*) const override { return help_; }

private:
    struct Help : HypertextConstructionHelp {
        void InitializeProperties(Props& props) override {
            props.CreateBasicAttribute("General", props.Root(), false, AttributeType::kString);
            if (withName) props.CreateNameAttribute("Name", "General");
            for (auto [name, type] : attributes) props.CreateBasicAttribute(name, "General", true, type);
        }
        AttributeList attributes;
        bool withName = false;
    };
    std::shared_ptr<Help> help_;
};

}  // namespace weft::bench
