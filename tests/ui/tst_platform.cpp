/*
 * Checks message boxes, the decimal separator and the floating-point control word. A watch for
 * unexpected boxes starts before each test and must have found none afterwards, so a test that
 * wants a box opens it inside uitest::expectBox. The separator is shared by the whole program, so
 * the tests that read it first overwrite it with a marker. The control word also outlives a test
 * and is put back by the test that changes it.
 */
#include "core/errors.h"
#include "platform/decimalseparator.h"
#include "platform/fpu.h"
#include "platform/messagebox.h"
#include "tests/support/uitest.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QTest>
#include <QTimer>

#include <fpu_control.h>

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init() before and cleanup() after each test function, and again for each data
    // row, so a stray box is charged to the row that opened it.
    void init() { uitest::watchForUnexpectedBoxes(); }
    void cleanup() { QCOMPARE(uitest::unexpectedBoxes(), QStringList()); }

    void messageBox_data();
    void messageBox();
    void guardedShowsErrorWithFullStop();
    void guardedShowsTheWholeMessage();
    void guardedLetsSuccessPass();
    void typedMarkupShowsAsText();

    void separatorFrom_data();
    void separatorFrom();
    void separatorReadFromSystemLocale();
    void localeChangeReReadsSeparator();

    void fpuSetUpFromAnyStartingMode();
};

void TestPlatform::messageBox_data()
{
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("title");
    // The icon travels as int, and messageBox() casts the icon it saw in the same way, because
    // QCOMPARE needs one type on both sides.
    QTest::addColumn<int>("icon");
    QTest::newRow("warning") << true << "Warning" << int(QMessageBox::Warning);
    QTest::newRow("error") << false << "Error" << int(QMessageBox::Critical);
}

void TestPlatform::messageBox()
{
    QFETCH(bool, warning);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QWidget parent;
    uitest::activate(&parent);
    const QString text = QStringLiteral("Favor Informar a ordem da matriz.");
    const uitest::SeenBox seen = uitest::expectBox([&] {
        if (warning)
            platform::showWarning(&parent, text);
        else
            platform::showError(&parent, text);
    });
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.text, text);
    QCOMPARE(int(seen.icon), icon);
    // Comparing the whole list also rules out a second button beside OK.
    QCOMPARE(seen.buttons, QStringList { QStringLiteral("OK") });
}

void TestPlatform::guardedShowsErrorWithFullStop()
{
    QWidget parent;
    uitest::activate(&parent);
    const uitest::SeenBox seen = uitest::expectBox([&] {
        // Thrown without a full stop; the text expected in the box has one.
        platform::guarded(&parent, [] { throw core::ConversionError("'ab' is not a valid integer value"); });
    });
    QCOMPARE(seen.title, QStringLiteral("Error"));
    QCOMPARE(seen.text, QStringLiteral("'ab' is not a valid integer value."));
}

// A NUL character that the user pasted is part of the quoted text, not its end.
void TestPlatform::guardedShowsTheWholeMessage()
{
    QWidget parent;
    uitest::activate(&parent);
    const uitest::SeenBox seen = uitest::expectBox([&] {
        // The length 3 is needed: built from the literal alone, the string would end at the NUL
        // and hold just "1". The literal is in two pieces because "\02" would be read as a single
        // octal escape.
        platform::guarded(&parent, [] { throw core::ConversionError::notAnInteger(std::string("1\0" "2", 3)); });
    });
    QCOMPARE(seen.text, QStringLiteral("'1") + QChar(0) + QStringLiteral("2' is not a valid integer value."));
}

void TestPlatform::guardedLetsSuccessPass()
{
    int runs = 0;
    // No parent and no box to expect: a call that succeeds has nothing to show.
    platform::guarded(nullptr, [&] { ++runs; });
    QCOMPARE(runs, 1);
}

