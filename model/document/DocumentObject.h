#pragma once

#include <memory>
#include <vector>

#include "model/document/KlxSearchList.h"

namespace weft {

namespace platform {
class WorkQueue;
}

class Changeable;
class DocumentExporter;
class ErrorList;
class Node;
class UtilityWindow;

// What the model asks of the document object that owns a hypertext (the window side builds
// it). The hypertext holds it weakly, since the document object owns the hypertext. The
// model calls it from the main thread and from the work queue; an implementation hops to the
// main thread for anything that touches a window.
class DocumentObject {
public:
    virtual ~DocumentObject() = default;

    // The views to tell of changes.
    virtual std::vector<std::shared_ptr<Changeable>> Changeables() const = 0;
    virtual bool Closing() const = 0;
    // A note is being hidden.
    virtual void WillDelete(Node* note) = 0;
    virtual void SetModified(bool modified) = 0;
    // Counts one change done, for the document's edited state.
    virtual void UpdateChangeCount() = 0;
    // The document's serial work queue; none while it has not made one.
    virtual platform::WorkQueue* WorkQueue() const = 0;
    virtual ErrorList* Errors() const = 0;
    virtual void AddView(std::shared_ptr<Changeable> view) = 0;
    virtual void RemoveView(Changeable* view) = 0;
    // Schedule one agent's or rule's update.
    virtual void UpdateAgent(Node* note) = 0;
    virtual void UpdateRule(Node* note) = 0;
    // Pause and resume the document's periodic background work; the queues keep running.
    virtual void SuspendAgents() {}
    virtual void ResumeAgents() {}
    // Around a write of the whole document.
    virtual void WillWrite() {}
    virtual void DidWrite() {}
    // The document's stamps were edited: its stamp menus are rebuilt.
    virtual void StampsHaveChanged() {}
    // A view is about to change its selection: an edit in progress in the inspector is
    // committed first, to the notes it was typed for.
    virtual void CancelEditing() {}
    // Runs the note's periodic work now, on the calling thread.
    virtual void DoNode(Node* note) {}

    // The windows kept open for a note; the document closes them with the note or itself.
    virtual void AddUtilityWindow(Node* note, UtilityWindow* window) {}
    virtual void RemoveUtilityWindow(Node* note, UtilityWindow* window) {}

    // The document keeps one exporter at a time: a new one replaces, and frees, the last.
    virtual void ExportWith(std::shared_ptr<DocumentExporter> exporter) {}
    virtual std::shared_ptr<DocumentExporter> exporter() const { return nullptr; }

    // The document's recent searches, saved with it.
    KlxSearchList& SearchList() { return searchList_; }

private:
    KlxSearchList searchList_;
};

}  // namespace weft
