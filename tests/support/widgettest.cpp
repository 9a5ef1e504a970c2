#include "tests/support/widgettest.h"

#include "platform/desktop/fpu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace uitest {
namespace {

// Run by hand, a widget test still needs no display: the offscreen platform unless one is
// named, and the FPU as the program sets it. Set before QTEST_MAIN creates the application.
[[maybe_unused]] const bool g_beforeTheApplication = [] {
    platform::setUpFpu();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();

bool g_expecting = false;
QList<SeenBox> g_seen;
QStringList g_unexpected;
QPointer<QTimer> g_watcher;

SeenBox describe(const QMessageBox* box)
{
    SeenBox seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (const QAbstractButton* button : box->buttons())
        seen.buttons << button->text();
    return seen;
}

// Answers the boxes that are open now: recorded when expected, else reported.
void answerOpenBoxes()
{
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box || !box->isVisible())
            continue;
        if (g_expecting)
            g_seen << describe(box);
        else
            g_unexpected << box->windowTitle() + QStringLiteral(": ") + box->text();
        const auto buttons = box->buttons();
        if (!buttons.isEmpty())
            buttons.first()->click();
        else
            box->reject();
    }
}

bool anyButtonDown(const QWidget* window)
{
    const auto buttons = window->findChildren<QAbstractButton*>();
    return std::any_of(
        buttons.begin(), buttons.end(), [](const QAbstractButton* button) { return button->isDown(); });
}

} // namespace

SeenBox expectBox(const std::function<void()>& action)
{
    g_expecting = true;
    g_seen.clear();
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &answerOpenBoxes);
    poll.start();
    QPointer<QWidget> active = QApplication::activeWindow();
    action();
    (void)QTest::qWaitFor([] { return !g_seen.isEmpty(); }, 5000); // none seen: failed below
    poll.stop();
    g_expecting = false;
    // A desktop gives the activation back to the window the box came from; offscreen does not.
    if (active && active->isVisible() && QApplication::activeWindow() != active)
        activate(active);
    if (g_seen.size() != 1) {
        QTest::qFail(qPrintable(QStringLiteral("expected one message box, saw %1").arg(g_seen.size())),
            __FILE__, __LINE__);
        return {};
    }
    return g_seen.first();
}

void whileModal(QWidget* dialog, const std::function<void()>& action, const std::function<void()>& whileOpen)
{
    bool ran = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!ran && dialog->isVisible() && QApplication::activeModalWidget() == dialog) {
            ran = true;
            poll.stop();
            whileOpen();
            if (dialog->isVisible())
                QTimer::singleShot(0, dialog, [dialog] { dialog->hide(); });
        }
    });
    poll.start();
    action();
    poll.stop();
    if (!ran)
        QTest::qFail("the modal dialog did not open", __FILE__, __LINE__);
}

void watchForUnexpectedBoxes()
{
    g_unexpected.clear();
    if (!g_watcher) {
        g_watcher = new QTimer(qApp);
        g_watcher->setInterval(20);
        QObject::connect(g_watcher, &QTimer::timeout, [] {
            if (!g_expecting)
                answerOpenBoxes();
        });
        g_watcher->start();
    }
}

QStringList unexpectedBoxes()
{
    QStringList boxes;
    boxes.swap(g_unexpected);
    return boxes;
}

QList<QWidget*> controlsOf(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (widget->window() == window && !name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            controls.append(widget);
    }
    return controls;
}

void activate(QWidget* window)
{
    window->show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) // no stacking there
        window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void pressAlt(QWidget* window, char letter)
{
    activate(window);
    // Through the window, as the window system delivers keys: shortcuts first, then the
    // focused widget.
    QTest::keyClick(window->windowHandle(), letter, Qt::AltModifier);
    // An accelerator holds its button down and clicks it when the animation ends; the click
    // runs its handler to the end (a modal window's own loop included) before the wait looks
    // again. No button down: no enabled button took the letter.
    const QPointer<QWidget> target = window;
    QTRY_VERIFY_WITH_TIMEOUT(!target || !anyButtonDown(target), 10000);
}

void clickInto(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void clickIndicator(QWidget* box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

} // namespace uitest
