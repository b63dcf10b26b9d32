#pragma once

#include <initializer_list>

namespace weft {

// The items of an agent priority pop-up and the AgentPriority each stands for: -1 is off, 0
// the highest, larger numbers lower.
inline constexpr std::initializer_list<char const*> kAgentPriorityTitles = {"Highest", "Normal", "Low", "Lowest",
                                                                             "Off"};

// The stored value of an item; any other item stores 0.
inline long PriorityForItem(int item) {
    switch (item) {
        case 1:
            return 1;
        case 2:
            return 4;
        case 3:
            return 10;
        case 4:
            return -1;
        default:
            return 0;
    }
}

// The item a stored value shows as: values 2 to 4, and negatives other than -1, read "Low".
inline int ItemForPriority(long priority) {
    if (priority == -1) return 4;
    if (priority == 0) return 0;
    if (priority == 1) return 1;
    if (priority > 4) return 3;
    return 2;
}

}  // namespace weft
