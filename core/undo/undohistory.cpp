/*
 * Keeps the done steps and the undone ones in a single vector, split by index_: those before it
 * can be undone, those from it on redone. A push goes to the innermost open group if there is one,
 * otherwise into the vector, where it discards the undone steps and trims the oldest. A closing
 * group passes its content through the same push, so nested groups end up as one step. bytes_ must
 * equal the sum of the sizes held, so every change to the vector or to a step's size updates it.
 */
#include "core/undo/undohistory.h"

#include <iterator>
#include <utility>

namespace core {

class UndoHistory::GroupStep : public Step {
public:
    void add(std::unique_ptr<Step> step) { steps_.push_back(std::move(step)); }
    // Room for one more step, so that closing a group inside this one needs no memory.
    void reserveOne() { steps_.reserve(steps_.size() + 1); }
    bool isEmpty() const { return steps_.empty(); }
    // Needs a group of exactly one step, and leaves a null pointer in it, so the group must be
    // dropped afterwards.
    std::unique_ptr<Step> takeOnly() { return std::move(steps_.front()); }
    std::size_t size() const { return steps_.size(); }

    void undo() override
    {
        // Newest first, because each step expects the state that it left behind itself.
        for (auto it = steps_.rbegin(); it != steps_.rend(); ++it)
            (*it)->undo();
    }
    void redo() override
    {
        for (const auto& step : steps_)
            step->redo();
    }
    std::size_t bytes() const override
    {
        std::size_t sum = 0;
        for (const auto& step : steps_)
            sum += step->bytes();
        return sum;
    }

private:
    std::vector<std::unique_ptr<Step>> steps_;
};

UndoHistory::Group::Group(UndoHistory& history)
    : history_(history)
{
    history_.beginGroup();
}

UndoHistory::Group::~Group()
{
    history_.endGroup();
}

UndoHistory::Command::Command(UndoHistory& history)
    : history_(history)
    , outermost_(history.openCommands_++ == 0)
{
}

UndoHistory::Command::~Command()
{
    --history_.openCommands_;
}

UndoHistory::NoOpenGroup::NoOpenGroup()
    : std::logic_error("UndoHistory::endGroup() without an open group")
{
}

UndoHistory::UndoHistory()
{
    reserveTop();
}

// Room for every step the bounds allow and the one pushed beyond them, so that a group closing
// needs no memory: it closes from a destructor, on the way out of a failed command too.
void UndoHistory::reserveTop()
{
    steps_.reserve(std::size_t(countLimit_) + 1);
}

UndoHistory::~UndoHistory() = default;

void UndoHistory::push(std::unique_ptr<Step> step)
{
    // Inside a group nothing else happens yet: the undone steps, the byte count and the serials
    // change only when the outermost group closes with something in it.
    if (!open_.empty()) {
        open_.back()->add(std::move(step));
        return;
    }
    // The steps undone are gone with a new one.
    for (std::size_t i = index_; i < steps_.size(); ++i)
        bytes_ -= steps_[i].bytes;
    steps_.erase(steps_.begin() + std::ptrdiff_t(index_), steps_.end());
    // The size is read before the step is moved into the vector, as `step` is null after that.
    const std::size_t size = step->bytes();
    steps_.push_back({ std::move(step), size, nextSerial_++ });
    bytes_ += size;
    index_ = steps_.size();
    trim();
}

void UndoHistory::beginGroup()
{
    auto group = std::make_unique<GroupStep>();
    // The parent gets its room now, while a failed allocation can still be reported by the
    // caller's beginGroup().
    if (!open_.empty())
        open_.back()->reserveOne();
    open_.push_back(std::move(group));
}

void UndoHistory::endGroup()
{
    if (open_.empty())
        throw NoOpenGroup();
    std::unique_ptr<GroupStep> group = std::move(open_.back());
    // The group leaves open_ before it is pushed; otherwise push() would add it to itself instead
    // of to its parent or the history.
    open_.pop_back();
    if (group->isEmpty())
        return;
    if (group->size() == 1)
        push(group->takeOnly());
    else
        push(std::move(group));
}

void UndoHistory::trim()
{
    std::size_t drop = 0;
    std::size_t kept = bytes_;
    // With a limit of 50 bytes and steps of 40, 30 and 10, the first is dropped and 40 bytes
    // remain. index_ stands at the end when push() calls this and one step always stays, so
    // lowering it by `drop` leaves at least 1.
    while (steps_.size() - drop > 1 && (steps_.size() - drop > std::size_t(countLimit_) || kept > byteLimit_))
        kept -= steps_[drop++].bytes;
    if (drop == 0)
        return;
    steps_.erase(steps_.begin(), steps_.begin() + std::ptrdiff_t(drop));
    bytes_ = kept;
    index_ -= drop;
}

void UndoHistory::undo()
{
    if (!canUndo())
        return;
    Held& held = steps_[--index_];
    held.step->undo();
    // The size is taken again because undoing may change what the step keeps: from 10 to 25 bytes,
    // the total rises by 15.
    bytes_ -= held.bytes;
    held.bytes = held.step->bytes();
    bytes_ += held.bytes;
}

void UndoHistory::redo()
{
    if (!canRedo())
        return;
    Held& held = steps_[index_++];
    held.step->redo();
    bytes_ -= held.bytes;
    held.bytes = held.step->bytes();
    bytes_ += held.bytes;
}

void UndoHistory::clear()
{
    // nextSerial_ is not reset, so serials given before a clear do not come back.
    steps_.clear();
    index_ = 0;
    bytes_ = 0;
}

void UndoHistory::setLimits(int count, std::size_t bytes)
{
    countLimit_ = count;
    byteLimit_ = bytes;
    reserveTop();
}

} // namespace core
