#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exchange/import/PasteboardData.h"

namespace weft {

// The general pasteboard as the commands see it: written whole, read without waiting. The
// window side installs the system clipboard; tests install a fake. Main thread only.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;
    // Replaces everything the pasteboard offered with the one item.
    virtual void clearAndWrite(PasteboardData const& item) = 0;
    // The kinds offered now, known without reading them.
    virtual std::vector<std::string> types() const = 0;
    // Reads every offered kind; the block runs later on the main thread with what was read.
    virtual void read(std::function<void(PasteboardData const& item)> done) = 0;

    // The installed pasteboard; none until one is installed.
    static Pasteboard* General();
    // None removes it.
    static void SetGeneral(std::shared_ptr<Pasteboard> pasteboard);

    // A kind of the program's ("org.weftwander.scrap") as a MIME type
    // ("application/x-org.weftwander.scrap"); a MIME type stays as it is.
    static std::string MimeTypeFor(std::string const& kind);
    // The program's kind of a MIME type: the reverse of MimeTypeFor.
    static std::string KindFor(std::string const& mimeType);
};

}  // namespace weft
