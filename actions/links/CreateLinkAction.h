#pragma once

#include <memory>
#include <string>

#include "model/edits/NodeAction.h"
#include "actions/links/WebLinkCreator.h"
#include "foundation/graphics/SRect.h"
#include "model/links/LinkHandle.h"
#include "model/links/LinkStyle.h"

namespace weft {

class LinkRecord;

// Makes a link from a record's ends, texts, spans, rectangle and style; each redo makes a new
// link under the same handle, each undo deletes it. The record's colour and arrow are not
// kept: the link has those of a fresh record.
class CreateLinkAction : public NodeAction {
public:
    CreateLinkAction(LinkRecord const& record, std::shared_ptr<WebLinkCreator> requester);

    std::unique_ptr<LAction> Clone() const override;
    virtual void CanSelect(bool flag) { maySelect_ = flag; }
    // With a destination, a basic link made, selection allowed, and the destination's
    // document asking for the destination to be selected after linking.
    virtual bool ShouldSelectDestination() const;
    // The link made by the last redo; none once taken back.
    Link* GetLink() const { return link_.Get(); }

protected:
    CreateLinkAction(CreateLinkAction const&) = default;
    void RedoSelf() override;
    void UndoSelf() override;

private:
    std::string name_;
    std::string guard_;
    std::string url_;
    std::string target_;
    std::string title_;
    std::string cssClass_;
    NoteHandle source_;
    NoteHandle destination_;
    bool hasDestination_;
    int sourceStart_;
    int sourceLength_;
    int destStart_;
    int destLength_;
    SRect rect_;
    LinkStyle style_;
    bool maySelect_ = true;
    LinkHandle link_;
    std::shared_ptr<WebLinkCreator> requester_;
};

}  // namespace weft
