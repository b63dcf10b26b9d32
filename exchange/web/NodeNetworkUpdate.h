#pragma once

#include "model/nodes/NodeFacade.h"

namespace weft {

// Keeps a note's network-fed attributes fresh: its geocode, its reference and its text fetched
// from its URL; and, for the document as a whole, the check for a newer version of the
// program. Made on the stack for one call, on whatever thread runs the note's work; it never
// waits for the network: lookups and fetches run on the document's network queue and what
// they bring is written on the main thread.
class NodeNetworkUpdate : public NodeFacade {
public:
    // A note is fetched again only this many seconds after its last fetch, unless forced.
    static constexpr long kFetchInterval = 300;
    static constexpr double kVersionTimeout = 60;
    static constexpr char kVersionPath[] = "/Weftwander/config/version";

    NodeNetworkUpdate(Node* note, bool force) : NodeFacade(note), force_(force) {}

    // Nothing for an alias or a hidden note; else geocode, references, fetch, in this order.
    virtual void Run();
    // Queues a lookup of the note's Address when it needs one; a lookup already under way
    // for the note is not queued twice. The reply reaches the note in one change batch, or
    // nowhere once the note is gone.
    virtual void UpdateGeocode();
    virtual void UpdateAutoFetch();
    virtual void UpdateReferences();
    // Asks the machine's "VersionServer" for the newest version and raises the global
    // LastVersionSeen to it, on the main thread; the note is irrelevant. Nothing when no
    // server is set, or the answer is not a version.
    virtual void UpdateLatestVersion();

    // Makes this the refresh a note runs before its work and before its page is exported.
    static void Install();

private:
    bool force_;
};

}  // namespace weft
