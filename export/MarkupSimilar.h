#pragma once

#include <string>

#include "export/MarkupExportElement.h"
#include "model/collections/NodeVector.h"

namespace weft {

// "similarto": links to the exported notes whose words are most like the designated note's.
class MarkupSimilar : public MarkupNodeRelative {
public:
    MarkupSimilar(std::string name, std::string arguments);

    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;

private:
    NodeVector Similar(Node const* note, ExportTemplate* exportTemplate) const;

    int count_ = 1;
    std::string listStart_ = "<ul>";
    std::string itemStart_ = "<li>";
    std::string itemEnd_ = "</li>";
    std::string listEnd_ = "</ul>";
};

}  // namespace weft
