#pragma once

#include <memory>
#include <string>

namespace weft {

class GuardField;
class Hypertext;

// A guard field over UTF-8 texts: converts the guard and the word to Mac Roman for the
// evaluator it owns. A guard without a Mac Roman form reads as the empty guard, which holds;
// a word without one is the empty word.
class WFWGuardField {
public:
    WFWGuardField(std::string const& text, Hypertext* document);
    ~WFWGuardField();
    WFWGuardField(WFWGuardField const&) = delete;
    WFWGuardField& operator=(WFWGuardField const&) = delete;

    GuardField* guard() const { return guardfield_.get(); }
    bool isSatisfiedWith(std::string const& word) const;

private:
    std::unique_ptr<GuardField> guardfield_;
};

}  // namespace weft
