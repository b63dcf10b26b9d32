#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"
#include "model/collections/NodeVector.h"
#include "model/nodes/NoteHandle.h"
#include "views/framework/CommandPolicy.h"
#include "views/framework/DrawingPolicy.h"
#include "views/framework/LayoutPolicy.h"

namespace weft {

class ColumnLayout;
class CorvelTab;
class DC;
class Hypertext;
class LayoutInfo;
class Node;

// What one tab remembers of its view: the container shown, the view type with the drawing,
// layout and command policies that implement it, zoom, scroll, selection, expansion and the
// settings of the attribute browser and treemap. Notes are held by identity, so a state
// whose container has been destroyed reads as invalid. Main thread only.
class ViewState {
public:
    enum ViewType : std::int32_t {
        kMap = 0,
        kOutline = 1,
        kChart = 2,
        kAttributeBrowser = 3,
        kTimeline = 4,
        kTreemap = 5,
        kNone = 6,
    };

    // The drawing and layout policies of one view type.
    struct Policies {
        std::shared_ptr<DrawingPolicy> drawing;
        std::shared_ptr<LayoutPolicy> layout;
    };
    using PolicyMaker = std::function<Policies()>;

    // The view types bring their own policies; a type without a maker gets the do-nothing
    // drawing and layout policies. An empty maker removes the type's maker.
    static void InstallPolicyMaker(ViewType type, PolicyMaker maker);

    ViewState();
    ViewState(ViewState const& other);
    ViewState& operator=(ViewState const&) = delete;
    virtual ~ViewState() = default;
    virtual std::unique_ptr<ViewState> copy() const { return std::make_unique<ViewState>(*this); }

    // View type.
    void beMap();
    // The map again, with the policies it had when it gave way to another view.
    void beMapWith(Policies kept);
    void beOutline();
    void beChart();
    void beAttributeBrowser();
    void beTimeline();
    void beTreemap();
    // Makes the policies of the view type while the state still has the do-nothing drawing.
    void setPolicies();
    std::int32_t viewType() const { return viewType_; }
    void setViewType(std::int32_t type) { viewType_ = type; }
    bool isMap() const { return viewType_ == kMap; }
    bool isOutline() const { return viewType_ == kOutline; }
    bool isChart() const { return viewType_ == kChart; }
    bool isAttributeBrowser() const { return viewType_ == kAttributeBrowser; }
    bool isTimeline() const { return viewType_ == kTimeline; }
    bool isTreemap() const { return viewType_ == kTreemap; }
    std::string viewTypeString() const;
    bool hasViewType(std::string const& name) const { return name == viewTypeString(); }
    bool showingColumns() const { return showColumns_ && viewType_ == kOutline; }

    // Policies; the state owns them and lets a replaced one go at once, though its view may
    // hold it until the next frame.
    DrawingPolicy* drawingPolicy() const { return drawingPolicy_.get(); }
    LayoutPolicy* layoutPolicy() const { return layoutPolicy_.get(); }
    Policies policies() const { return {drawingPolicy_, layoutPolicy_}; }
    std::shared_ptr<LayoutPolicy> sharedLayoutPolicy() const { return layoutPolicy_; }
    CommandPolicy* commandPolicy() const { return commandPolicy_.get(); }
    void setDrawingPolicy(std::shared_ptr<DrawingPolicy> policy);
    void setLayoutPolicy(std::shared_ptr<LayoutPolicy> policy);
    void setCommandPolicy(std::unique_ptr<CommandPolicy> policy);

    // Questions answered by the policies.
    void activate();
    bool hasAdornments() const;
    bool drawingLinks() const { return drawingPolicy_->DrawingLinks(); }
    bool canZoom() const { return drawingPolicy_->CanZoom(); }
    SFont fontFor(LayoutInfo const* record) const { return drawingPolicy_->GetFont(record); }
    bool hasShadow() const;
    void willDraw(SRect const& rect) { drawingPolicy_->WillDraw(rect); }
    void setDC(DC* dc) { drawingPolicy_->SetDC(dc); }
    ColumnLayout* columnLayout() const { return drawingPolicy_->Columns(); }
    SRect columnRectFor(LayoutInfo const* record, int column) const;
    std::string columnAttribute(int column) const { return drawingPolicy_->ColumnAttribute(column); }
    bool tabHasSettingsWidget() const { return drawingPolicy_->HasSettingsWidget(); }
    void tabSettingsFor(CorvelTab& tab, KlxMapView& view) { drawingPolicy_->EditSettings(tab, view); }
    double viewMargin() const { return layoutPolicy_->ViewMargin(); }
    void updateColumnLayout() { layoutPolicy_->WithColumnLayout(drawingPolicy_->Columns()); }
    int columnCount() const { return layoutPolicy_->ColumnCount(); }
    bool hasColumns() const { return layoutPolicy_->HasColumns(); }
    bool usesBackdrop() const { return layoutPolicy_ && layoutPolicy_->UsesBackdrop(); }
    // Both policies' text size: the base text size scaled by scale / 32.
    void updateScale(double scale);

