#pragma once

namespace weft {

class SMenu;

// Fills a pop-up or a contextual menu with the badges to choose from: "none", "normal", the
// user's PNG badges, then the built-in ones the user has no file of the same name of, each with
// its thumbnail when its image exists. Builds once.
class BadgeMenu {
public:
    explicit BadgeMenu(SMenu* menu) : menu_(menu) {}

    void Build();

private:
    SMenu* menu_;
    bool built_ = false;
};

}  // namespace weft
