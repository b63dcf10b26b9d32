#pragma once

#include <string>

namespace weft {

// Plays the system's named sounds. Until one is installed nothing is played.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the sound of that name and returns at once; an unknown name plays nothing.
    virtual void Play(std::string const& name) const {}

    // The installed player, else the silent default.
    static SoundPlayer const& Installed();
    // Null puts the silent default back. The player must outlive its installation.
    static void Install(SoundPlayer const* player);
};

}  // namespace weft
