#pragma once

#include <string>
#include <vector>

#include "model/nodes/NodeFacade.h"

namespace weft {

class Link;
class LinkBundle;

// The reading facet of a note: which link a reader's click follows, whether guards and
// requirements let the reader pass, where a reader goes when no link applies, which note a
// link really leads to, what a visit records, restarting, and the built-in reading notes.
class WeftwanderFacade : public NodeFacade {
public:
    using NodeFacade::NodeFacade;

    // Clears every note's visits and chosen word and runs its reset action.
    virtual void Restart();
    // Whether a note of exactly that name lies in the reading history.
    virtual bool HasRead(std::string const& name) const;
    virtual Link* ChooseLinkFor(long position, std::string const& word) const;
    // The usable text link over the position with the shortest span; the first among equals.
    virtual Link* ShortestTextLinkAt(long position, std::string const& word) const;
    virtual Link* FirstBasicLink(std::string const& word) const;
    // An empty guard holds; a guard that does not parse holds too.
    virtual bool GuardSatisfied(std::string const& guard, std::string const& word) const;
    virtual bool EvaluateWeftwanderGuardField(std::string const& guard, std::string const& word) const;
    virtual std::vector<Link*> LinksWithGuardsSatisfied(LinkBundle const& links) const;
    virtual std::string CurrentWord() const;
    virtual void CurrentWord(std::string const& word) const;
    virtual void CurrentLink(Link const* link) const;
    virtual bool HasVisited(std::string const& name) const;
    // The note at the end of this note's chain of "shark" links; a chain that comes back to a
    // note already on it ends at that note.
    virtual Node* CardShark() const;
    // The reader note "/me"; the null note when there is none.
    virtual Node* MyNode() const;
    // Counts a reader's visit: the note joins the reading history, its "Visits" and the
    // reader's grow by one, and its visit actions run. Nothing for an invalid note.
    virtual void Visited() const;
    // Counts the visit as Visited does without running the visit actions, for a visit the
    // reader did not make (one another program asked for).
    void VisitedWithoutActions() const;
    virtual Node* BuiltInNotes() const;
    virtual Node* SculpturalDestination() const;
    // A least-visited note sharing a deck with the reader and meeting its requirements.
    virtual Node* RawSculpturalDestination() const;
    // Runs BeforeVisit, then tests Requirements.
    virtual bool MeetsRequirements() const;

    Node* CreateMyNode() const;
    Node* CreateFirstNode() const;

private:
    // Stores the chosen word on this note and on the reader note.
    void Choose(std::string const& word) const;
};

}  // namespace weft
