#pragma once

#include "model/expressions/ArgList.h"

namespace weft {

// An argument list whose splitting keeps brace-delimited blocks whole; an action text splits
// into its statements this way.
class ActionList : public ArgList {
public:
    explicit ActionList(bool keepEmpty = false) : ArgList(keepEmpty) {}
    ActionList(std::string const& text, char separator, bool keepEmpty = false);

    using ArgList::Set;
    void Set(std::string const& text, char separator);
    void Add(std::string const& text, char separator);
};

}  // namespace weft
