#pragma once

#include <memory>
#include <string>

namespace weft {

class ViewState;

// Makes the links of the program's own URL scheme. The application installs its maker at
// start-up; until then every link is the empty text.
class URLMaker {
public:
    virtual ~URLMaker() = default;
    // The link that opens the view state: its document, container, view type and selection.
    virtual std::string forViewState(ViewState const& state) const { return {}; }

    // The installed maker, else the empty default; never null.
    static std::shared_ptr<URLMaker const> Installed();
    // Null puts the empty default back.
    static void Install(std::shared_ptr<URLMaker const> maker);
};

}  // namespace weft
