/*
 * Checks the desktop and widget helpers of platform: message boxes, the guard around commands,
 * modal runs, the decimal separator, the x87 set-up, number shortening and the animated clip.
 * Table-driven tests come in pairs, where the _data slot fills rows and the slot of the same name
 * fetches one row per run. Box tests hand an action to uitest::expectBox() and compare the SeenBox
 * it returns. Some tests change process-wide state, such as the decimal separator, and so set a
 * known value before they check. main() has to choose the locale before the application exists,
 * since two tests expect the comma that follows from it.
 */
#include "core/number/errors.h"
#include "platform/desktop/decimalseparator.h"
#include "platform/desktop/fpu.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/modalrun.h"
#include "platform/widgets/animation.h"
#include "platform/widgets/shorten.h"
#include "tests/support/widgettest.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <new>
#include <optional>
#include <stdexcept>

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after every data row, not just once per slot. A
    // row whose own checks all passed still fails if unexpectedBoxes() is not empty at its end.
    void init() { uitest::watchForUnexpectedBoxes(); }
    void cleanup() { QCOMPARE(uitest::unexpectedBoxes(), QStringList()); }

    void messageBox_data();
    void messageBox();
    void guardedShowsErrorWithFullStop();
    void guardedShowsTheWholeMessage();
    void guardedLetsSuccessPass();
    void guardedShowsEveryException_data();
    void guardedShowsEveryException();
    void throwingHandlerLeavesEventLoopRunning();
    void boxText_data();
    void boxText();
    void errorText_data();
    void errorText();
    void hugeQuoteFitsTheScreen();
    void typedMarkupShowsAsText();
    void modalRunsOnceAtATime_data();
    void modalRunsOnceAtATime();

    void separatorFrom_data();
    void separatorFrom();
    void separatorReadFromSystemLocale();
    void localeChangeReReadsSeparator();

    void fpuSetUpFromAnyStartingMode();

    void shortening_data();
    void shortening();
    void clipFramesDraw();
};

void TestPlatform::messageBox_data()
{
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("title");
    // The icon is held as an int, so that a mismatch prints both numbers.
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
    // The whole list is compared, so an extra button or a translated label fails as well.
    QCOMPARE(seen.buttons, QStringList { QStringLiteral("OK") });
}

void TestPlatform::guardedShowsErrorWithFullStop()
{
    QWidget parent;
    uitest::activate(&parent);
    const uitest::SeenBox seen = uitest::expectBox([&] {
        // The exception text ends without a full stop and the box text below has one: it is added
        // on the way to the box, not by the code that throws.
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
        platform::guarded(&parent, [] {
            // The length 3 is passed because a string built from the literal alone would end at
            // the NUL. The literal is split after \0 because "\02" would be read as one octal
            // escape, giving two characters instead of three.
            throw core::ConversionError::notAnInteger(std::string("1\0"
                                                                  "2",
                3));
        });
    });
    QCOMPARE(seen.text, QStringLiteral("'1") + QChar(0) + QStringLiteral("2' is not a valid integer value."));
}

void TestPlatform::guardedLetsSuccessPass()
{
    int runs = 0;
    // Without an exception there is nothing to show, so a null parent will do here. The count also
    // catches a command that is run twice.
    platform::guarded(nullptr, [&] { ++runs; });
    QCOMPARE(runs, 1);
}

void TestPlatform::guardedShowsEveryException_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // Only the command error shows its own message, with a full stop added. The other kinds show a
    // fixed Portuguese sentence, so library wording such as "vector::_M_range_check" does not
    // reach the user.
    QTest::newRow("command error") << 0 << "Floating point overflow.";
    QTest::newRow("no memory") << 1 << "Memória insuficiente: o comando foi interrompido.";
    QTest::newRow("index out of range") << 2 << "Erro interno: o comando foi interrompido.";
    QTest::newRow("not an exception") << 3 << "Erro interno: o comando foi interrompido.";
}

