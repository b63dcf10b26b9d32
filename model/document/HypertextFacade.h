#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/time/STime.h"
#include "model/collections/NodeVector.h"
#include "model/values/Value.h"

namespace weft {

namespace platform {
class WorkQueue;
}

class ActionContext;
class Changeable;
class ChangeHolder;
class Configuration;
class DocumentExporter;
class DocumentObject;
class DocumentSettings;
class Hypertext;
class Lynx;
class MacroList;
class Node;

// The light object through which the rest of the system reaches a document: its notes, walks
// over them, and the hops between the main thread and the document's work queue. Made on
// the stack for one operation; without a valid document it answers defaults.
class HypertextFacade {
public:
    // Seconds OnAgentQueueSync waits for the work queue before running the block itself.
    static constexpr double kAgentQueueWait = 0.25;

    explicit HypertextFacade(Hypertext* document) : document_(document) {}
    explicit HypertextFacade(Node const* note);
    HypertextFacade(HypertextFacade const&) = default;
    HypertextFacade& operator=(HypertextFacade const&) = default;
    virtual ~HypertextFacade() = default;

    // The shared null document.
    static Hypertext* NoHypertext();

    virtual ChangeHolder* GetChangeHolder() const;
    virtual Configuration const* GetConfiguration() const;
    // Needs a document.
    virtual Node* Root() const;
    virtual Node* FirstNode() const;
    // Every note in document order.
    virtual NodeVector Nodes() const;
    virtual NodeVector SelectedNodes() const;
    virtual Node* SelectedNode() const;
    // Both need a document.
    virtual DocumentSettings const* GetPreferences() const;
    virtual std::shared_ptr<MacroList> GetMacros() const;
    virtual std::shared_ptr<Lynx> GetLynx() const;
    // The root's name.
    virtual std::string DocumentName() const;
    // Counts a change done with the document object, once the root has a child.
    virtual void DocumentHasChanged() const;
    virtual std::shared_ptr<DocumentObject> GetDocument() const;
    virtual bool IsClosing() const;
    // Hands the block to the work queue; without one it runs at once.
    virtual void OnAgentQueue(std::function<void()> block) const;
    // Runs the block on the work queue inside one change batch and waits. Past the wait the
    // block runs on the caller's thread instead, unless the queue started it: exactly once.
    virtual void OnAgentQueueSync(std::function<void()> block) const;
    // Runs the block on the main thread and waits at most the given time; false when the
    // wait timed out, and then the block does not run.
    virtual bool OnMainQueueWithTimeout(double seconds, std::function<void()> block) const;
    // Runs the block on the work queue and waits at most the given time; past it the block
    // runs on the caller's thread unless the queue started it.
    virtual void OnAgentQueueWithTimeout(double seconds, std::function<void()> block) const;
    // Runs the block on the caller's thread while the work queue starts nothing new; work
    // already queued gets up to 2 s to finish first.
    virtual void WithAgentsSuspended(std::function<void()> const& block) const;
    virtual platform::WorkQueue* AgentQueue() const;
    virtual STime LastEdictUpdate() const;
    virtual bool Valid() const;
    virtual bool Invalid() const { return !Valid(); }
    // Needs a document.
    virtual bool CanEdit() const;
    virtual std::shared_ptr<ActionContext> CurrentContext() const;
    // Every note from the root in document order; stops once the document is closing.
    virtual void Apply(std::function<void(Node*)> const& callback) const;
    virtual NodeVector Collect(std::function<bool(Node*)> const& predicate) const;
    virtual int Count(std::function<bool(Node*)> const& predicate) const;
    virtual Node* First(std::function<bool(Node*)> const& predicate) const;
    virtual void DidSetParent() const;
    virtual int CellCount() const;
    virtual NodeVector GetAllNodes() const;
    virtual void AddView(std::shared_ptr<Changeable> view) const;
    virtual void RemoveView(Changeable* view) const;
    // Asks the document object to run the note's periodic work now; nothing for an invalid note.
    virtual void DoNode(Node* note) const;
    // The names, ignoring case, that contain the text; the root, adornments and aliases are
    // left out. Sorted ignoring case.
    virtual std::vector<std::string> NamesBeginningWith(std::string const& text) const;
    virtual void DeleteValue(ValueRef value) const;
    virtual bool IsMainQueue() const;
    // The document's exporter: installing one frees the last; the others act on the installed
    // one and do nothing without it.
    virtual void ExportWith(std::shared_ptr<DocumentExporter> exporter) const;
    virtual void Export(bool askForOptions) const;
    virtual void Exporting(Node const* note) const;
    // No exporter is installed, or the installed one has stopped.
    virtual bool CanExport() const;
    // Expressions evaluated from now on see the note as the page being exported.
    virtual void WillExport(Node const* note) const;

    Hypertext* GetHypertext() const { return document_; }

private:
    Hypertext* document_;
};

}  // namespace weft
