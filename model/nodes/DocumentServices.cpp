/*
 * Supplies the default factory for the services of a document and holds the one factory in force
 * for the program. Each Make method builds a fresh object on every call, so sharing is up to the
 * caller. Installed and Install are the only ways to the current factory, and both take the same
 * lock.
 */
#include "model/nodes/DocumentServices.h"

#include <mutex>

#include "model/attributes/InitialAttributesHelp.h"
#include "model/links/LinkManager.h"
#include "model/links/LinkTypes.h"
#include "model/nodes/ActionContext.h"
#include "model/nodes/AgentManager.h"
#include "model/nodes/Hypertext.h"
#include "model/nodes/HypertextConstructionHelp.h"
#include "model/nodes/Lynx.h"
#include "model/nodes/MacroList.h"
#include "model/nodes/RuleManager.h"
#include "model/nodes/SelectionPolicy.h"
#include "model/nodes/SimplenoteImporter.h"
#include "model/nodes/StampList.h"

namespace weft {

namespace {
std::mutex sLock;

// Built on first use. It returns a reference to the shared slot itself, so sLock must be held for
// as long as the reference is used.
std::shared_ptr<DocumentServices const>& Current() {
    static std::shared_ptr<DocumentServices const> services = std::make_shared<DocumentServices>();
    return services;
}
}  // namespace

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

std::shared_ptr<Lynx> DocumentServices::MakeLynx() const {
    return std::make_shared<Lynx>();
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

std::shared_ptr<SimplenoteImporter> DocumentServices::MakeSimplenoteImporter(Hypertext*) const {
    return std::make_shared<SimplenoteImporter>();
}

std::shared_ptr<DocumentServices const> DocumentServices::Installed() {
    std::lock_guard guard(sLock);
    // The pointer is copied under the lock, so a caller's factory stays alive even if another is
    // installed meanwhile.
    return Current();
}

void DocumentServices::Install(std::shared_ptr<DocumentServices const> services) {
    std::lock_guard guard(sLock);
    // Null brings back the default factory. The replaced one is released while the lock is held,
    // so its destructor must not call Installed or Install: the mutex is not recursive.
    Current() = services ? std::move(services) : std::make_shared<DocumentServices>();
}

}  // namespace weft
