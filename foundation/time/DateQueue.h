#pragma once

#include <optional>
#include <utility>

#include "platform/WorkQueue.h"

namespace weft {

// Runs the task synchronously on the serial queue and hands back its result.
template <typename Task>
auto RunOn(platform::WorkQueue& queue, Task&& task) {
    std::optional<decltype(task())> result;
    queue.Sync([&] { result.emplace(std::forward<Task>(task)()); });
    return std::move(*result);
}

}  // namespace weft
