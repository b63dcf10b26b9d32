#pragma once

namespace weft {

class SMenu;

// Fills a pop-up with the fill pictures to choose from: "none", "normal", the user's pictures,
// then the built-in ones the user has no file of the same name of, each by its name up to its
// first ".". Builds once.
class FillMenu {
public:
    explicit FillMenu(SMenu* menu) : menu_(menu) {}

    void Build();

private:
    SMenu* menu_;
    bool built_ = false;
};

}  // namespace weft
