#pragma once

#include <memory>
#include <string>

namespace weft {

class KlxAttributeBrowserCellView;
class KlxAttributeBrowserModel;

// Fills one cell for one request: picks the policy by the row and the column's attribute and
// lets it set every control of the cell. Made for the request and dropped after it.
class KlxCellViewMaker {
public:
    // The column's identifier is the attribute it shows ("Name" for the first column).
    KlxCellViewMaker(long row, std::string identifier, KlxAttributeBrowserModel const* model, bool rowSelected);

    // Fills the recycled cell, or a new one when there is none.
    std::shared_ptr<KlxAttributeBrowserCellView> recycleOrMakeView(std::shared_ptr<KlxAttributeBrowserCellView> recycled);

    long row() const { return row_; }
    std::string const& identifier() const { return identifier_; }
    bool isFirstColumn() const { return identifier_ == "Name"; }
    KlxAttributeBrowserModel const* model() const { return model_; }
    bool rowSelected() const { return rowSelected_; }

private:
    long row_;
    std::string identifier_;
    KlxAttributeBrowserModel const* model_;
    bool rowSelected_;
};

// The text policy, and the base of the others: each sets the visibility of every control and
// every width again, so any recycled cell serves any row and column.
class KlxAttributeBrowserCellViewPolicy {
public:
    KlxAttributeBrowserCellViewPolicy(KlxAttributeBrowserCellView* result, KlxCellViewMaker const* maker)
        : result_(result), maker_(maker) {}
    virtual ~KlxAttributeBrowserCellViewPolicy() = default;

    // The policy the row and column ask for.
    static std::shared_ptr<KlxAttributeBrowserCellViewPolicy> For(KlxAttributeBrowserCellView* result,
                                                                  KlxCellViewMaker const* maker);

    void reset();
    virtual void setup();
    // The maker is valid only while the cell is made.
    void forget() { maker_ = nullptr; }

protected:
    // Hides every control but the ones the policy shows, and sets the widths.
    void layout(double iconWidth, double urlButtonWidth, double groupInfoWidth);
    KlxAttributeBrowserModel const* model() const;

    KlxAttributeBrowserCellView* result_;
    KlxCellViewMaker const* maker_;
};

class GroupHeaderCellViewPolicy : public KlxAttributeBrowserCellViewPolicy {
public:
    using KlxAttributeBrowserCellViewPolicy::KlxAttributeBrowserCellViewPolicy;
    void setup() override;
};

class FirstColumnCellViewPolicy : public KlxAttributeBrowserCellViewPolicy {
public:
    using KlxAttributeBrowserCellViewPolicy::KlxAttributeBrowserCellViewPolicy;
    void setup() override;
};

class BooleanCellViewPolicy : public KlxAttributeBrowserCellViewPolicy {
public:
    using KlxAttributeBrowserCellViewPolicy::KlxAttributeBrowserCellViewPolicy;
    void setup() override;
};

class URLCellViewPolicy : public KlxAttributeBrowserCellViewPolicy {
public:
    using KlxAttributeBrowserCellViewPolicy::KlxAttributeBrowserCellViewPolicy;
    void setup() override;
};

class ColorCellViewPolicy : public KlxAttributeBrowserCellViewPolicy {
public:
    using KlxAttributeBrowserCellViewPolicy::KlxAttributeBrowserCellViewPolicy;
    void setup() override;
};

class ListCellViewPolicy : public KlxAttributeBrowserCellViewPolicy {
public:
    using KlxAttributeBrowserCellViewPolicy::KlxAttributeBrowserCellViewPolicy;
    void setup() override;
};

}  // namespace weft
