#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "inspectors/InspectorPaneController.h"
#include "inspectors/KlxProgressView.h"
#include "platform/Notifications.h"

namespace weft {

class KlxNetworkStatusView;
class SimplenoteStatus;

// The statistics pane: counts over the whole document, the agents, rules and edicts, a
// progress bar for the agent and the rule running now and the note synchronisation indicator.
// It hears agent, rule and synchronisation notices for as long as it lives, whichever pane is
// shown; they come from the work queues and reach the bars on the main thread. It edits nothing.
class KlxInspectorController : public InspectorPaneController {
public:
    struct Controls {
        TextControl noteField, agentField, aliasField, adornmentCountField, linkField, attributeField,
            wordCountField, totalField, prototypeField, templateField;
        TextControl agentLabel, ruleLabel, edictField, edictTimeField;
        KlxProgressView agentProgress, ruleProgress;
    };
    // The synchronisation status of a document, none when it has none.
    using StatusFinder = std::function<std::shared_ptr<SimplenoteStatus>(Hypertext*)>;

    KlxInspectorController();
    ~KlxInspectorController() override;

    Controls& controls() { return controls_; }
    bool hasNameLabel() const override { return false; }
    void update() override;

    // The indicator the pane feeds, none before its widget exists.
    void setSimplenoteStatus(KlxNetworkStatusView* view) { simplenoteStatus_ = view; }
    static void setStatusFinder(StatusFinder finder);

    void updateAgentLabel();
    void updateRuleLabel();
    void updateEdictLabel(long edicts);
    // What the edict time field says for a last run that many seconds ago.
    static std::string EdictTimeText(double seconds);

private:
    void progress(platform::Notification const& notice, KlxProgressView Controls::*bar);
    void simplenote(platform::Notification const& notice);
    bool isBound(std::int64_t poster) const;
    void showStatus();

    Controls controls_;
    KlxNetworkStatusView* simplenoteStatus_ = nullptr;
    // What hops to the main thread holds the pane through this, weakly.
    std::shared_ptr<KlxInspectorController*> self_;
    platform::Observation agents_, rules_, simplenotes_;
};

}  // namespace weft
