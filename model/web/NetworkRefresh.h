#pragma once

namespace weft {

class Node;

// Keeps a note's network-fed attributes fresh (its geocode, its reference, its fetched text)
// before the note does its work or is exported. The web layer installs the real refresh at
// start-up; until then nothing is refreshed.
class NetworkRefresh {
public:
    using Refresher = void (*)(Node* note, bool force);

    // Asks the installed refresh to bring the note up to date; never waits on the network.
    static void Run(Node* note, bool force);
    // Null puts the inert default back.
    static void Install(Refresher refresher);
};

}  // namespace weft
