#pragma once

#include <string>
#include <vector>

#include "views/controls/gtk/KlxAutocompletingTextField.h"

namespace weft {

class Hypertext;

// The one-line field for action and expression code. While the user types it offers attribute
// names after "$", dot operators after a period and otherwise the operators and functions,
// nothing inside a quoted string. Its owner sets the document whose attributes it offers
// whenever it moves to another.
class KlxCodeField : public KlxAutocompletingTextField {
public:
    KlxCodeField();

    Hypertext* hypertext() const { return hypertext_; }
    void setHypertext(Hypertext* hypertext) { hypertext_ = hypertext; }

private:
    // The completions of the word the completer replaces, which it cut at "$" and ".".
    std::vector<std::string> completionsFor(std::string const& partial);

    Hypertext* hypertext_ = nullptr;
};

}  // namespace weft