void TestPlatform::guardedShowsEveryException()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QWidget parent;
    uitest::activate(&parent);
    bool after = false;
    const uitest::SeenBox seen = uitest::expectBox([&] {
        platform::guarded(&parent, [&] {
            // No case needs a break, as each one leaves by throwing. The int 42 does not derive
            // from std::exception, so a handler for that class would miss it and only a catch-all
            // stops it.
            switch (kind) {
            case 0:
                throw core::ArithmeticError::overflow();
            case 1:
                throw std::bad_alloc();
            case 2:
                throw std::out_of_range("vector::_M_range_check");
            default:
                throw 42;
            }
            after = true;
        });
    });
    QCOMPARE(seen.title, QStringLiteral("Error"));
    QCOMPARE(seen.text, text);
    QCOMPARE(int(seen.icon), int(QMessageBox::Critical));
    QVERIFY(!after);
}

// A handler run by a click from the event loop throws: the box shows, and the loop goes on.
void TestPlatform::throwingHandlerLeavesEventLoopRunning()
{
    QWidget parent;
    QPushButton button(&parent);
    // at(5) on a two-character string throws std::out_of_range. guarded() sits inside the slot
    // because Qt does not support exceptions that travel through its signal and event code.
    QObject::connect(&button, &QPushButton::clicked, &parent,
        [&] { platform::guarded(&parent, [] { (void)std::string("ab").at(5); }); });
    uitest::activate(&parent);
    const uitest::SeenBox seen = uitest::expectBox([&] {
        // The click is queued rather than made directly, so that the handler is called from event
        // processing, which qWait(0) sets going.
        QTimer::singleShot(0, &button, [&] { QTest::mouseClick(&button, Qt::LeftButton); });
        QTest::qWait(0);
    });
    QCOMPARE(seen.text, QStringLiteral("Erro interno: o comando foi interrompido."));
    // A timer started after the exception still has to fire, which shows that events are delivered
    // as before.
    bool later = false;
    QTimer::singleShot(0, [&] { later = true; });
    QTRY_VERIFY(later);
}

void TestPlatform::boxText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString suffix = QStringLiteral("' is not a valid floating point value.");
    const QString ellipsis(QChar(0x2026));
    const QString digits40 = QString(40, QLatin1Char('7'));

    QTest::newRow("normal length") << "'ab' is not a valid integer value."
                                   << "'ab' is not a valid integer value.";
    // The suffix has 38 characters and brings the closing quote. With the opening quote and 199 -
    // 38 - 1 = 160 digits the text is 199 long, the greatest length left whole.
    const QString justBelow = QLatin1Char('\'') + QString(199 - suffix.size() - 1, QLatin1Char('1')) + suffix;
    QTest::newRow("199 characters kept whole") << justBelow << justBelow;
    // One digit more, 161, makes 200 characters and starts the eliding. The quote keeps 40
    // characters at each end around the ellipsis, while the words after it stay whole, so 1 + 81 +
    // 38 = 120 characters are shown.
    const QString atLimit = QLatin1Char('\'') + QString(200 - suffix.size() - 1, QLatin1Char('1')) + suffix;
    QTest::newRow("200 characters elided") << atLimit
                                           << QLatin1Char('\'') + QString(40, QLatin1Char('1')) + ellipsis
            + QString(40, QLatin1Char('1')) + suffix;
    // The 1 and the 9 mark the two ends of the cell. Each counts among the 40 characters kept on
    // its side, which leaves room for 39 sevens.
    QTest::newRow("1 MiB cell") << QStringLiteral("'1") + QString(1 << 20, QLatin1Char('7'))
            + QLatin1Char('9') + suffix
                                << QStringLiteral("'1") + digits40.left(39) + ellipsis + digits40.left(39)
            + QLatin1Char('9') + suffix;
    // The quote runs from the first to the last ': a cell may hold quotes of its own.
    QTest::newRow("quotes inside the cell")
        << QLatin1Char('\'') + QString(100, QLatin1Char('\'')) + QString(200, QLatin1Char('x')) + suffix
        << QLatin1Char('\'') + QString(40, QLatin1Char('\'')) + ellipsis + QString(40, QLatin1Char('x'))
            + suffix;
    // With no quote to shorten, the same rule of 40 characters at each end applies to the whole
    // text.
    QTest::newRow("no quote") << QString(300, QLatin1Char('a'))
                              << QString(40, QLatin1Char('a')) + ellipsis + QString(40, QLatin1Char('a'));
    // U+1F600 is two UTF-16 units; the cut falls between them and keeps the pair whole.
    const QString face = QString::fromUcs4(U"\U0001F600");
    // 39 digits and the first unit of the pair make 40, so the kept part grows to 41 units to take
    // in the second. The same happens in mirror image at the tail.
    QTest::newRow("pair at the cut") << QLatin1Char('\'') + QString(39, QLatin1Char('1')) + face
            + QString(300, QLatin1Char('2')) + face + QString(39, QLatin1Char('3')) + suffix
                                     << QLatin1Char('\'') + QString(39, QLatin1Char('1')) + face + ellipsis
            + face + QString(39, QLatin1Char('3')) + suffix;
    // Each control character becomes one space, so "\r\n" gives two. The replacement does not
    // change the count: "1\n2\t3" is 5 characters and leaves 35 fours to reach 40, and "5\r\n6" is
    // 4 and leaves 36.
    QTest::newRow("line breaks in the kept ends")
        << QLatin1Char('\'') + QStringLiteral("1\n2\t3") + QString(300, QLatin1Char('4'))
            + QStringLiteral("5\r\n6") + suffix
        << QLatin1Char('\'') + QStringLiteral("1 2 3") + QString(35, QLatin1Char('4')) + ellipsis
            + QString(36, QLatin1Char('4')) + QStringLiteral("5  6") + suffix;
}