    // Selection and expansion; notes that have gone are left out.
    NodeVector selection() const;
    void setSelection(NodeVector const& notes);
    void select(NodeVector const& notes) { setSelection(notes); }
    NodeVector expanded() const;
    void setExpanded(NodeVector const& notes);
    void expanded(NodeVector const& notes) { setExpanded(notes); }
    bool isExpanded(Node const* note) const;
    // Each note's ID number followed by a blank.
    std::string selectionString() const;
    std::string expandedString() const;
    // The notes named by such a text: reading stops at the first word that is not a number,
    // and numbers that name no note are skipped.
    static NodeVector nodesFromString(std::string const& text, Hypertext* document);

    std::string title() const;
    std::string shortTitle() const;
    bool invalid() const { return parent() == nullptr; }
    Hypertext* hypertext() const;

    // Plain properties.
    // A hidden container reads as none, as a destroyed one does.
    Node* parent() const;
    void setParent(Node* note) { parent_ = NoteHandle(note); }
    bool usingCheckboxes() const { return usingCheckboxes_; }
    void setUsingCheckboxes(bool flag) { usingCheckboxes_ = flag; }
    bool showColumns() const { return showColumns_; }
    void setShowColumns(bool flag) { showColumns_ = flag; }
    std::string const& columnString() const { return columnString_; }
    void setColumnString(std::string text) { columnString_ = std::move(text); }
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }
    SPoint scrollPos() const { return scrollPos_; }
    void setScrollPos(SPoint const& point) { scrollPos_ = point; }
    std::int64_t textTab() const { return textTab_; }
    void setTextTab(std::int64_t tab) { textTab_ = tab; }
    std::string const& attribute() const { return attribute_; }
    void setAttribute(std::string text) { attribute_ = std::move(text); }
    std::string const& container() const { return container_; }
    void setContainer(std::string text) { container_ = std::move(text); }
    std::string const& query() const { return query_; }
    void setQuery(std::string text) { query_ = std::move(text); }
    std::string const& action() const { return action_; }
    void setAction(std::string text) { action_ = std::move(text); }
    std::string const& queryLabel() const { return queryLabel_; }
    void setQueryLabel(std::string text) { queryLabel_ = std::move(text); }
    std::string const& actionLabel() const { return actionLabel_; }
    void setActionLabel(std::string text) { actionLabel_ = std::move(text); }
    std::string const& summaryAttribute() const { return summaryAttribute_; }
    void setSummaryAttribute(std::string text) { summaryAttribute_ = std::move(text); }
    std::string const& summaryMethod() const { return summaryMethod_; }
    void setSummaryMethod(std::string text) { summaryMethod_ = std::move(text); }
    bool sortDirection() const { return sortDirection_; }
    void setSortDirection(bool flag) { sortDirection_ = flag; }
    std::string const& sortAttribute() const { return sortAttribute_; }
    void setSortAttribute(std::string text) { sortAttribute_ = std::move(text); }
    std::string const& treemapExpression() const { return treemapExpression_; }
    void setTreemapExpression(std::string text) { treemapExpression_ = std::move(text); }
    std::string const& treemapColorExpression() const { return treemapColorExpression_; }
    void setTreemapColorExpression(std::string text) { treemapColorExpression_ = std::move(text); }
    std::string const& treemapBorderColorExpression() const { return treemapBorderColorExpression_; }
    void setTreemapBorderColorExpression(std::string text) {
        treemapBorderColorExpression_ = std::move(text);
    }
    PColor treemapColorStart() const { return treemapColorStart_; }
    void setTreemapColorStart(PColor const& colour) { treemapColorStart_ = colour; }
    PColor treemapColorEnd() const { return treemapColorEnd_; }
    void setTreemapColorEnd(PColor const& colour) { treemapColorEnd_ = colour; }
    double splitRatio() const { return splitRatio_; }
    void setSplitRatio(double ratio) { splitRatio_ = ratio; }

private:
    void become(ViewType type, std::unique_ptr<CommandPolicy> command);

    std::shared_ptr<DrawingPolicy> drawingPolicy_;
    std::shared_ptr<LayoutPolicy> layoutPolicy_;
    std::unique_ptr<CommandPolicy> commandPolicy_;
    std::int32_t viewType_ = kNone;
    bool usingCheckboxes_ = false;
    bool showColumns_ = false;
    std::string columnString_;
    double scale_ = 0;
    SPoint scrollPos_;
    std::int64_t textTab_ = 0;
    std::string attribute_;
    std::string container_;
    std::string query_;
    std::string action_;
    std::string queryLabel_;
    std::string actionLabel_;
    std::string summaryAttribute_;
    std::string summaryMethod_;
    bool sortDirection_ = false;
    std::string sortAttribute_;
    std::string treemapExpression_;
    std::string treemapColorExpression_;
    std::string treemapBorderColorExpression_ = "$Color";
    PColor treemapColorStart_{std::string("#FFFEF9")};
    PColor treemapColorEnd_{std::string("#CCD5BF")};
    NoteHandle parent_;
    std::vector<NoteHandle> selection_;
    std::vector<NoteHandle> expanded_;
    double splitRatio_ = 0.5;
};

}  // namespace weft
