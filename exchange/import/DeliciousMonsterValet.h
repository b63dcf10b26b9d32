#pragma once

#include <string>

namespace weft {

class Node;
class PropertyListRecord;

// Reads a book record of a library program, dragged or pasted, into a note's book attributes
// and cover picture.
class DeliciousMonsterValet {
public:
    static std::string flavor();
    // False, changing nothing, without a record.
    bool import(PropertyListRecord const* record, Node* note) const;
};

}  // namespace weft
