#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "language/services/SpeechSynthesizer.h"

namespace weft {

// Speech through espeak-ng, played on the default sound device. The library opens and the engine
// starts on first use; a machine without either speaks nothing.
class EspeakSynthesizer : public SpeechSynthesizer {
public:
    EspeakSynthesizer() = default;
    ~EspeakSynthesizer() override;
    EspeakSynthesizer(EspeakSynthesizer const&) = delete;
    EspeakSynthesizer& operator=(EspeakSynthesizer const&) = delete;

    std::vector<std::string> Voices() const override;
    std::string DefaultVoice() const override;
    void Say(std::string const& text, std::string const& voice) override;

private:
    // Whether the engine runs; the caller holds the lock.
    bool Started() const;

    mutable std::mutex lock_;
    mutable bool tried_ = false;
    mutable bool started_ = false;
};

}  // namespace weft
