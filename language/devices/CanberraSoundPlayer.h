#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "language/services/SoundPlayer.h"

struct ca_context;

namespace weft {

// Named sounds of the freedesktop sound theme through libcanberra, opened by the first sound; a
// name the theme does not know plays nothing.
class CanberraSoundPlayer : public SoundPlayer {
public:
    CanberraSoundPlayer();
    ~CanberraSoundPlayer() override;
    CanberraSoundPlayer(CanberraSoundPlayer const&) = delete;
    CanberraSoundPlayer& operator=(CanberraSoundPlayer const&) = delete;

    void Play(std::string const& name) const override;

private:
    struct ContextDeleter {
        void operator()(ca_context* context) const;
    };

    mutable std::mutex lock_;
    mutable bool tried_ = false;
    mutable std::unique_ptr<ca_context, ContextDeleter> context_;
};

}  // namespace weft
