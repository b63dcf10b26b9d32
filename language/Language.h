#pragma once

#include <memory>
#include <string>

#include "model/expressions/Action.h"

namespace weft {

// The action language behind Action::Create, Action::Parse and Action::Evaluate.
class Language : public ActionLanguage {
public:
    std::shared_ptr<Action> Compile(std::string const& text) override;
    std::unique_ptr<AAValue> ParseExpression(std::string const& text, bool caseSensitive) override;
};

// Registers the expression nodes with the node factory (the first time) and installs the
// language with its statement parser.
void InstallLanguage();

}  // namespace weft
