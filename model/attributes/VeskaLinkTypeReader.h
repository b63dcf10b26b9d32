#pragma once

#include "foundation/xml/XMLReader.h"

namespace weft {

class Hypertext;

// Reads a link-types file: every child of the root, whatever its name, is one link type
// for the document's link types.
class VeskaLinkTypeReader : public XMLReader {
public:
    explicit VeskaLinkTypeReader(Hypertext* document) : document_(document) {}

    bool Finish() override;

private:
    Hypertext* document_;
};

}  // namespace weft
