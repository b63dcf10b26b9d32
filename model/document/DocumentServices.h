#pragma once

#include <memory>

namespace weft {

class ActionContext;
class AgentManager;
class Configuration;
class Hypertext;
class HypertextConstructionHelp;
class LinkManager;
class LinkTypes;
class MacroList;
class RuleManager;
class SelectionPolicy;
class NoteService;
class StampList;

// The document-wide services a hypertext owns whose work belongs to other layers (links,
// agents and rules, macros, stamps, the word index, the action context, selection, the note
// service). Each is an interface whose default does nothing; the layer that builds the
// service installs a DocumentServices that makes the real one.
class DocumentServices {
public:
    virtual ~DocumentServices() = default;

    virtual std::shared_ptr<LinkManager> MakeLinkManager(Hypertext*) const;
    virtual std::shared_ptr<LinkTypes> MakeLinkTypes() const;
    virtual std::shared_ptr<AgentManager> MakeAgentManager() const;
    virtual std::shared_ptr<RuleManager> MakeRuleManager(Hypertext*) const;
    virtual std::shared_ptr<MacroList> MakeMacroList(Hypertext*) const;
    virtual std::shared_ptr<StampList> MakeStampList() const;
    virtual std::shared_ptr<ActionContext> MakeActionContext() const;
    virtual std::shared_ptr<HypertextConstructionHelp> MakeConstructionHelp(Hypertext*) const;
    virtual std::shared_ptr<SelectionPolicy> MakeSelectionPolicy(Hypertext*) const;
    virtual std::shared_ptr<NoteService> MakeNoteService(Hypertext*) const;
    // The configuration every document shares; none by default.
    virtual Configuration const* GetConfiguration() const { return nullptr; }

    // The services every new document gets; installed once at start-up (tests install fakes).
    static std::shared_ptr<DocumentServices const> Installed();
    static void Install(std::shared_ptr<DocumentServices const> services);
};

}  // namespace weft
