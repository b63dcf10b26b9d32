#pragma once

namespace weft {

class KlxAttributeBrowserController;

// The table's rows as they look and act: heights, which rows select, which columns move, and
// the return and delete keys.
class KlxAttributeBrowserTableDelegate {
public:
    static constexpr double kGroupRowHeight = 36;
    static constexpr double kNoteRowHeight = 20;

    explicit KlxAttributeBrowserTableDelegate(KlxAttributeBrowserController* controller) : controller_(controller) {}

    bool isGroupRow(long row) const;
    double heightOfRow(long row) const;
    // Note rows only, and none while a pop-over over the browser is open.
    bool shouldSelectRow(long row) const;
    // The name column stays first.
    static bool shouldReorderColumn(long from, long to) { return from != 0 && to != 0; }
    void selectionDidChange();
    // Writes the columns' new order, without widths.
    void columnDidMove();
    void tableDidReceiveDeleteKey();
    void tableDidReceiveEnterKey();
    void editNameForRow(long row, long column);

private:
    KlxAttributeBrowserController* controller_;
};

}  // namespace weft