void TestPlatform::boxText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(platform::boxText(text), shown);
}

// A huge message is converted only in the parts the box keeps: the box shows the same text.
void TestPlatform::errorText_data()
{
    // The rows of boxText() are reused for their input only. errorText() does not read the shown
    // column, which is why the row added below leaves it empty.
    boxText_data();
    const std::string suffix = "' is not a valid floating point value";
    std::string accented = "'";
    for (int i = 0; i < (1 << 18); ++i)
        accented += i % 3 ? "\xc3\xa9" : "\xe2\x82\xac"; // é and €
    // Mixed character lengths make a cut at a byte offset liable to land inside a character. The
    // four-byte character just before the closing quote puts a surrogate pair in the kept tail.
    QTest::newRow("1 MiB of two- and three-byte characters")
        << QString::fromStdString(accented + "\xf0\x9f\x98\x80" + suffix) << QString();
}

void TestPlatform::errorText()
{
    QFETCH(QString, text);
    const std::string message = text.toStdString();
    // Both sides go through boxText() because errorText() may leave out the middle of a huge
    // message. The full stop is added even where the text already has one: "value." has to become
    // "value..".
    QCOMPARE(platform::boxText(platform::errorText(message)),
        platform::boxText(QString::fromStdString(message) + QLatin1Char('.')));
}

// The error box of a huge cell shows the quote elided and fits the screen.
void TestPlatform::hugeQuoteFitsTheScreen()
{
    QWidget parent;
    uitest::activate(&parent);
    QSize size;
    const std::string cell(1 << 20, '7');
    const uitest::SeenBox seen = uitest::expectBox([&] {
        // Queued before the throw, because the timer has to fire while the box is up and is the
        // active modal widget.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                size = box->frameGeometry().size();
        });
        platform::guarded(&parent, [&] { throw core::ConversionError::notAFloat(cell); });
    });
    // arg() replaces both places marked %1, so one string of 40 sevens fills both ends.
    QCOMPARE(seen.text,
        QStringLiteral("'%1…%1' is not a valid floating point value.").arg(QString(40, QLatin1Char('7'))));
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // A default QSize is -1 by -1 and would pass the comparison with the screen, so a size that
    // was never read has to fail here.
    QVERIFY(!size.isEmpty());
    QVERIFY2(size.width() <= screen.width() && size.height() <= screen.height(),
        qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
}

void TestPlatform::typedMarkupShowsAsText()
{
    QWidget parent;
    uitest::activate(&parent);
    // Starts as AutoText, so the check fails both when no box was found and when the box was left
    // at Qt's default. The text check alone would not do: text() returns the tags as typed even
    // where the label draws them as bold.
    Qt::TextFormat format = Qt::AutoText;
    const uitest::SeenBox seen = uitest::expectBox([&] {
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                format = box->textFormat();
        });
        platform::showError(&parent, QStringLiteral("'<b>1</b>' is not a valid floating point value."));
    });
    QCOMPARE(seen.text, QStringLiteral("'<b>1</b>' is not a valid floating point value."));
    QCOMPARE(format, Qt::PlainText);
}

