#pragma once

// A grid's undo history: steps that were done, undone one at a time newest first and redone in
// turn. It is bounded twice: by the number of steps (100) and by the bytes of text the steps
// keep together (64 MiB); a push that goes beyond either drops the oldest steps first. The
// newest step always stays, so the command just done can be undone once even when it alone
// keeps more than the bound: what it keeps is what the grid held a moment ago, so it costs no
// more than the grid did, and it goes with the next push.
//
// Steps are pushed after they were done: push() does not run them. Steps pushed between
// beginGroup() and endGroup() are one step, undone in reverse and redone in order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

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

    void push(std::unique_ptr<Step> step);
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
    class Group;
    struct Held {
        std::unique_ptr<Step> step;
        std::size_t bytes;
        std::uint64_t serial;
    };
    void trim();

    std::vector<Held> steps_;
    std::size_t index_ = 0;
    std::size_t bytes_ = 0;
    std::vector<std::unique_ptr<Group>> open_;
    int countLimit_ = kCountLimit;
    std::size_t byteLimit_ = kByteLimit;
    std::uint64_t nextSerial_ = 1;
};

} // namespace platform
