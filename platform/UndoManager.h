#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace weft::platform {

// A window's history of edits: undo and redo stacks of named groups of restore steps.
//
// A step registered while the manager undoes becomes part of the redo entry, one registered
// while it redoes part of the undo entry; one registered otherwise starts or joins the open
// group and clears the redo stack. The registrations of one command form one group: callers
// may bracket them with BeginGroup and EndGroup, and a group opened by a registration alone
// closes when the current main-loop iteration ends. Records keep the manager weakly (it is
// made shared for that), so a closed window takes its history with it.
//
// Main thread only.
class UndoManager : public std::enable_shared_from_this<UndoManager> {
public:
    using Step = std::function<void()>;

    static std::shared_ptr<UndoManager> Make();
    UndoManager(UndoManager const&) = delete;
    UndoManager& operator=(UndoManager const&) = delete;

    // Groups nest; only the outermost one becomes an entry. An entry with no step is dropped.
    void BeginGroup();
    void EndGroup();
    int GroupingLevel() const { return level_; }

    void Register(Step step);
    // Names the entry being gathered, or the newest entry when none is.
    void SetActionName(std::string name);

    bool CanUndo() const;
    bool CanRedo() const;
    std::string UndoActionName() const;
    std::string RedoActionName() const;
    // Closes an open group, then runs the newest entry's steps, the last registered first.
    void Undo();
    void Redo();
    bool IsUndoing() const { return mode_ == Mode::kUndoing; }
    bool IsRedoing() const { return mode_ == Mode::kRedoing; }

private:
    struct Group {
        std::string name;
        std::vector<Step> steps;
    };
    enum class Mode { kIdle, kUndoing, kRedoing };

    UndoManager() = default;
    void CloseGroup();
    // Runs the newest entry of `from`, gathering what it registers into an entry of `to`.
    void Replay(std::vector<Group>& from, Mode mode);

    std::vector<Group> undo_;
    std::vector<Group> redo_;
    Group open_;
    int level_ = 0;
    Mode mode_ = Mode::kIdle;
    // Counts the groups opened by a registration alone, so a late closer leaves a newer one.
    std::uint64_t implicitGroup_ = 0;
    bool openedImplicitly_ = false;
};

}  // namespace weft::platform
