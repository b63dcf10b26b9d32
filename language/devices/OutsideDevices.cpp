/*
 * Hands one sound player and one speech synthesizer to the language services.
 */
#include "language/devices/OutsideDevices.h"

#include <memory>

#include "language/devices/CanberraSoundPlayer.h"
#include "language/devices/EspeakSynthesizer.h"
#include "language/services/Speak.h"

namespace weft {

void InstallOutsideDevices() {
    // Static because Install receives only its address, which must outlive this call.
    static CanberraSoundPlayer const sounds;
    SoundPlayer::Install(&sounds);
    Speak::Install(std::make_shared<EspeakSynthesizer>());
}

}  // namespace weft
