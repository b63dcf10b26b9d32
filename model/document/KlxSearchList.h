#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace weft {

// A document's recent searches, in the order the search field handed them over. The list
// keeps exactly the array it was last given; how many and in which order is the field's
// business. Replaced as a whole on the main thread and read by the writer on the work queue,
// so both go through the lock.
class KlxSearchList {
public:
    std::vector<std::string> searchList() const;
    void update(std::vector<std::string> searches);
    // One "search" line per search, in list order; the text is escaped and characters XML
    // cannot hold are dropped, so the saved section always reads back.
    std::string toXML() const;

private:
    mutable std::mutex lock_;
    std::vector<std::string> data_;
};

}  // namespace weft
