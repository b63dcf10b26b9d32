/*
 * Counts the guards living on each thread, so nested guards keep Active true until the outermost
 * ends.
 */
#include "model/expressions/StNoSideEffects.h"

namespace weft {
namespace {

thread_local int tGuards = 0;

}  // namespace

StNoSideEffects::StNoSideEffects() {
    ++tGuards;
}

StNoSideEffects::~StNoSideEffects() {
    --tGuards;
}

bool StNoSideEffects::Active() {
    return tGuards > 0;
}

}  // namespace weft