void TestPlatform::typedMarkupShowsAsText()
{
    QWidget parent;
    uitest::activate(&parent);
    // AutoText would let Qt take the tags for markup. It is also the starting value, so a timer
    // that never finds the box fails the comparison below.
    Qt::TextFormat format = Qt::AutoText;
    const uitest::SeenBox seen = uitest::expectBox([&] {
        // Queued before the box opens, the timer fires in the box's own event loop, when the box
        // is the active modal widget. Its text alone cannot tell whether the tags would be
        // rendered.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                format = box->textFormat();
        });
        platform::showError(&parent, QStringLiteral("'<b>1</b>' is not a valid floating point value."));
    });
    QCOMPARE(seen.text, QStringLiteral("'<b>1</b>' is not a valid floating point value."));
    QCOMPARE(format, Qt::PlainText);
}

void TestPlatform::separatorFrom_data()
{
    QTest::addColumn<QString>("decimalPoint");
    QTest::addColumn<char>("separator");
    QTest::newRow("comma") << "," << ',';
    QTest::newRow("full stop") << "." << '.';
    // The first character decides, so ",." gives ','.
    QTest::newRow("first of several") << ",." << ',';
    QTest::newRow("empty") << "" << '.';
    // U+066B is not a single-byte character, so the result falls back to the full stop.
    QTest::newRow("arabic separator") << QString(QChar(0x066B)) << '.';
    QTest::newRow("nul") << QString(QChar(0)) << '.';
}

void TestPlatform::separatorFrom()
{
    QFETCH(QString, decimalPoint);
    QFETCH(char, separator);
    QCOMPARE(platform::separatorFrom(decimalPoint), separator);
}

// main() starts the application with Brazilian regional settings.
void TestPlatform::separatorReadFromSystemLocale()
{
    // No locale uses '#', so the ',' below can come only from reading the settings again.
    platform::setDecimalSeparator('#');
    platform::readDecimalSeparator();
    QCOMPARE(platform::decimalSeparator(), ',');
}

void TestPlatform::localeChangeReReadsSeparator()
{
    platform::watchLocaleChanges(*qApp);
    platform::watchLocaleChanges(*qApp); // a second call adds no second watcher
    platform::setDecimalSeparator('#');
    QEvent change(QEvent::LocaleChange);
    // sendEvent() delivers at once, so the separator can be checked on the next line.
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(platform::decimalSeparator(), ',');
    // Other events leave it alone.
    platform::setDecimalSeparator('#');
    QEvent other(QEvent::FontChange);
    QCoreApplication::sendEvent(qApp, &other);
    QCOMPARE(platform::decimalSeparator(), '#');
}

// Whatever mode the process starts in, the set-up leaves 64-bit significands, rounding to
// nearest and every fault masked.
void TestPlatform::fpuSetUpFromAnyStartingMode()
{
    fpu_control_t saved;
    _FPU_GETCW(saved);
    // Single precision, rounding towards zero; the masks stay set so nothing can trap here.
    const fpu_control_t odd = static_cast<fpu_control_t>((saved & ~0xF00) | _FPU_SINGLE | _FPU_RC_ZERO);
    // Starting from a word of 0x37F, odd is 0xC7F: the precision bits 0x300 go to zero for single,
    // and both rounding bits 0xC00 are set.
    _FPU_SETCW(odd);
    platform::setUpFpu();
    fpu_control_t word;
    _FPU_GETCW(word);
    // Restored before the comparisons, since a failing QCOMPARE returns at once and would skip
    // this.
    _FPU_SETCW(saved);
    QCOMPARE(word & 0x300, fpu_control_t(_FPU_EXTENDED));
    QCOMPARE(word & 0xC00, fpu_control_t(_FPU_RC_NEAREST));
    QCOMPARE(word & 0x3F, fpu_control_t(0x3F));
}

int main(int argc, char** argv)
{
    // Has to come before QApplication, so that Qt meets this locale when it first asks for the
    // system's. LC_ALL overrides LANG and the other LC_ variables, whatever the machine has set.
    qputenv("LC_ALL", "pt_BR.UTF-8");
    QApplication app(argc, argv);
    TestPlatform test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_platform.moc"
