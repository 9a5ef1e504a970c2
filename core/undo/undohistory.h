#pragma once

// A grid's undo history: steps that were done, undone one at a time newest first and redone in
// turn. It is bounded twice: by the number of steps (100) and by the bytes of text the steps
// keep together (64 MiB); a push that goes beyond either drops the oldest steps first. The
// newest step always stays, so the command just done can be undone once even when it alone
// keeps more than the bound: what it keeps is what the grid held a moment ago, so it costs no
// more than the grid did, and it goes with the next push.
//
// Steps are pushed after they were done: push() does not run them. Steps pushed while a Group
// is open are one step, undone in reverse and redone in order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace core {

class UndoHistory {
public:
    class Step {
    public:
        virtual ~Step() = default;
        virtual void undo() = 0;
        virtual void redo() = 0;
        // The bytes of text it keeps, at the moment (undoing may swap what it keeps).
        virtual std::size_t bytes() const = 0;
    };

    static constexpr int kCountLimit = 100;
    static constexpr std::size_t kByteLimit = std::size_t(64) << 20;

    UndoHistory();
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // A group of steps, open for as long as it lives: what is pushed meanwhile is one step
    // when it closes, on every path out of the scope. Groups nest; an empty one leaves no step.
    class Group {
    public:
        explicit Group(UndoHistory& history);
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

    private:
        UndoHistory& history_;
    };

    // A window's command over the history, for as long as it lives. A command run from within
    // another (a handler calling a handler) is part of the outer one, which alone records.
    class Command {
    public:
        explicit Command(UndoHistory& history);
        ~Command();
        Command(const Command&) = delete;
        Command& operator=(const Command&) = delete;
        bool outermost() const { return outermost_; }

    private:
        UndoHistory& history_;
        bool outermost_;
    };

    // Closing a group that is not open: a caller's fault, which no user action can cause.
    class NoOpenGroup : public std::logic_error {
    public:
        NoOpenGroup();
    };

    void push(std::unique_ptr<Step> step);
    // The pair that Group calls; endGroup() without beginGroup() throws NoOpenGroup.
    void beginGroup();
    void endGroup();

    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ < steps_.size(); }
    void undo();
    void redo();
    void clear();

    // The steps held and how many of them are done.
    int count() const { return int(steps_.size()); }
    int index() const { return int(index_); }
    // The bytes the steps keep together.
    std::size_t bytes() const { return bytes_; }
    // A number of its own for each step pushed, never given twice: the i-th step held.
    std::uint64_t serial(int i) const { return steps_[std::size_t(i)].serial; }

    // Other bounds (for tests and benchmarks); they apply from the next push on.
    void setLimits(int count, std::size_t bytes);

private:
    class GroupStep;
    struct Held {
        std::unique_ptr<Step> step;
        std::size_t bytes;
        std::uint64_t serial;
    };
    void trim();
    void reserveTop();

    std::vector<Held> steps_;
    std::size_t index_ = 0;
    std::size_t bytes_ = 0;
    std::vector<std::unique_ptr<GroupStep>> open_;
    int openCommands_ = 0;
    int countLimit_ = kCountLimit;
    std::size_t byteLimit_ = kByteLimit;
    std::uint64_t nextSerial_ = 1;
};

} // namespace core
