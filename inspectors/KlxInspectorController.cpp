/*
 * Counts what a document holds and shows the progress of its agents and rules and its Simplenote
 * status. update() fills the totals by walking the document, then rebuilds the labels. Notices
 * take a separate path: their values are read where they arrive, and the controls are touched
 * later in a block queued to the main thread. That block acts only if the notice names the
 * document the pane is bound to. The blocks hold self_ weakly, so one that runs after the pane is
 * gone does nothing.
 */
#include "inspectors/KlxInspectorController.h"

#include <cstdint>
#include <cstdio>

#include "exchange/web/KlxNetworkStatusView.h"
#include "exchange/web/SimplenoteStatus.h"
#include "foundation/time/STime.h"
#include "model/agents/AgentManager.h"
#include "model/agents/RuleManager.h"
#include "model/attributes/AttributeInfo.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeText.h"
#include "platform/MainQueue.h"

namespace weft {

namespace {

// One finder serves all panes. As a static inside the function it is built on first use, whatever
// the order in which other statics are initialised.
KlxInspectorController::StatusFinder& Finder() {
    static KlxInspectorController::StatusFinder finder;
    return finder;
}

// Text beyond 159 characters is cut off, since snprintf keeps the last byte for the terminator.
std::string Format(char const* format, auto... values) {
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// A note counts once, by the first kind that applies.
struct Counts {
    // The last three overlap the first four: a plain note that is a prototype adds to both notes
    // and prototypes.
    long notes = 0, agents = 0, aliases = 0, adornments = 0, prototypes = 0, templates = 0, edicts = 0;
};

}  // namespace

// self_ is set in the initialiser list, before the observers are registered, so a notice arriving
// at once already finds it.
KlxInspectorController::KlxInspectorController() : self_(std::make_shared<KlxInspectorController*>(this)) {
    auto& center = platform::NotificationCenter::Default();
    agents_ = center.Observe(AgentManager::AgentNotification(), [this](platform::Notification const& notice) {
        progress(notice, &Controls::agentProgress);
    });
    rules_ = center.Observe(RuleManager::RuleNotification(), [this](platform::Notification const& notice) {
        progress(notice, &Controls::ruleProgress);
    });
    simplenotes_ = center.Observe(SimplenoteStatus::kWillRun,
                                  [this](platform::Notification const& notice) { simplenote(notice); });
}

KlxInspectorController::~KlxInspectorController() {
    // Once these return no notice reaches the pane; what they already sent finds it gone.
    agents_.Reset();
    rules_.Reset();
    simplenotes_.Reset();
}

// Takes effect at the next showStatus; panes already showing a status are not refreshed from here.
void KlxInspectorController::setStatusFinder(StatusFinder finder) {
    Finder() = std::move(finder);
}

void KlxInspectorController::update() {
    if (!hasHypertext()) return;
    Hypertext* document = hypertext();
    Controls& c = controls_;
    // The root is left out, as in the walk below: a root with 12 notes shows 12.
    setLabelWithInteger(c.totalField, document->CellCount() - 1);
    setLabelWithInteger(c.linkField, static_cast<long>(document->LinkCount()));
    setLabelWithInteger(c.attributeField, AttributeInfo(document).GetCount());
    setLabelWithInteger(c.wordCountField, NodeText(document->Root()).RecursiveWordCount());
    Counts counts;
    Node* root = document->Root();
    document->Apply([&](Node* note) {
        if (note == root) return;
        // The order of the tests decides the kind: a note that is both an agent and an alias
        // counts as an agent.
        if (note->IsAgent())
            ++counts.agents;
        else if (note->IsAlias())
            ++counts.aliases;
        else if (note->IsAdornment())
            ++counts.adornments;
        else
            ++counts.notes;
        // Keeps the totals below to originals. A prototype with two plain aliases adds 2 to the
        // aliases but 1 to the prototypes.
        if (note->IsAlias()) return;
        NodeFacade const facade(note);
        if (facade.GetBoolean("IsPrototype")) ++counts.prototypes;
        if (note->IsTemplate()) ++counts.templates;
        if (!facade.GetString("Edict").empty()) ++counts.edicts;
    });
    setLabelWithInteger(c.noteField, counts.notes);
    setLabelWithInteger(c.agentField, counts.agents);
    setLabelWithInteger(c.aliasField, counts.aliases);
    setLabelWithInteger(c.adornmentCountField, counts.adornments);
    setLabelWithInteger(c.prototypeField, counts.prototypes);
    setLabelWithInteger(c.templateField, counts.templates);
    c.agentProgress.usingHypertext(document);
    c.ruleProgress.usingHypertext(document);
    showStatus();
    updateEdictLabel(counts.edicts);
    updateAgentLabel();
    updateRuleLabel();
}

// Runs from update() and again whenever a notice for this document arrives. With no finder
// installed the view is given null, replacing the status it had.
void KlxInspectorController::showStatus() {
    if (simplenoteStatus_ == nullptr) return;
    simplenoteStatus_->set(Finder() ? Finder()(hypertext()) : nullptr);
    simplenoteStatus_->usingHypertext(hypertext());
}

// An agent is active when its priority is 0 or more. Three agents with priorities 0, 5 and -1 and
// one adornment with a query give "3 agents (2 active), 1 smart adornment". Aliases are skipped
// for adornments but not for agents.
void KlxInspectorController::updateAgentLabel() {
    long agents = 0, active = 0, smart = 0;
    Node* root = hypertext()->Root();
    hypertext()->Apply([&](Node* note) {
        if (note == root) return;
        NodeFacade const facade(note);
        if (note->IsAgent()) {
            ++agents;
            if (facade.GetLong("AgentPriority") >= 0) ++active;
        } else if (note->IsAdornment() && !note->IsAlias() && !facade.GetString("AgentQuery").empty()) {
            ++smart;
        }
    });
    char const* noun = agents > 1 ? "agents" : "agent";
    controls_.agentLabel.text =
        smart > 0 ? Format("%ld %s (%ld active), %ld %s", agents, noun, active, smart,
                           smart == 1 ? "smart adornment" : "smart adornments")
                  : Format("%ld %s (%ld active)", agents, noun, active);
}

// Aliases with a rule are counted too, unlike in the edict total.
void KlxInspectorController::updateRuleLabel() {
    long rules = 0;
    hypertext()->Apply([&](Node* note) {
        if (note != hypertext()->Root() && !NodeFacade(note).GetString("Rule").empty()) ++rules;
    });
    controls_.ruleLabel.text = Format("%ld rules", rules);
}

void KlxInspectorController::updateEdictLabel(long edicts) {
    controls_.edictField.text = Format("%ld %s", edicts, edicts == 1 ? "edict" : "edicts");
    // The difference is taken as seconds. With no edicts the time is left blank, whatever the last
    // update was.
    controls_.edictTimeField.text =
        edicts == 0 ? "" : EdictTimeText(STime::Now() - HypertextFacade(hypertext()).LastEdictUpdate());
}

// Minutes and hours are cut to whole numbers before the tests. So 119 seconds stays in seconds,
// 120 gives 2 minutes, 7199 gives 119 minutes and 7200 gives 2 hours. From 48 hours on there is no
// figure.
std::string KlxInspectorController::EdictTimeText(double seconds) {
    double const minutes = static_cast<long>(seconds / 60);
    double const hours = static_cast<long>(seconds / 3600);
    if (minutes < 2) return Format("updated %.0f seconds ago", seconds);
    if (minutes < 120) return Format("updated %.0f minutes ago", minutes);
    if (hours > 1 && hours < 48) return Format("updated %.0f hours ago", hours);
    return "no recent updates";
}

// A notice names its document by address, as a number. It is compared and never dereferenced, so
// the document may be gone by then. Zero matches nothing, not even a null document.
bool KlxInspectorController::isBound(std::int64_t poster) const {
    return poster != 0 && poster == static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(hypertext()));
}

void KlxInspectorController::progress(platform::Notification const& notice, KlxProgressView Controls::*bar) {
    // On the work queue: only the notice is read here.
    std::int64_t const poster = notice.Number("hypertext");
    std::int64_t const number = notice.Number("number");
    std::int64_t const max = notice.Number("max");
    // A maximum of zero gives an empty bar instead of a division by zero; 3 of 4 gives 0.75.
    float const ratio = max != 0 ? static_cast<float>(number) / static_cast<float>(max) : 0.0F;
    std::string const name = notice.Text("name");
    platform::RunOnMain(std::weak_ptr<KlxInspectorController*>(self_),
                        [poster, name, ratio, bar](KlxInspectorController*& pane) {
                            // The binding is tested here and not when the notice arrives, because
                            // the pane may have changed documents while the block was waiting. The
                            // member pointer selects the agent or the rule bar.
                            if (pane->isBound(poster)) (pane->controls_.*bar).set(name, ratio);
                        });
}

// Only the document's number is carried across; showStatus then asks the finder afresh on the main
// thread.
void KlxInspectorController::simplenote(platform::Notification const& notice) {
    std::int64_t const poster = notice.Number("hypertext");
    platform::RunOnMain(std::weak_ptr<KlxInspectorController*>(self_), [poster](KlxInspectorController*& pane) {
        if (pane->isBound(poster)) pane->showStatus();
    });
}

}  // namespace weft