void TestPlatform::modalRunsOnceAtATime_data()
{
    QTest::addColumn<bool>("closedFirst");
    QTest::newRow("asked again while shown") << false;
    QTest::newRow("asked again once closed, its loop not yet returned") << true;
}

// Asked for while its loop runs, a modal window is neither prepared nor run again: Qt would
// only warn. Once that loop has returned, the next command runs it as before.
void TestPlatform::modalRunsOnceAtATime()
{
    QFETCH(bool, closedFirst);
    // Makes Qt's warning about a second exec() a failure, since it would otherwise only be
    // printed.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Recursive call")));
    QWidget parent;
    uitest::activate(&parent);
    QDialog dialog(&parent);
    int prepared = 0;
    // Starts with a value, so the later has_value() check passes only if the inner runModal()
    // really returned an empty result.
    std::optional<int> again = 0;
    QTimer::singleShot(0, &dialog, [&] {
        // A loop above the dialog's own, which cannot return before this one has.
        QEventLoop above;
        QTimer::singleShot(0, &above, [&] {
            // reject() hides the dialog, but its exec() cannot return while the loop above is
            // still on the stack. The dialog is then invisible and yet running, so visibility
            // alone does not tell whether it may be run.
            if (closedFirst)
                dialog.reject();
            again = platform::runModal(&dialog, [&] { ++prepared; });
            // The refused call must leave the dialog as it was: still shown, or still closed.
            QCOMPARE(dialog.isVisible(), !closedFirst);
            above.quit();
        });
        above.exec();
        // Skipped after reject(), because accept() would overwrite the result and the first run
        // would report Accepted.
        if (!closedFirst)
            dialog.accept();
    });
    const std::optional<int> first = platform::runModal(&dialog, [&] { ++prepared; });
    // -1 is neither Rejected (0) nor Accepted (1), so an empty result cannot pass for a closed
    // dialog.
    QCOMPARE(first.value_or(-1), closedFirst ? int(QDialog::Rejected) : int(QDialog::Accepted));
    QVERIFY(!again.has_value());
    QCOMPARE(prepared, 1);

    QTimer::singleShot(0, &dialog, [&] { dialog.accept(); });
    // The same dialog object is run again, so the block on a second run must end when the first
    // loop returns.
    QCOMPARE(platform::runModal(&dialog, [&] { ++prepared; }).value_or(-1), int(QDialog::Accepted));
    QCOMPARE(prepared, 2);
}

void TestPlatform::separatorFrom_data()
{
    QTest::addColumn<QString>("decimalPoint");
    QTest::addColumn<char>("separator");
    QTest::newRow("comma") << "," << ',';
    QTest::newRow("full stop") << "." << '.';
    // Only the first character counts. The rows after this one fall back to the full stop: no
    // character at all, one beyond the range of a char, and NUL.
    QTest::newRow("first of several") << ",." << ',';
    QTest::newRow("empty") << "" << '.';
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
    // '#' stands for a value that no locale supplies, so the comma can only come from the reading
    // that follows.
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
    // sendEvent() delivers before it returns, so the separator can be checked at once without
    // running an event loop.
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
#if !(defined(__x86_64__) || defined(__i386__))
    QSKIP("no x87 on this target: the set-up does nothing");
#else
    // The control word read and written by the instructions themselves, apart from the set-up's own
    // route (glibc's macros on Linux).
    const auto read = [] {
        // fnstcw stores the control word without first waiting for pending floating-point faults.
        std::uint16_t word;
        __asm__ volatile("fnstcw %0" : "=m"(word));
        return word;
    };
    const auto write = [](std::uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word)); };
    const std::uint16_t saved = read();
    // Single precision (00), rounding towards zero (11); the masks stay set so nothing can trap here.
    write(static_cast<std::uint16_t>((saved & ~0xF00) | 0xC00));
    // If the saved word was 0x37F, for example, the set-up now starts from 0xC7F: the precision
    // bits 0x300 are clear and the rounding bits 0xC00 are set, the opposite of what is checked
    // below.
    platform::setUpFpu();
    const std::uint16_t word = read();
    // Restored before the checks, because a failing QCOMPARE returns at once and would leave the
    // altered mode to the tests that follow.
    write(saved);
    QCOMPARE(word & 0x300, 0x300); // 64-bit significand
    QCOMPARE(word & 0xC00, 0); // to nearest
    QCOMPARE(word & 0x3F, 0x3F); // every fault masked
