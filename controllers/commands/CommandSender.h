#pragma once

#include <string>

namespace weft {

struct FontChoice;

// What sent a command: the menu item chosen or the control standing in for one.
struct CommandSender {
    std::string title;
    int tag = 0;
    // Set by tests that drive commands: some commands then skip what needs a person.
    bool isTest = false;
    // What the font dialog changed, when it sent the command.
    FontChoice const* font = nullptr;
};

}  // namespace weft
