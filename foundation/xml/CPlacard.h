#pragma once

#include <functional>
#include <memory>
#include <string>

namespace weft {

// A progress placard: a titled bar shown while long work runs. The application provides the
// window; until it installs a maker, no placard is shown and Create answers none.
class CPlacard {
public:
    using Maker = std::function<std::unique_ptr<CPlacard>(std::string const& title)>;

    virtual ~CPlacard() = default;  // hides the placard
    virtual void SetRange(float min, float max) = 0;
    virtual void Bump(float amount) = 0;

    // A placard with the title, its bar from 0 to 100 at 0, shown; or none without a maker.
    static std::unique_ptr<CPlacard> Create(std::string const& title);
    // Installs how placards are made; an empty maker turns them off.
    static void SetMaker(Maker maker);
};

}  // namespace weft
