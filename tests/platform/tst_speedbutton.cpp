/*
 * Checks a speed button's tooltip, pictures, focus behaviour and Alt letter with Qt Test. Tests
 * that need focus, a tooltip or a key press build a Window with a field and a button, while the
 * picture tests use a bare button with no window. A slot ending in _data fills the table from
 * which the slot of the same name fetches its values, so column names and types must agree in
 * both. Clicks are counted with signal spies, which have to be set up before the key or mouse
 * event is sent.
 */
#include "platform/widgets/speedbutton.h"
#include "tests/support/widgettest.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

namespace {

// A window with a field and a button, the way the program's windows hold them.
struct Window {
    // Declared first because the field and the button are built as its children; as their parent
    // it also deletes them.
    QWidget widget;
    QLineEdit* field;
    platform::SpeedButton* button;

    explicit Window(const QString& caption)
        : field(new QLineEdit(&widget))
        , button(new platform::SpeedButton(&widget))
    {
        auto* layout = new QHBoxLayout(&widget);
        layout->addWidget(field);
        layout->addWidget(button);
        button->setText(caption);
        button->setPicture(QStringLiteral("close"));
    }
};

} // namespace

class TestSpeedButton : public QObject {
    Q_OBJECT
private slots:
    void hintShowsAsTooltip();
    void picturesRenderCrisp_data();
    void picturesRenderCrisp();
    void disabledPictureLooksDifferent();
    void clickLeavesFocusInField();
    void altLetter_data();
    void altLetter();
    void disabledButtonLeavesLetterToEnabledOne();
};

void TestSpeedButton::hintShowsAsTooltip()
{
    Window window(QStringLiteral("&Fechar"));
    window.button->setToolTip(QStringLiteral("Fechar"));
    uitest::activate(&window.widget);
    const QPoint at = window.button->rect().center();
    // Sent by hand, so the test need not wait for the mouse to rest on the button. The event
    // carries the same point twice, in the button's coordinates and in the screen's.
    QHelpEvent help(QEvent::ToolTip, at, window.button->mapToGlobal(at));
    QCoreApplication::sendEvent(window.button, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Fechar"));
    // The tooltip is shared by the whole program, so it is taken down before the next test.
    QToolTip::hideText();
}

void TestSpeedButton::picturesRenderCrisp_data()
{
    QTest::addColumn<QString>("picture");
    for (const char* name : { "determinant", "random", "probability", "clear", "save", "open", "print",
             "config", "about", "close", "font", "color", "uncheck", "delete", "velquor" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Drawn from the SVG at the screen's pixel ratio, not scaled up from a small bitmap.
void TestSpeedButton::picturesRenderCrisp()
{
    QFETCH(QString, picture);
    platform::SpeedButton button;
    button.setPicture(picture);
    QVERIFY2(!button.icon().isNull(), qPrintable(picture));
    // 16x16 logical pixels at ratio 2 make 32x32 device pixels. A lone 16x16 bitmap would fail the
    // size check, since QIcon does not enlarge pixmaps.
    const QPixmap sharp = button.icon().pixmap(QSize(16, 16), 2.0);
    QCOMPARE(sharp.size(), QSize(32, 32));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    const QImage image = sharp.toImage();
    // A fully transparent picture would pass the size checks, so the scan looks for one pixel with
    // some alpha and stops there.
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y)
        for (int x = 0; x < image.width() && !drawn; ++x)
            drawn = qAlpha(image.pixel(x, y)) > 0;
    QVERIFY2(drawn, "the picture is blank");
}

void TestSpeedButton::disabledPictureLooksDifferent()
{
    platform::SpeedButton button;
    button.setPicture(QStringLiteral("determinant"));
    const QImage normal = button.icon().pixmap(QSize(16, 16), 1.0, QIcon::Normal).toImage();
    const QImage disabled = button.icon().pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage();
    // A null image would also differ from the normal one, so it is ruled out first.
    QVERIFY(!disabled.isNull());
    QVERIFY(normal != disabled);
}

void TestSpeedButton::clickLeavesFocusInField()
{
    Window window(QStringLiteral("&Limpar"));
    uitest::activate(&window.widget);
    window.field->setFocus();
    // The field must really hold the focus before the click, or the last check would prove
    // nothing.
    QTRY_VERIFY(window.field->hasFocus());
    QSignalSpy clicks(window.button, &QAbstractButton::clicked);
    QTest::mouseClick(window.button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(window.field->hasFocus());
}

void TestSpeedButton::altLetter_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("windowActive");
    QTest::addColumn<char>("letter");
    // The clicks expected on the "&Limpar" button, whose letter is L.
    QTest::addColumn<int>("clicks");
    QTest::newRow("enabled, active window") << true << true << 'l' << 1;
    QTest::newRow("disabled") << false << true << 'l' << 0;
    QTest::newRow("another window active") << true << false << 'l' << 0;
    QTest::newRow("other letter") << true << true << 'm' << 0;
}

void TestSpeedButton::altLetter()
{
    QFETCH(bool, enabled);
    QFETCH(bool, windowActive);
    QFETCH(char, letter);
    QFETCH(int, clicks);
    Window window(QStringLiteral("&Limpar"));
    Window other(QStringLiteral("&Salvar"));
    window.button->setEnabled(enabled);
    QSignalSpy clicked(window.button, &QAbstractButton::clicked);
    QSignalSpy otherClicked(other.button, &QAbstractButton::clicked);
    window.widget.show();
    if (windowActive) {
        uitest::pressAlt(&window.widget, letter);
    } else {
        uitest::pressAlt(&other.widget, letter);
        QCOMPARE(otherClicked.count(), 0); // its own letter is S
    }
    QCOMPARE(clicked.count(), clicks);
    // The letter clicks the button without moving the focus to it.
    QVERIFY(!window.button->hasFocus());
}

void TestSpeedButton::disabledButtonLeavesLetterToEnabledOne()
{
    Window window(QStringLiteral("&Limpar"));
    auto* twin = new platform::SpeedButton(&window.widget);
    twin->setText(QStringLiteral("&Listar"));
    window.widget.layout()->addWidget(twin);
    // Both captions mark L. With the first button disabled, the letter must reach the second one,
    // and just once.
    window.button->setEnabled(false);
    QSignalSpy disabledClicks(window.button, &QAbstractButton::clicked);
    QSignalSpy enabledClicks(twin, &QAbstractButton::clicked);
    uitest::pressAlt(&window.widget, 'l');
    QCOMPARE(disabledClicks.count(), 0);
    QCOMPARE(enabledClicks.count(), 1);
}

QTEST_MAIN(TestSpeedButton)
#include "tst_speedbutton.moc"
