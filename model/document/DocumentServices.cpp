/*
 * Makes the default services and holds the factory that the whole process shares. A Hypertext
 * takes the installed factory first and then asks it for each service, so Install affects only
 * documents constructed later.
 */
#include "model/document/DocumentServices.h"

#include <mutex>

#include "model/agents/AgentManager.h"
#include "model/agents/RuleManager.h"
#include "model/agents/StampList.h"
#include "model/attributes/InitialAttributesHelp.h"
#include "model/collections/SelectionPolicy.h"
#include "model/document/ActionContext.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextConstructionHelp.h"
#include "model/document/MacroList.h"
#include "model/links/LinkManager.h"
#include "model/links/LinkTypes.h"
#include "model/web/NoteService.h"

namespace weft {

namespace {
std::mutex sLock;

// The default factory is built on first use. The reference reaches the shared pointer itself, so
// callers hold sLock for as long as they read or assign it.
std::shared_ptr<DocumentServices const>& Current() {
    static std::shared_ptr<DocumentServices const> services = std::make_shared<DocumentServices>();
    return services;
}
}  // namespace

// Hypertext calls this among its member initializers, before its root note exists, so a link
// manager's constructor must not walk the document.
std::shared_ptr<LinkManager> DocumentServices::MakeLinkManager(Hypertext* document) const {
    return std::make_shared<LinkManager>(document);
}

std::shared_ptr<LinkTypes> DocumentServices::MakeLinkTypes() const {
    return std::make_shared<LinkTypes>();
}

std::shared_ptr<AgentManager> DocumentServices::MakeAgentManager() const {
    return std::make_shared<AgentManager>();
}

std::shared_ptr<RuleManager> DocumentServices::MakeRuleManager(Hypertext* document) const {
    return std::make_shared<RuleManager>(document);
}

std::shared_ptr<MacroList> DocumentServices::MakeMacroList(Hypertext*) const {
    return std::make_shared<MacroList>();
}

std::shared_ptr<StampList> DocumentServices::MakeStampList() const {
    return std::make_shared<StampList>();
}

std::shared_ptr<ActionContext> DocumentServices::MakeActionContext() const {
    return std::make_shared<ActionContext>();
}

std::shared_ptr<HypertextConstructionHelp> DocumentServices::MakeConstructionHelp(Hypertext* document) const {
    return std::make_shared<InitialAttributesHelp>(document);
}

std::shared_ptr<SelectionPolicy> DocumentServices::MakeSelectionPolicy(Hypertext* document) const {
    return std::make_shared<VeskaSelectionPolicy>(document);
}

std::shared_ptr<NoteService> DocumentServices::MakeNoteService(Hypertext* document) const {
    return NoteService::Make(document);
}

std::shared_ptr<DocumentServices const> DocumentServices::Installed() {
    std::lock_guard guard(sLock);
    return Current();
}

// Null puts the defaults back, so Installed never returns null. The replaced factory lives on
// while someone still holds it; otherwise it is destroyed here under sLock, so its destructor must
// not call Installed or Install.
void DocumentServices::Install(std::shared_ptr<DocumentServices const> services) {
    std::lock_guard guard(sLock);
    Current() = services ? std::move(services) : std::make_shared<DocumentServices>();
}

}  // namespace weft
