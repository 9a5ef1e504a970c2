#pragma once

// The window benchmarks' answer to a message box: closed at once, as its OK button would,
// with the moment it was shown and the moment and size of its first paint stamped, so a
// figure can run from a click up to the box.

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QSize>
#include <QTimer>

#include <chrono>

namespace bench {

class AnswerBoxes : public QObject {
public:
    using Clock = std::chrono::steady_clock;
    // A box is answered as soon as it is shown, or only once it has been painted.
    enum class When { Shown, Painted };

    // Watches every box of the application from now until it is destroyed.
    explicit AnswerBoxes(When when)
        : when_(when)
    {
        qApp->installEventFilter(this);
    }

    Clock::time_point shownAt; // the last box shown
    Clock::time_point paintedAt; // the first paint since `size` was last emptied
    QSize size; // the box's frame at that paint; empty until a box is painted

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                shownAt = Clock::now();
                if (when_ == When::Shown)
                    QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
            }
        } else if (event->type() == QEvent::Paint && when_ == When::Painted) {
            auto* box = qobject_cast<QMessageBox*>(watched);
            if (box && box->isVisible()) {
                if (size.isEmpty()) {
                    paintedAt = Clock::now();
                    size = box->frameGeometry().size();
                }
                QTimer::singleShot(0, box, &QMessageBox::accept);
            }
        }
        return false;
    }

private:
    When when_;
};

} // namespace bench
