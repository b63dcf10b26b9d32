#pragma once

#include <memory>
#include <string>

#include "model/nodes/NodeVector.h"

namespace weft {

class Hypertext;
class Node;
class Props;

// The document-wide services a hypertext owns whose work belongs to other layers (links,
// agents and rules, macros, stamps, the word index, the action context, selection, the note
// service). Each is an interface whose default does nothing; the layer that builds the
// service installs a DocumentServices that makes the real one.

class LinkManager {
public:
    virtual ~LinkManager() = default;
    // Deletes every link.
    virtual void Clear() {}
};

class LinkTypes {
public:
    virtual ~LinkTypes() = default;
};

class AgentManager {
public:
    virtual ~AgentManager() = default;
};

class RuleManager {
public:
    virtual ~RuleManager() = default;
    // Forgets the note's rule.
    virtual void Remove(Node*) {}
};

class MacroList {
public:
    virtual ~MacroList() = default;
};

class StampList {
public:
    virtual ~StampList() = default;
};

// The document's word-frequency index.
class Lynx {
public:
    virtual ~Lynx() = default;
    // Rebuilds the index from every note's words.
    virtual void Merge(Hypertext*) {}
};

class ActionContext {
public:
    virtual ~ActionContext() = default;
    virtual bool Inhibited() const { return inhibited_; }
    virtual void Inhibited(bool flag) { inhibited_ = flag; }

private:
    bool inhibited_ = false;
};

// Per-document construction state; fills a new document's attribute registry.
class HypertextConstructionHelp {
public:
    virtual ~HypertextConstructionHelp() = default;
    virtual void InitializeProperties(Props&) {}
};

// Which notes are selected. The default selects nothing.
class SelectionPolicy {
public:
    virtual ~SelectionPolicy() = default;
    // The one selected note; none when none or several are selected.
    virtual Node* GetSelectedCell() const { return nullptr; }
    virtual Node* GetFirstSelectedCell() const { return nullptr; }
    virtual Node* GetAnchor() const { return nullptr; }
    virtual void SetAnchor(Node*) {}
    virtual NodeVector GetSelectedCells() const { return {}; }
    virtual int SelectionCount() const { return 0; }
    virtual void ClearSelection() {}
    // Without extend the note replaces the selection; with it the note is toggled in.
    virtual void SetSelection(Node const*, bool /*extend*/) {}
    virtual void SetSelection(NodeVector const&, bool /*extend*/) {}
    virtual void Deselect(Node const*) {}
    virtual bool IsSelected(Node const*) const { return false; }
    virtual bool IsSelectingUp() const { return false; }
    virtual bool IsSelectingDown() const { return false; }
    virtual void IsSelectingUp(bool) {}
    virtual void IsSelectingDown(bool) {}
};

// The web note service a note may be synchronised with.
class SimplenoteImporter {
public:
    virtual ~SimplenoteImporter() = default;
    virtual bool Imports(Node const*) const { return false; }
    virtual bool Authorize() { return false; }
    // Deletes the service's copy of the note with the given key.
    virtual void Delete(std::string const&) {}
};

class DocumentServices {
public:
    virtual ~DocumentServices() = default;

    virtual std::shared_ptr<LinkManager> MakeLinkManager(Hypertext*) const;
    virtual std::shared_ptr<LinkTypes> MakeLinkTypes() const;
    virtual std::shared_ptr<AgentManager> MakeAgentManager() const;
    virtual std::shared_ptr<RuleManager> MakeRuleManager(Hypertext*) const;
    virtual std::shared_ptr<MacroList> MakeMacroList(Hypertext*) const;
    virtual std::shared_ptr<StampList> MakeStampList() const;
    virtual std::shared_ptr<Lynx> MakeLynx() const;
    virtual std::shared_ptr<ActionContext> MakeActionContext() const;
    virtual std::shared_ptr<HypertextConstructionHelp> MakeConstructionHelp(Hypertext*) const;
    virtual std::shared_ptr<SelectionPolicy> MakeSelectionPolicy(Hypertext*) const;
    virtual std::shared_ptr<SimplenoteImporter> MakeSimplenoteImporter(Hypertext*) const;

    // The services every new document gets; installed once at start-up (tests install fakes).
    static std::shared_ptr<DocumentServices const> Installed();
    static void Install(std::shared_ptr<DocumentServices const> services);
};

}  // namespace weft