#endif
}

// Widths in characters of a fixed-pitch font, so that each row names the exact result.
void TestPlatform::shortening_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("characters");
    QTest::addColumn<QString>("shown");
    const QString e(QChar(0x2026));
    // 20 characters in the room of 20: a text that fits exactly is left alone.
    QTest::newRow("fits") << "2,22044604925031E-16" << 20 << "2,22044604925031E-16";
    // The exponent takes 4 places and the ellipsis 1, so 11 - 5 = 6 are left for "2,2204".
    QTest::newRow("tiny value keeps its exponent") << "2,22044604925031E-16" << 11 << "2,2204" + e + "E-16";
    QTest::newRow("negative, positive exponent") << "-1,98214004129741E+25" << 12 << "-1,9821" + e + "E+25";
    // The blank at the end belongs to the kept tail: "e-300 " takes 6 places and the ellipsis 1,
    // which leaves 2 of the 9 for the blank and the 1 in front.
    QTest::newRow("lower-case e and blanks") << " 1,5e-300 " << 9 << " 1" + e + "e-300 ";
    QTest::newRow("no exponent: digits cut at the end") << "5,00000000000001" << 8 << "5,00000" + e;
    // An E inside other text is no exponent, so the cut is at the end: 5 characters and the
    // ellipsis.
    QTest::newRow("not a number") << "abcE-16xyz" << 6 << "abcE-" + e;
    QTest::newRow("exponent without digits") << "2,5E-" << 4 << "2,5" + e;
    // Keeping "E+25" and the ellipsis would leave 6 - 5 = 1 place, enough for the minus sign but
    // for no digit. The exponent is given up and "-1,98" is shown instead.
    QTest::newRow("no room for a digit: cut at the end") << "-1,98214004129741E+25" << 6 << "-1,98" + e;
}

void TestPlatform::shortening()
{
    QFETCH(QString, text);
    QFETCH(int, characters);
    QFETCH(QString, shown);
    QFont font(QStringLiteral("Liberation Mono")); // installed with the build, on every platform
    font.setStyleHint(QFont::Monospace);
    const QFontMetrics metrics(font);
    const int one = metrics.horizontalAdvance(u'0');
    // The rows count the ellipsis as one character. This fails early if the font in use draws it
    // at another width, which would make the expected texts meaningless.
    QCOMPARE(metrics.horizontalAdvance(QChar(0x2026)), one);
    QCOMPARE(platform::shortenToWidth(text, metrics, characters * one), shown);
}

// Every frame of the clip draws something, from SVGs or from the PNGs rendered of them: a frame
// missing from the resources would draw nothing and fail no other way.
void TestPlatform::clipFramesDraw()
{
    platform::Animation clip;
    clip.resize(clip.sizeHint());
    clip.setActive(true);
    QSet<int> drawn;
    // The macro evaluates the lambda again and again until it returns true or 5 seconds have
    // passed, hence the call on the spot. The set lives outside it and gathers frames from poll to
    // poll; a frame seen twice counts once.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QImage image(clip.size(), QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds undefined pixels, so it has to be cleared before the alpha test
            // can mean anything.
            image.fill(Qt::transparent);
            clip.render(&image);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) > 0) {
                        // One pixel that is not fully transparent is enough to count the frame. A
                        // frame that leaves the image empty is never added, so the set stays short
                        // of kFrameCount and the wait times out.
                        drawn.insert(clip.currentFrame());
                        return drawn.size() == platform::Animation::kFrameCount;
                    }
            return false;
        }(),
        5000);
}

int main(int argc, char** argv)
{
    // Set before QApplication is built, because Qt takes the system locale from the environment.
    // LC_ALL overrides the other locale variables, so the machine's own settings do not affect the
    // result.
    qputenv("LC_ALL", "pt_BR.UTF-8");
    QApplication app(argc, argv);
    TestPlatform test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_platform.moc"
