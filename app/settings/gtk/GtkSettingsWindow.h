#pragma once

#include "app/windows/KlxViewManager.h"

namespace weft {

// The settings window as the view manager keeps it: the document's one settings window,
// made again by the next present after it has closed.
class GtkSettingsWindow : public SettingsWindow {
public:
    void forHypertext(Hypertext* hypertext) override { hypertext_ = hypertext; }
    void present() override;
    bool isVisible() const override;
    void performClose() override;

private:
    Hypertext* hypertext_ = nullptr;
};

}  // namespace weft
