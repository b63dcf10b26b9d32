#pragma once

#include <string>

namespace weft {

// Posts status updates through one of the user's accounts. The web-service client installs
// its own; until then nothing is posted.
class StatusPoster {
public:
    virtual ~StatusPoster() = default;
    // Starts posting the status through the account of that user name and answers the
    // outcome known when it returns: the empty text while the post is still under way.
    virtual std::string Post(std::string const& account, std::string const& status) const { return {}; }

    // The installed poster, else the silent default.
    static StatusPoster const& Installed();
    // Null puts the silent default back. The poster must outlive its installation.
    static void Install(StatusPoster const* poster);
};

}  // namespace weft
