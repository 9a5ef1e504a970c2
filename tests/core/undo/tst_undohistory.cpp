#include "core/undo/undohistory.h"

#include <QObject>
#include <QTest>

#include <memory>
#include <stdexcept>

using core::UndoHistory;

namespace {

// A step that counts how often it was undone.
class CountedStep : public UndoHistory::Step {
public:
    explicit CountedStep(int& undone)
        : undone_(undone)
    {
    }
    void undo() override { ++undone_; }
    void redo() override { }
    std::size_t bytes() const override { return 1; }

private:
    int& undone_;
};

} // namespace

class TestUndoHistory : public QObject {
    Q_OBJECT
private slots:
    // Closing a group that was never opened, or closing one twice, is caught, and the history
    // goes on as it was: no group is left open that would swallow the next steps.
    void endGroupWithoutGroupIsCaught()
    {
        UndoHistory history;
        int undone = 0;
        QVERIFY_THROWS_EXCEPTION(UndoHistory::NoOpenGroup, history.endGroup());
        {
            UndoHistory::Group group(history);
            history.push(std::make_unique<CountedStep>(undone));
            history.push(std::make_unique<CountedStep>(undone));
        }
        QVERIFY_THROWS_EXCEPTION(std::logic_error, history.endGroup());
        history.push(std::make_unique<CountedStep>(undone));
        QCOMPARE(history.count(), 2);
        history.undo();
        QCOMPARE(undone, 1);
        history.undo();
        QCOMPARE(undone, 3);
    }
};

QTEST_APPLESS_MAIN(TestUndoHistory)
#include "tst_undohistory.moc"
