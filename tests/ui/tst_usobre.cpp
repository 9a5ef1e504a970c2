/*
 * Opens the about window from the main window and checks its looping animation and the two ways of
 * closing it. inAboutWindow presses the main window's button and runs each test's steps while the
 * window is modal. The animation is idle until the first showing and then runs on, even with the
 * window closed, so laterShowingsNeitherRestartNorStop opens and closes the window once before it
 * measures anything.
 */
#include "platform/widgets/animation.h"
#include "platform/widgets/speedbutton.h"
#include "tests/support/uitest.h"
#include "ui/USobre.h"
#include "ui/UVelquor.h"
#include "ui/windowset.h"

#include <QLineEdit>
#include <QSet>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Opens the about window from the main window's BitSobre and runs `body` inside it.
void inAboutWindow(const std::function<void()>& body)
{
    auto* bitSobre = FrmVelquor->findChild<platform::SpeedButton*>(QStringLiteral("BitSobre"));
    // QVERIFY leaves the function when the button is not found, so the click below does not get a
    // null pointer.
    QVERIFY(bitSobre);
    uitest::whileModal(
        FrmSobre, [bitSobre] { bitSobre->click(); }, body);
}

} // namespace

class TestUSobre : public uitest::ProgramTest {
    Q_OBJECT
private slots:
    void firstShowingStartsTheLoop();
    void laterShowingsNeitherRestartNorStop();
    void closes_data();
    void closes();
};

void TestUSobre::firstShowingStartsTheLoop()
{
    platform::Animation* clip = FrmSobre->Animate();
    QVERIFY(!clip->isActive());
    inAboutWindow([clip] {
        QVERIFY(clip->isActive());
        // Frames 1 to 8 in turn, then 1 again.
        QList<int> seen { clip->currentFrame() };
        // Polled while events run, the lambda records a frame each time it changes. Ten entries
        // leave room for the nine compared below even when the first 1 comes second.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (clip->currentFrame() != seen.last())
                    seen << clip->currentFrame();
                return seen.size() >= 10;
            }(),
            5000);
        const int first = seen.indexOf(1);
        QVERIFY2(first >= 0 && first + 8 < seen.size(), qPrintable(QString::number(seen.size())));
        for (int n = 0; n <= 8; ++n)
            QCOMPARE(seen[first + n], n % 8 + 1);
        FrmSobre->close();
    });
}

void TestUSobre::laterShowingsNeitherRestartNorStop()
{
    platform::Animation* clip = FrmSobre->Animate();
    inAboutWindow([] { FrmSobre->close(); });
    QVERIFY(clip->isActive()); // closing does not stop it
    QTRY_COMPARE_WITH_TIMEOUT(clip->currentFrame(), 3, 3000);
    int frameAtShowing = 0;
    inAboutWindow([&] {
        // A restart would put the clip back at its beginning, so frame 3 or later at this showing
        // tells that it ran on.
        frameAtShowing = clip->currentFrame();
        FrmSobre->close();
    });
    QVERIFY(clip->isActive());
    QVERIFY2(frameAtShowing >= 3, qPrintable(QString::number(frameAtShowing)));
}

void TestUSobre::closes_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("BitSobre") << 0;
    QTest::newRow("Alt+F") << 1;
}

void TestUSobre::closes()
{
    QFETCH(int, how);
    FrmVelquor->EdtOrd1()->setText(QStringLiteral("3"));
    bool closed = false;
    inAboutWindow([&] {
        if (how == 0)
            QTest::mouseClick(FrmSobre->BitSobre(), Qt::LeftButton);
        else
            uitest::pressAlt(FrmSobre, 'f');
        closed = !FrmSobre->isVisible();
    });
    QVERIFY(closed);
    QCOMPARE(FrmVelquor->EdtOrd1()->text(), QStringLiteral("3"));
    QVERIFY(FrmVelquor->isVisible());
}

QTEST_MAIN(TestUSobre)
#include "tst_usobre.moc"
