#pragma once

#include <string>
#include <utility>

namespace weft {

class ArgList;

// One macro's text and its expansion with arguments.
class Macro {
public:
    explicit Macro(std::string text) : text_(std::move(text)) {}
    virtual ~Macro() = default;

    // One pass over the text: `$n` or `$nn` becomes argument n without its enclosing quotes
    // (argument 0 is the macro's name); a missing argument from 0 to 5 vanishes, a higher one,
    // or one followed by a full stop, stays as written. A backslash escapes `"`, `$`, `'` and
    // itself. Nothing in an argument is expanded again.
    virtual std::string Do(ArgList const& arguments) const;

private:
    std::string text_;
};

}  // namespace weft
