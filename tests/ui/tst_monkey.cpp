// Random user actions on all six windows and the teaching ones (steps, practice, help and the
// experiment's details), one after another for a while: clicks on every
// enabled control, texts typed and pasted into every field and cell, Tab, Escape and the Alt
// keys, windows opened and closed. After every action the program must show no box but its
// own messages (the practice's shown answer passing its check, the help within its pages, the
// details' count stopping when the program ends, nothing written to disk), keep every grid within the orders it holds and every field within its
// length, keep the main grid at the order last taken (or the one emptied cell that the count
// field's click and the experiment leave), give back on undo the cells, the order and EdtDete
// as they were before the step's command and on redo as it left them, answer within a second (3 s under the
// sanitizers, where every command costs several times more), and end cleanly when its main window closes. A
// run that handles no event, or takes no action, for 30 s is stopped with its seed printed.
//
// It finds controls by type and objectName, so it needs no change when a window gains one.
//   VELQUOR_MONKEY_SECONDS  how long to run (20 unless set; CTest sets 3, and 20 under the
//                           sanitizers)
//   VELQUOR_SEED            the seed to run with, as for every randomized test; a failure
//                           prints the one it ran with
//   VELQUOR_MONKEY_STEPS    stop after this many actions instead (with the seed: a replay)
//   VELQUOR_MONKEY_TRACE    print every action as it happens

#include "core/matrix/limits.h"
#include "core/number/errors.h"
#include "core/number/numtext.h"
#include "platform/grid/celleditor.h"
#include "platform/grid/textgridview.h"
#include "platform/widgets/speedbutton.h"
#include "tests/support/reference_seed.h"
#include "tests/support/uitest.h"
#include "ui/UAjuda.h"
#include "ui/UDetalhes.h"
#include "ui/UPassos.h"
#include "ui/UPraticar.h"
#include "ui/helptopics.h"
#include "ui/UProb.h"
#include "ui/UVelquor.h"
#include "ui/windowset.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontDialog>
#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature. The test stands in a nested #if because a
// compiler without that operator would fail to parse it on the same line as the defined() check.
#define VELQUOR_MONKEY_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VELQUOR_MONKEY_SANITIZED)
// GCC announces the sanitizer with a macro of its own. The second condition keeps a compiler that
// offers both from defining the name twice.
#define VELQUOR_MONKEY_SANITIZED 1
#endif

// The program answers every action within a second. Under the sanitizers every command takes
// several times longer (the experiment's 9999 matrices most of all): there the limit is
// widened to catch a freeze, not the sanitizers' own cost.
#ifdef VELQUOR_MONKEY_SANITIZED
constexpr qint64 kLongestAnswerMs = 3000;
#else
constexpr qint64 kLongestAnswerMs = 1000;
#endif
// Used twice: watch() applies it to the time since the last step, step() to the time since the
// last logged action.
constexpr int kHangSeconds = 30; // nothing done for this long: abort with the seed
constexpr int kRecentActions = 30;

// An unset variable reads as an empty text, which toLongLong refuses, so it gives the fallback
// just as "abc" does. Zero and negative numbers are valid numbers and are returned as they are.
qint64 settingOf(const char* name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

// Every text the program puts into a message box.
bool isProgramMessage(const QString& text)
{
    static const QStringList fixed = {
        QStringLiteral("Favor Informar a ordem da matriz."),
        QStringLiteral("A ordem máxima da matriz é 10."),
        QStringLiteral("Desculpe este módulo encontra-se em construção."),
        QStringLiteral("Favor informar o tipo no config do sistema"),
        QStringLiteral("O favor informar a quantidade de matrizes desejada."),
        QStringLiteral("A probabilidade de inversão é calculada somente para matrizes de ordem 1, 2 ou 3."),
        QStringLiteral("Favor selecionar uma matriz."),
        QStringLiteral("A área de transferência não contém uma matriz."),
        QStringLiteral("Favor informar o máximo valor randômico"),
        QStringLiteral("Floating point division by zero."),
        QStringLiteral("Invalid floating point operation."),
        QStringLiteral("Floating point overflow."),
    };
    static const QRegularExpression emptySlot(QStringLiteral("^A Matriz ([1-9]|10) está vazia\\.$"));
    static const QRegularExpression leftOut(
        QStringLiteral("^Parte do bloco colado não coube na matriz e não foi colada: "
                       "(\\d+ linhas?( e \\d+ colunas?)?|\\d+ colunas?)\\.$"));
    static const QRegularExpression conversion(
        QStringLiteral("^'.*' is not a valid (floating point|integer) value\\.$"),
        QRegularExpression::DotMatchesEverythingOption);
    return fixed.contains(text) || emptySlot.match(text).hasMatch() || leftOut.match(text).hasMatch()
        || conversion.match(text).hasMatch();
}

// The boxes in which the program stops a command that failed inside: its own texts, but
// each one a fault that the run has found.
bool isStoppedCommand(const QString& text)
{
    return text == QLatin1String("Erro interno: o comando foi interrompido.")
        || text == QLatin1String("Memória insuficiente: o comando foi interrompido.");
}

// Makes a text fit for one log line. Over 60 characters it keeps 28 at each end with the length
// between: 100000 nines become 28 nines, "…(100000)…" and 28 nines, 66 characters in all. The
// arg() applies to the middle literal alone, so a percent sign in the text itself is left as it
// is.
QString shortened(const QString& text)
{
    QString shown = text.size() > 60
        ? text.left(28) + QStringLiteral("…(%1)…").arg(text.size()) + text.right(28)
        : text;
    // A tab (0x09) becomes U+2409, and DEL (0x7F) becomes 0x2400 + 0x21 = U+2421, the picture for
    // DEL. The controls from 0x80 to 0x9F have no picture of their own and share that one.
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control)
            c = QChar(0x2400 + (c.unicode() < 0x20 ? c.unicode() : 0x21)); // the control pictures
    return shown;
}

TFrmAjuda* helpWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<TFrmAjuda*>(widget))
            return help;
    return nullptr;
}

// Looked up by name at every call instead of being kept, because startProgram() destroys the
// windows and creates new ones. The callers use the entries without a null check, so all six must
// exist while a program runs.
std::array<QWidget*, 6> programWindows()
{
    std::array<QWidget*, 6> windows {};
    const char* names[] = { "FrmVelquor", "FrmProb", "FrmSobre", "FrmConfig", "FrmSalvar", "FrmAbrir" };
    for (std::size_t i = 0; i < windows.size(); ++i)
        windows[i] = uitest::windowNamed(QLatin1String(names[i]));
    return windows;
}

// The windows that teach: the steps (F3), the practice (F4), the help (F1, made at its first
// showing) and the experiment's details, which the results window opens.
QList<QWidget*> teachingWindows()
{
    QList<QWidget*> windows;
    if (FrmVelquor && FrmVelquor->FrmPassos())
        windows << FrmVelquor->FrmPassos();
    if (FrmPraticar)
        windows << FrmPraticar;
    if (FrmProb && FrmProb->FrmDetalhes())
        windows << FrmProb->FrmDetalhes();
    if (QWidget* help = helpWindow())
        windows << help;
    return windows;
}

// The six and the teaching windows.
QList<QWidget*> allWindows()
{
    QList<QWidget*> windows;
    for (QWidget* window : programWindows())
        if (window)
            windows << window;
    return windows + teachingWindows();
}

bool isProgramWindow(const QWidget* widget)
{
    const auto windows = programWindows();
    return std::find(windows.begin(), windows.end(), widget) != windows.end()
        || teachingWindows().contains(const_cast<QWidget*>(widget));
}

// A key pressed and released in a window as the window system delivers it: shortcuts first,
// then the focused widget. Unlike QTest::keyClick on a window it processes no other events,
// so no further action can start in the middle of this one.
void pressKey(QWindow* window, int key, Qt::KeyboardModifiers modifiers, QString text = QString())
{
    // A widget that has no native window yet gives a null windowHandle(); the key is then dropped.
    if (!window)
        return;
    // Widgets insert the event's text, not its key code, so a plain key needs the text a keyboard
    // would send with it. With Ctrl or Meta the text stays empty, and the key acts as a command.
    if (text.isEmpty() && !(modifiers & (Qt::ControlModifier | Qt::MetaModifier))) {
        // Qt::Key_A has the code of 'A', so with Shift the key code is the character itself.
        // Without it Key_B gives 0x42 - 0x41 + 0x61 = 0x62, which is "b".
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            text = QChar(modifiers & Qt::ShiftModifier ? key : key - Qt::Key_A + 'a');
        else if (key == Qt::Key_Space)
            text = QStringLiteral(" ");
        else if (key == Qt::Key_Tab)
            text = QStringLiteral("\t");
        else if (key == Qt::Key_Return || key == Qt::Key_Enter)
            text = QStringLiteral("\r");
        else if (key == Qt::Key_Escape)
            text = QStringLiteral("\x1b");
        else if (key == Qt::Key_Backspace)
            text = QStringLiteral("\b");
        else if (key == Qt::Key_Delete)
            text = QStringLiteral("\x7f");
    }
    // The press may run a whole modal window before it returns, and the window it was sent to may
    // have been deleted by then; the release goes out only if it still exists.
    const QPointer<QWindow> alive = window;
    qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text);
    if (alive)
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text);
}

// A button pressed by its accelerator stays down until its animation ends. altLetter() polls this
// to learn when the click has happened.
bool anyButtonDown(const QWidget* window)
{
    const auto buttons = window->findChildren<QAbstractButton*>();
    return std::any_of(buttons.begin(), buttons.end(), [](const QAbstractButton* b) { return b->isDown(); });
}

// Texts at the edges of what the fields and the number format take.
class Texts {
public:
    // Shares the caller's generator instead of owning one, so that texts and actions come from a
    // single sequence and one seed replays both. The generator must outlive this object.
    explicit Texts(std::mt19937_64& random)
        : random_(random)
    {
    }

    // A field of a few characters takes an order or a count: mostly small numbers, so that the
    // run gets past the refusals into the windows' deeper states.
    QString forField(int maxLength) { return maxLength <= 4 && pick(100) < 60 ? small() : any(); }

    // The shares are 40% edge, 20% small, 10% odd, 8% block, 6% huge and 16% short junk. Through
    // forField() a field of up to four characters gets a small text in 60% + 40% × 20% = 68% of
    // the cases.
    QString any()
    {
        const int kind = pick(100);
        if (kind < 40)
            return edge();
        if (kind < 60)
            return small();
        if (kind < 70)
            return odd();
        if (kind < 78)
            return block();
        if (kind < 84)
            return huge();
        return shortJunk();
    }

private:
    // The engine's output is fixed by the C++ standard, and a plain remainder adds nothing that
    // depends on the library, as std::uniform_int_distribution would. n must be above zero.
    int pick(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

    QString edge()
    {
        // Values on both sides of a limit stand next to each other, such as 2147483647, the
        // largest signed 32-bit integer, and 2147483648, the first beyond it. The empty text makes
        // enter() press Delete. pick() divides by the size of the list, so a text added or removed
        // changes what a known seed does from there on.
        static const QStringList texts = {
            QString(),
            QStringLiteral("1E4932"),
            QStringLiteral("1E-4951"),
            QStringLiteral("-1E4932"),
            QStringLiteral("1,18973149535723E4932"),
            QStringLiteral("-1,18973149535723E4932"),
            QStringLiteral("1,2E4932"),
            QStringLiteral("1E4933"),
            QStringLiteral("1E-4952"),
            QStringLiteral("3,64519953188247E-4951"),
            QStringLiteral("1,79769313486232E308"),
            QStringLiteral("1,8E308"),
            QStringLiteral("4,94065645841247E-324"),
            QStringLiteral("2,2250738585072E-308"),
            QStringLiteral("1E99999999999"),
            QStringLiteral("1E-99999999999"),
            QStringLiteral("1E"),
            QStringLiteral("E5"),
            QStringLiteral("1E+"),
            QStringLiteral(","),
            QStringLiteral(",5"),
            QStringLiteral("5,"),
            QStringLiteral("1.5"),
            QStringLiteral("-0"),
            QStringLiteral("+1"),
            QStringLiteral("01"),
            QStringLiteral(" 3"),
            QStringLiteral("3 "),
            QStringLiteral("$A"),
            QStringLiteral("$"),
            QStringLiteral("$FFFFFFFF"),
            QStringLiteral("0x10"),
            QStringLiteral("2147483647"),
            QStringLiteral("2147483648"),
            QStringLiteral("-2147483648"),
            QStringLiteral("-2147483649"),
            QStringLiteral("9999"),
            QStringLiteral("10000"),
            QStringLiteral("99"),
            QStringLiteral("-99"),
        };
        return texts[pick(int(texts.size()))];
    }

    // Mostly numbers that pass as an order or a count, with a few that should be refused: 11 is
    // one above the largest order named in the program's message, "7,5" is no integer and "x" no
    // number.
    QString small()
    {
        static const QStringList texts = { QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
            QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
            QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("-3"), QStringLiteral("7,5"),
            QStringLiteral("20"), QStringLiteral("x") };
        return texts[pick(int(texts.size()))];
    }

    // Control characters, text written right to left, and other characters outside Latin-1.
    QString odd()
    {
        // Entries with control or non-ASCII characters reach the program through the clipboard,
        // since enter() types nothing but printable ASCII. The markup, the percent signs and the
        // lone quote can be typed as well; they show whether a message displays its quoted text
        // literally.
        static const QStringList texts = {
            QStringLiteral("\x01\x02\x03"),
            QStringLiteral("\x1b"),
            QStringLiteral("\x7f"),
            QStringLiteral("1\t2"),
            QStringLiteral("1\n2"),
            QStringLiteral("1\r\n2"),
            QString(QChar(0)) + QStringLiteral("1"),
            QStringLiteral("1") + QString(QChar(0)),
            QStringLiteral("\u200b"),
            QStringLiteral("\ufeff1"),
            QStringLiteral("\u05e9\u05dc\u05d5\u05dd"),
            QStringLiteral("\u0627\u0644\u0639\u0631\u0628\u064a\u0629"),
            QStringLiteral("\u0661\u0662\u0663"),
            QStringLiteral("\u0661\u066b\u0665"),
            QStringLiteral("\u202e1,5\u202c"),
            QStringLiteral("\u200f-3"),
            QStringLiteral("\U0001F600"),
            QStringLiteral("e\u0301"),
            QStringLiteral("\u20ac"),
            QStringLiteral("\u00ff"),
            QStringLiteral("<b>1</b>"),
            QStringLiteral("%s%n"),
            QStringLiteral("'"),
        };
        return texts[pick(int(texts.size()))];
    }

    // Rows and columns as a spreadsheet copies them, some larger than the largest order.
    QString block()
    {
        // Both sides run from 1 to 14 independently, while the program's own message names 10 as
        // the largest order, so a block may be too wide, too tall, both or neither.
        const int rows = 1 + pick(14);
        const int cols = 1 + pick(14);
        QStringList lines;
        for (int r = 0; r < rows; ++r) {
            QStringList cells;
            // About one cell in six gets an edge text, which may be empty and then leaves two tabs
            // side by side.
            for (int c = 0; c < cols; ++c)
                cells << (pick(6) == 0 ? edge() : small());
            lines << cells.join(QLatin1Char('\t'));
        }
        // Half of the blocks end their lines with \n and half with \r\n, the two line ends that a
        // clipboard may bring. No line end follows the last row.
        return lines.join(pick(2) ? QStringLiteral("\n") : QStringLiteral("\r\n"));
    }

    // Every case makes exactly 100000 characters: "1" with 99999 zeros, or "0," with 99998 ones.
    // That is over the 40 characters that enter() types key by key, so these texts are pasted.
    QString huge()
    {
        constexpr int n = 100000;
        switch (pick(5)) {
        case 0:
            return QString(n, QLatin1Char('9'));
        case 1:
            return QStringLiteral("1") + QString(n - 1, QLatin1Char('0'));
        case 2:
            return QStringLiteral("0,") + QString(n - 2, QLatin1Char('1'));
        case 3:
            return QString(n, QChar(0x05d0));
        default:
            return QString(n, QLatin1Char('x'));
        }
    }

    // One to twelve characters in random order. Number characters make up most of the alphabet, so
    // many results almost read as a number; a tab or a non-ASCII character in the draw forces a
    // paste.
    QString shortJunk()
    {
        static const QString alphabet = QStringLiteral("0123456789,.-+eE$ xX\t\u00e9\u05d0");
        QString text;
        const int length = 1 + pick(12);
        for (int i = 0; i < length; ++i)
            text += alphabet[pick(int(alphabet.size()))];
        return text;
    }

    std::mt19937_64& random_;
};

// Runs the actions from a chain of zero timers, so that a step scheduled before an action
// that opens a modal window runs inside that window's own loop and acts on it.
class Monkey : public QObject {
    Q_OBJECT
public:
    // texts_ keeps a reference to random_, so random_ must stay declared before it. A steps value
    // of zero or less means that the time decides when to stop.
    Monkey(std::uint64_t seed, qint64 milliseconds, qint64 steps)
        : random_(seed)
        , texts_(random_)
        , seed_(seed)
        , milliseconds_(milliseconds)
        , maxSteps_(steps)
    {
    }

    // Returns the first failure, or an empty text.
    QString run()
    {
        running_ = this;
        previousHandler_ = qInstallMessageHandler(&Monkey::message);
        const QStringList before = sandboxDisk();
        startProgram();
        watchdog_ = std::thread([this] { watch(); });
        clock_.start();
        sinceLastStep_.start();
        sinceLastAction_.start();
        QTimer::singleShot(0, this, &Monkey::step);
        loop_.exec();
        stopWatching_ = true;
        watchdog_.join();
        endProgram();
        QCoreApplication::processEvents();
        qInstallMessageHandler(previousHandler_);
        if (const QStringList written = writtenSince(before); !written.isEmpty())
            fail(QStringLiteral("written to disk: %1").arg(written.join(QStringLiteral(", "))));
        running_ = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible()
                && !(widget->windowType() == Qt::ToolTip || widget->windowType() == Qt::Popup))
                fail(QStringLiteral("%1 still shown after the end").arg(describe(widget)));
        return failure_;
    }

    QString summary() const
    {
        QStringList boxes;
        for (auto it = boxesSeen_.cbegin(); it != boxesSeen_.cend(); ++it)
            boxes << QStringLiteral("  %1 × %2").arg(it.value()).arg(shortened(it.key()));
        QStringList windows;
        for (auto it = windowsOpened_.cbegin(); it != windowsOpened_.cend(); ++it)
            windows << QStringLiteral("%1 × %2").arg(it.key()).arg(it.value());
        QStringList actions;
        for (auto it = actionsIn_.cbegin(); it != actionsIn_.cend(); ++it)
            actions << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        QStringList unclicked(controls_.begin(), controls_.end());
        unclicked.removeIf([this](const QString& name) { return clicked_.contains(name); });
        unclicked.sort();
        QStringList warnings;
        for (auto it = warnings_.cbegin(); it != warnings_.cend(); ++it)
            warnings << QStringLiteral("  %1 × %2").arg(it.value()).arg(it.key());
        return QStringLiteral(
            "seed %1: %2 actions in %3 s, %4 starts of the program, longest answer %5 ms "
            "of %11 allowed (%9)\n"
            "windows opened: %6\ncontrols never clicked: %10\nboxes:\n%7\nQt warnings:\n%8\n"
            "undo and redo compared with the pictures of their steps: %12 and %13\n"
            "actions by window: %14")
            .arg(seed_)
            .arg(steps_.load())
            .arg(double(clock_.elapsed()) / 1000.0, 0, 'f', 1)
            .arg(starts_)
            .arg(longestAnswer_)
            .arg(windows.join(QStringLiteral(", ")), boxes.join(QLatin1Char('\n')),
                warnings.join(QLatin1Char('\n')), longestAfter_,
                unclicked.isEmpty() ? QStringLiteral("none") : unclicked.join(QStringLiteral(", ")))
            .arg(kLongestAnswerMs)
            .arg(undosCompared_)
            .arg(redosCompared_)
            .arg(actions.join(QStringLiteral(", ")));
    }

private:
    // With one choice or none it returns 0 without drawing a number, so an empty list neither
    // divides by zero nor moves the sequence on.
    int pick(int n) { return n <= 1 ? 0 : static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    // pick(100) gives 0 to 99, so chance(95) is true for 0 to 94.
    bool chance(int percent) { return pick(100) < percent; }
    // Null for an empty list, which the callers take as nothing to do. An entry listed three times
    // is three times as likely.
    template <class T> T* pickOf(const QList<T*>& list)
    {
        return list.isEmpty() ? nullptr : list[pick(int(list.size()))];
    }

    // Gives "window.control" for a control and the bare name for a window, with the class name
    // where no objectName is set. Null is allowed because the focus widget and the top window may
    // be missing. The log, controls_ and clicked_ share this form.
    static QString describe(const QWidget* widget)
    {
        if (!widget)
            return QStringLiteral("(gone)");
        QString name = widget->objectName();
        if (name.isEmpty())
            name = QString::fromLatin1(widget->metaObject()->className());
        if (widget->window() != widget)
            return widget->window()->objectName() + QLatin1Char('.') + name;
        return name;
    }

    // Called before the action is carried out, so that after a freeze or a crash the last entry
    // names the action that caused it. It also restarts the timer by which step() notices that
    // nothing is being done.
    void log(const QString& action)
    {
        sinceLastAction_.restart();
        if (trace_)
            std::fprintf(stderr, "%lld [%d deep, %d modal, %d waits]: %s\n",
                static_cast<long long>(steps_.load()), depth_, openModalWindows(), waits_,
                qPrintable(action));
        // The watchdog thread reads the list while this thread appends to it.
        const std::lock_guard<std::mutex> lock(logMutex_);
        recent_.push_back(QStringLiteral("%1: %2").arg(steps_.load()).arg(action));
        if (recent_.size() > kRecentActions)
            recent_.pop_front();
    }

    // Runs on the main thread from fail() and on the watchdog thread from watch(). The mutex is
    // not recursive, so a caller must not hold it already.
    QString recentActions()
    {
        const std::lock_guard<std::mutex> lock(logMutex_);
        QStringList lines(recent_.begin(), recent_.end());
        return lines.join(QLatin1Char('\n'));
    }

    // Touches only a constant and an atomic, so the watchdog may call it. With seed 42 at action
    // 317 it ends in "VELQUOR_SEED=42 VELQUOR_MONKEY_STEPS=317", which can be set as it stands.
    QString replayHint() const
    {
        return QStringLiteral("seed %1, action %2; replay with VELQUOR_SEED=%1 VELQUOR_MONKEY_STEPS=%2")
            .arg(seed_)
            .arg(steps_.load());
    }

    // Keeps the first problem and drops later ones, which are often its consequences. It does not
    // interrupt the caller: setting ending_ makes the following steps close what is open, so that
    // nested window loops unwind normally.
    void fail(const QString& problem)
    {
        if (failure_.isEmpty())
            failure_
                = QStringLiteral("%1\n%2\nthe last actions:\n%3").arg(problem, replayHint(), recentActions());
        ending_ = true;
    }

    // A hang never returns to the event loop, so no failure could be reported: print the seed
    // and stop the process.
    void watch()
    {
        while (!stopWatching_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // The steady clock does not jump when the system time is set. The heartbeat is kept as
            // a bare tick count, which fits an atomic integer shared by the two threads.
            const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
            if (now - heartbeat_.load()
                > std::chrono::steady_clock::duration(std::chrono::seconds(kHangSeconds)).count()) {
                // Uses nothing but atomics, constants and the locked list, since the main thread
                // is stuck and may be in the middle of changing anything else.
                std::fprintf(stderr, "no event handled for %d s\n%s\nthe last actions:\n%s\n", kHangSeconds,
                    qPrintable(replayHint()), qPrintable(recentActions()));
                std::abort();
            }
        }
    }

    // Qt's own complaints: a window run again while it still runs is a fault, whatever the box.
    static void message(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        // Qt takes a plain function as its handler, hence the static pointer to the object.
        // Messages from other threads are passed on but not recorded, because failure_ and
        // warnings_ have no lock.
        if (running_ && QThread::currentThread() == running_->thread()) {
            if (text.contains(QLatin1String("Recursive call")) || type == QtCriticalMsg || type == QtFatalMsg)
                running_->fail(QStringLiteral("Qt reports: ") + text);
            else if (type == QtWarningMsg
                && !text.contains(QLatin1String("propagateSizeHints"))) // offscreen's
                ++running_->warnings_[text];
        }
        // Everything goes on to the handler that was there before, so the test's own output stays
        // complete.
        previousHandler_(type, context, text);
    }

    // Called at every step and at each start of the program. Steps also run inside modal windows,
    // so a long open box is no hang.
    void beat() { heartbeat_ = std::chrono::steady_clock::now().time_since_epoch().count(); }

    // The windows destroyed: a count of the details window still running stops at once.
    void endProgram()
    {
        if (!program_)
            return;
        QElapsedTimer ending;
        ending.start();
        program_.reset();
        if (ending.elapsed() > kLongestAnswerMs)
            fail(QStringLiteral("the program took %1 ms to end").arg(ending.elapsed()));
    }

    // The home, temporary and working folders, fresh and empty for the run: every file in
    // them, with its size and time, so that what the run wrote shows.
    QStringList sandboxDisk()
    {
        for (const char* name : { "HOME", "TMPDIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                 "XDG_STATE_HOME" }) {
            const QString folder = sandbox_.filePath(QString::fromLatin1(name));
            QDir().mkpath(folder);
            qputenv(name, folder.toLocal8Bit());
        }
        const QString work = sandbox_.filePath(QStringLiteral("work"));
        QDir().mkpath(work);
        QDir::setCurrent(work);
        return filesIn({ sandbox_.path() });
    }

    static QStringList filesIn(const QStringList& folders)
    {
        QStringList files;
        for (const QString& folder : folders) {
            QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                it.next();
                files << QStringLiteral("%1 (%2 bytes, %3)")
                             .arg(it.filePath())
                             .arg(it.fileInfo().size())
                             .arg(it.fileInfo().lastModified().toMSecsSinceEpoch());
            }
        }
        files.sort();
        return files;
    }

    QStringList writtenSince(const QStringList& before) const
    {
        QStringList written;
        for (const QString& file : filesIn({ sandbox_.path() }))
            if (!before.contains(file))
                written << file;
        return written;
    }

    void startProgram()
    {
        starting_ = true;
        beat();
        endProgram(); // before the next one: the windows are program-wide
        program_ = std::make_unique<uitest::Program>();
        starting_ = false;
        ++starts_;
        maxLengths_.clear();
        for (QWidget* window : programWindows())
            for (QWidget* control : uitest::controlsOf(window))
                if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control)
                    || qobject_cast<QAbstractSpinBox*>(control)
                    || qobject_cast<platform::TextGridView*>(control))
                    controls_.insert(describe(control));
        for (QWidget* window : allWindows())
            for (QLineEdit* field : window->findChildren<QLineEdit*>())
                if (!field->objectName().isEmpty())
                    maxLengths_.insert(field, field->maxLength());
        shownBefore_.clear();
        sinceLastStep_.restart();
    }

    // The window a user can work in now: the modal window on top, else the main window.
    static QWidget* currentTop()
    {
        // Null comes back when neither a visible modal window nor the main window is left, which
        // step() takes as the end of that run of the program.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible())
            return modal;
        return FrmVelquor && FrmVelquor->isVisible() ? FrmVelquor : nullptr;
    }

    // A context menu runs a loop of its own too.
    static int openMenus()
    {
        const auto widgets = QApplication::topLevelWidgets();
        return int(std::count_if(widgets.begin(), widgets.end(),
            [](const QWidget* w) { return w->isVisible() && qobject_cast<const QMenu*>(w); }));
    }

    // Counts visible windows, whereas depth_ counts steps still on the stack. Comparing the two
    // tells step() whether its loop belongs to a window that has closed already.
    static int openModalWindows()
    {
        const auto widgets = QApplication::topLevelWidgets();
        return int(std::count_if(widgets.begin(), widgets.end(),
            [](const QWidget* w) { return w->isVisible() && w->windowModality() != Qt::NonModal; }));
    }

    // Counts a step for as long as it is on the stack. step() has many returns, and the destructor
    // covers all of them; a copy would count down twice, so copying is deleted.
    struct Depth {
        explicit Depth(int& depth)
            : depth_(depth)
        {
            ++depth_;
        }
        ~Depth() { --depth_; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
        int& depth_;
    };

    void step()
    {
        if (finished_)
            return;
        beat();
        const qint64 gap = sinceLastStep_.restart();
        if (gap > longestAnswer_) {
            longestAnswer_ = gap;
            const std::lock_guard<std::mutex> lock(logMutex_);
            longestAfter_ = recent_.empty() ? QString() : recent_.back();
        }
        if (gap > kLongestAnswerMs && !starting_)
            fail(QStringLiteral("no answer for %1 ms").arg(gap));
        QTimer::singleShot(0, this, &Monkey::step);
        if (starting_)
            return;
        const bool outermost = depth_ == 0;
        if (!outermost)
            ++nested_;
        const Depth depth(depth_);
        if (sinceLastAction_.elapsed() > kHangSeconds * 1000) {
            std::fprintf(stderr,
                "nothing done for %d s: %d steps deep, %d modal windows, %d waits, on top %s\n%s\n%s\n",
                kHangSeconds, depth_ - 1, openModalWindows(), waits_, qPrintable(describe(currentTop())),
                qPrintable(replayHint()), qPrintable(recentActions()));
            std::abort();
        }

        // Each open modal window runs a loop of its own inside the step that opened it, as does
        // the wait for an accelerator. A step that finds more loops than that runs in one that
        // is ending: acting there would open the next window inside a loop that cannot end.
        if (depth_ - 1 > openModalWindows() + openMenus() + waits_)
            return;
        QWidget* top = currentTop();
        if (waitingOn_ && top == waitingOn_)
            return; // an accelerator's click is due in this window
        // The help is no modal window: it takes the user's actions above any other.
        if (TFrmAjuda* help = helpWindow(); help && help->isVisible() && top
            && !qobject_cast<QMessageBox*>(top) && !QApplication::activePopupWidget() && chance(30))
            top = help;
        for (QWidget* window : allWindows()) {
            const bool shown = window->isVisible();
            if (shown && !shownBefore_.contains(window))
                ++windowsOpened_[window->objectName()];
            if (shown)
                shownBefore_.insert(window);
            else
                shownBefore_.remove(window);
        }
        if (const QString problem = invariantProblem(); !problem.isEmpty())
            fail(problem);
        if (outermost)
            if (const QString problem = undoProblem(top); !problem.isEmpty())
                fail(problem);

        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            choose(menu);
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(top)) {
            answer(box);
            return;
        }
        if (top && !isProgramWindow(top)) {
            closeDialog(top);
            return;
        }
        if (!top) {
            if (outermost)
                ended();
            return;
        }
        if (!ending_ && (maxSteps_ > 0 ? steps_ >= maxSteps_ : clock_.elapsed() >= milliseconds_))
            ending_ = true;
        if (ending_) {
            windDown(top, outermost);
            return;
        }
        ++steps_;
        act(top);
    }

    // The main window closed and nothing is open: that run of the program is over.
    void ended()
    {
        for (QWidget* window : programWindows())
            if (window->isVisible())
                fail(QStringLiteral("%1 still shown after the main window closed").arg(describe(window)));
        // While the run still has time left, a closed main window just means a fresh program.
        if (ending_) {
            finished_ = true;
            loop_.quit();
            return;
        }
        log(QStringLiteral("the program ended; started again"));
        startProgram();
    }

    // One window per step, from the top down. A nested step that finds the main window on top does
    // nothing, so that the loops below it can finish first; the outermost step then clicks the
    // close button.
    void windDown(QWidget* top, bool outermost)
    {
        if (top != FrmVelquor) {
            log(QStringLiteral("close %1 by its title bar").arg(describe(top)));
            top->close();
        } else if (outermost) {
            log(QStringLiteral("click FrmVelquor.BitFechar to end"));
            // Spelled as describe() would give it, or the summary would list the button as never
            // clicked.
            clicked_.insert(QStringLiteral("FrmVelquor.BitFechar"));
            QTest::mouseClick(uitest::control<QAbstractButton>(FrmVelquor, "BitFechar"), Qt::LeftButton);
            if (FrmVelquor->isVisible())
                fail(QStringLiteral("BitFechar left the main window open"));
        }
    }

    QString invariantProblem()
    {
        if (!practiceProblem_.isEmpty())
            return practiceProblem_;
        // The help's navigation stays within its pages.
        if (TFrmAjuda* help = helpWindow(); help && help->isVisible()) {
            const QString page = help->currentPage();
            const auto pages = helpPages();
            if (!std::any_of(pages.begin(), pages.end(), [&](const HelpPage& p) { return p.name == page; }))
                return QStringLiteral("the help shows \"%1\", none of its pages").arg(page);
        }
        for (QWidget* window : allWindows()) {
            for (platform::TextGridView* grid : window->findChildren<platform::TextGridView*>()) {
                const core::TextGrid& store = grid->store();
                const int cols = store.colCount();
                const int rows = store.rowCount();
                if (cols < 1 || cols > core::MAX_ORDEM || rows < 1 || rows > core::MAX_ORDEM)
                    return QStringLiteral("%1 holds %2 × %3 cells").arg(describe(grid)).arg(cols).arg(rows);
                // Every keystroke of an edit reaches the store: an open editor and its cell agree.
                const QModelIndex current = grid->currentIndex();
                for (auto* editor : grid->findChildren<platform::CellEditor*>())
                    if (editor->isVisible() && current.isValid()
                        && !editor->holds(
                            QString::fromStdString(store.cell(current.column(), current.row()))))
                        return QStringLiteral("the editor of %1 holds %2 characters, its cell %3")
                            .arg(describe(grid))
                            .arg(editor->fullLength())
                            .arg(store.cell(current.column(), current.row()).size());
                if (grid->model()->columnCount() != cols || grid->model()->rowCount() != rows)
                    return QStringLiteral("%1 shows %2 × %3 cells of %4 × %5")
                        .arg(describe(grid))
                        .arg(grid->model()->columnCount())
                        .arg(grid->model()->rowCount())
                        .arg(cols)
                        .arg(rows);
            }
            for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
                if (field->text().size() > field->maxLength())
                    return QStringLiteral("%1 holds %2 characters, more than its %3")
                        .arg(describe(field))
                        .arg(field->text().size())
                        .arg(field->maxLength());
                const auto kept = maxLengths_.constFind(field);
                if (kept != maxLengths_.cend() && kept.value() != field->maxLength())
                    return QStringLiteral("%1 takes %2 characters, not %3")
                        .arg(describe(field))
                        .arg(field->maxLength())
                        .arg(kept.value());
            }
        }
        if (FrmVelquor && FrmVelquor->isVisible()) {
            // The grid shows the order last taken, or the one emptied cell of the count field's
            // click and of the experiment.
            const QString accepted = FrmVelquor->acceptedOrder();
            int order = 1;
            try {
                order = accepted.isEmpty() ? 1 : std::max(1, int(core::readInteger(accepted.toStdString())));
            } catch (const core::ConversionError&) {
                return QStringLiteral("the order taken, '%1', is no integer").arg(accepted);
            }
            const core::TextGrid& store = FrmVelquor->GridMat()->store();
            const bool emptied = store.colCount() == 1 && store.rowCount() == 1;
            if (!emptied && (store.colCount() != order || store.rowCount() != order))
                return QStringLiteral("the main grid shows %1 × %2 cells, the order taken is '%3'")
                    .arg(store.colCount())
                    .arg(store.rowCount())
                    .arg(accepted);
        }
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible() || widget->windowType() == Qt::ToolTip
                || widget->windowType() == Qt::Popup)
                continue;
            if (!isProgramWindow(widget) && !qobject_cast<QMessageBox*>(widget)
                && !qobject_cast<QColorDialog*>(widget) && !qobject_cast<QFontDialog*>(widget))
                return QStringLiteral("an unknown window is shown: %1 \"%2\"")
                    .arg(QString::fromLatin1(widget->metaObject()->className()), widget->windowTitle());
        }
        return {};
    }

    // What a step of the main window gives back, as the user sees it: its size, its cells, the
    // order taken and EdtDete.
    static QString mainPicture()
    {
        const core::TextGrid& store = FrmVelquor->GridMat()->store();
        QStringList cells;
        for (int row = 0; row < store.rowCount(); ++row)
            for (int col = 0; col < store.colCount(); ++col)
                cells << QString::fromStdString(store.cell(col, row));
        return QStringLiteral("%1x%2 order '%3' EdtDete '%4' [%5]")
            .arg(store.colCount())
            .arg(store.rowCount())
            .arg(FrmVelquor->acceptedOrder(), FrmVelquor->EdtDete()->text(), cells.join(u'|'));
    }

    // Between two outermost steps: a step pushed by the action alone (no modal window, no open
    // editor before or after, one new step on top) keeps the pictures before and after it; undo
    // and redo must show them again.
    QString undoProblem(QWidget* top)
    {
        if (!FrmVelquor || !FrmVelquor->isVisible()) {
            seen_.reset();
            return {};
        }
        const core::UndoHistory* history = FrmVelquor->GridMat()->undoHistory();
        if (history != history_ || starts_ != startsSeen_) { // a new history, serials from 1
            history_ = history;
            startsSeen_ = starts_;
            seen_.reset();
            before_.clear();
            after_.clear();
        }
        Look now;
        for (int i = 0; i < history->count(); ++i)
            now.serials.push_back(history->serial(i));
        now.index = history->index();
        now.picture = mainPicture();
        now.settled = top == FrmVelquor && !QApplication::activePopupWidget()
            && FrmVelquor->GridMat()->findChildren<platform::CellEditor*>().isEmpty() && nested_ == 0;
        nested_ = 0;
        QString problem;
        // Undone or redone several steps at once: the last one decides.
        if (seen_ && now.serials == seen_->serials && now.index != seen_->index) {
            const bool undone = now.index < seen_->index;
            const std::uint64_t serial = now.serials[std::size_t(undone ? now.index : now.index - 1)];
            const auto& kept = undone ? before_ : after_;
            if (const auto it = kept.find(serial); it != kept.end()) {
                ++(undone ? undosCompared_ : redosCompared_);
                if (it->second != now.picture)
                    problem = QStringLiteral("%1 of a step shows %2, not %3")
                                  .arg(undone ? QStringLiteral("the undo") : QStringLiteral("the redo"),
                                      shortened(now.picture), shortened(it->second));
            }
        } else if (seen_ && seen_->settled && now.settled && !now.serials.empty()
            && now.index == int(now.serials.size())
            && std::find(seen_->serials.begin(), seen_->serials.end(), now.serials.back())
                == seen_->serials.end()
            && (now.serials.size() == 1
                || std::find(
                       seen_->serials.begin(), seen_->serials.end(), now.serials[now.serials.size() - 2])
                    != seen_->serials.end())) {
            before_[now.serials.back()] = seen_->picture;
            after_[now.serials.back()] = now.picture;
        }
        if (before_.size() > 400) { // the history holds 100 steps at most
            before_.clear();
            after_.clear();
        }
        seen_ = std::move(now);
        return problem;
    }

    // Checks the box and then answers it even if the check failed, because the loop of an
    // unanswered box would keep the program from ending.
    void answer(QMessageBox* box)
    {
        const QString text = box->text();
        QStringList buttons;
        for (const QAbstractButton* button : box->buttons())
            buttons << button->text();
        ++boxesSeen_[box->windowTitle() + QStringLiteral(": ") + text];
        // Title and icon must belong together: "Warning" with the critical icon matches neither
        // pair and is reported.
        const bool warning
            = box->windowTitle() == QLatin1String("Warning") && box->icon() == QMessageBox::Warning;
        const bool error
            = box->windowTitle() == QLatin1String("Error") && box->icon() == QMessageBox::Critical;
        // Asked first, so that an internal error is reported as such and not as an unknown box.
        if (isStoppedCommand(text))
            fail(QStringLiteral("the program stopped a command: \"%1\"").arg(text));
        else if (!isProgramMessage(text) || !(warning || error)
            || buttons != QStringList { QStringLiteral("OK") })
            fail(QStringLiteral("a box that is none of the program's messages: %1 \"%2\" with %3")
                     .arg(box->windowTitle(), shortened(text), buttons.join(QLatin1Char(','))));
        // The Return and Escape below are sent to the window, and a window that is not active may
        // not pass them on to its button.
        activate(box);
        switch (pick(3)) {
        case 0:
            log(QStringLiteral("answer the box \"%1\" with a click").arg(shortened(text)));
            if (!box->buttons().isEmpty())
                QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
            break;
        case 1:
            log(QStringLiteral("answer the box \"%1\" with Enter").arg(shortened(text)));
            pressKey(box->windowHandle(), Qt::Key_Return, Qt::NoModifier);
            break;
        default:
            log(QStringLiteral("answer the box \"%1\" with Escape").arg(shortened(text)));
            pressKey(box->windowHandle(), Qt::Key_Escape, Qt::NoModifier);
            break;
        }
    }

    // An entry of an open context menu, or Escape.
    void choose(QMenu* menu)
    {
        // Entries that lead to a submenu are left out, since choosing one would open another menu
        // instead of running a command.
        QList<QAction*> entries;
        for (QAction* action : menu->actions())
            if (action->isVisible() && action->isEnabled() && !action->isSeparator() && !action->menu())
                entries << action;
        // ending_ is tested first, so that winding down picks no entry that could open something
        // new. A menu without usable entries gives null as well and gets Escape.
        QAction* entry = ending_ || chance(30) ? nullptr : pickOf(entries);
        if (entry) {
            log(QStringLiteral("choose \"%1\" in the menu of %2")
                    .arg(entry->text(), describe(menu->parentWidget())));
            menu->setActiveAction(entry);
            pressKey(menu->windowHandle(), Qt::Key_Return, Qt::NoModifier);
        } else {
            log(QStringLiteral("Escape from the menu of %1").arg(describe(menu->parentWidget())));
            pressKey(menu->windowHandle(), Qt::Key_Escape, Qt::NoModifier);
        }
        if (menu->isVisible()) // the keys missed it: close it as a click elsewhere would
            menu->close();
    }

    void closeDialog(QWidget* dialog)
    {
        auto* asDialog = qobject_cast<QDialog*>(dialog);
        ++windowsOpened_[QString::fromLatin1(dialog->metaObject()->className())]; // each answer closes it
        // Accepting takes over whatever the dialog shows and rejecting discards it, so the program
        // meets both outcomes. A window that is no QDialog has neither and is just closed.
        const bool accept = chance(50);
        log(QStringLiteral("%1 %2").arg(
            accept ? QStringLiteral("accept") : QStringLiteral("reject"), describe(dialog)));
        if (!asDialog)
            dialog->close();
        else if (accept)
            asDialog->accept();
        else
            asDialog->reject();
    }

    // A window manager gives the activation to the window on top; offscreen, nothing does.
    static void activate(QWidget* window)
    {
        // Skipped when the window is active already, so that no needless activation events are
        // sent before each action.
        if (QApplication::activeWindow() != window) {
            window->activateWindow();
            QApplication::setActiveWindow(window);
        }
    }

    void act(QWidget* top)
    {
        activate(top);
        ++actionsIn_[top->objectName()];
        if (top == FrmPraticar && chance(10)) {
            showAndCheck();
            return;
        }
        const int kind = pick(100);
        if (kind < 3 && top == FrmVelquor)
            experiment();
        else if (kind < 32)
            click(top);
        else if (kind < 60)
            type(top);
        else if (kind < 90)
            key(top);
        else if (kind < 94 && top == FrmVelquor)
            undoOrRedo(top);
        else if (kind < 96)
            hover(top);
        else
            closeByTitleBar(top);
    }

    // Limited to what a user could reach now: hidden and disabled controls are dropped.
    QList<QWidget*> usable(QWidget* top) const
    {
        QList<QWidget*> controls;
        for (QWidget* control : uitest::controlsOf(top))
            if (control->isVisible() && control->isEnabled())
                controls << control;
        return controls;
    }

    QPoint somewhereIn(const QWidget* widget)
    {
        // Half of the points are the centre, which surely hits a small button; the others reach
        // edges and corners. The braces evaluate the two picks from left to right, so x is drawn
        // before y.
        if (chance(50))
            return widget->rect().center();
        return { pick(std::max(1, widget->width())), pick(std::max(1, widget->height())) };
    }

    // A cell of the grid that shows on screen, as a point of its viewport.
    std::optional<QPoint> visibleCell(platform::TextGridView* grid)
    {
        // The cell is picked from the whole grid, and one that is scrolled out of view gives no
        // point; the caller then skips its action, as a user could not click there. A grid without
        // cells yields an invalid index and ends the same way.
        const QModelIndex index
            = grid->model()->index(pick(grid->model()->rowCount()), pick(grid->model()->columnCount()));
        const QRect cell = grid->visualRect(index);
        if (!cell.isValid() || !grid->viewport()->rect().contains(cell.center()))
            return std::nullopt;
        return cell.center();
    }

    void click(QWidget* top)
    {
        QList<QWidget*> controls = usable(top);
        // Walks a second list, since the first one grows in the loop. Each button ends up with
        // three entries: ten buttons and ten other controls make 30 + 10, so three clicks in four
        // go to a button.
        for (QWidget* control : usable(top))
            if (qobject_cast<QAbstractButton*>(control))
                controls << control << control; // the commands, more often than labels and frames
        QWidget* control = pickOf(controls);
        if (!control)
            return;
        // Most runs would be short if the main window's own close button were as likely as any.
        if (top == FrmVelquor && control->objectName() == QLatin1String("BitFechar") && chance(95))
            return;
        if (auto* grid = qobject_cast<platform::TextGridView*>(control)) {
            const auto cell = visibleCell(grid);
            if (!cell)
                return;
            // Drawn before the log line, which has to name the kind of click.
            const bool twice = chance(20);
            clicked_.insert(describe(grid));
            log(QStringLiteral("%1 cell at %2,%3 of %4")
                    .arg(twice ? QStringLiteral("double-click") : QStringLiteral("click"))
                    .arg(cell->x())
                    .arg(cell->y())
                    .arg(describe(grid)));
            if (twice)
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, *cell);
            else
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, *cell);
            return;
        }
        const QPoint at = somewhereIn(control);
        if (chance(15)) {
            // What a right click asks for: the control's context menu, if it has one.
            QWidget* receiver = control;
            // The visible content of a scroll area is its viewport, and context menu events arrive
            // there.
            if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
                receiver = area->viewport();
            log(QStringLiteral("right-click %1").arg(describe(control)));
            clicked_.insert(describe(control));
            // Carries the same point twice, relative to the receiver and on the screen. If the
            // control opens a menu with a loop of its own, sendEvent() returns after that menu has
            // closed, and a nested step picks the entry through choose().
            QContextMenuEvent event(QContextMenuEvent::Mouse, receiver->rect().center(),
                receiver->mapToGlobal(receiver->rect().center()));
            QApplication::sendEvent(receiver, &event);
            return;
        }
        log(QStringLiteral("click %1 at %2,%3").arg(describe(control)).arg(at.x()).arg(at.y()));
        // Noted before the click, since the click may destroy the control.
        clicked_.insert(describe(control));
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
    }

    // Moves the focus into a field or a grid cell, then types or pastes a text there.
    void type(QWidget* top)
    {
        QList<QWidget*> targets;
        // findChildren() also descends into windows that have this one as their parent; comparing
        // window() leaves their fields out.
        for (QLineEdit* field : top->findChildren<QLineEdit*>())
            if (field->window() == top && field->isVisible() && field->isEnabled())
                targets << field;
        for (platform::TextGridView* grid : top->findChildren<platform::TextGridView*>())
            if (grid->isVisible() && grid->isEnabled())
                targets << grid << grid << grid; // a grid holds many cells
        QWidget* target = pickOf(targets);
        if (!target)
            return;
        auto* field = qobject_cast<QLineEdit*>(target);
        // A field's text depends on its length, so that short fields mostly get usable numbers; a
        // grid cell takes any kind.
        const QString text = field ? texts_.forField(field->maxLength()) : texts_.any();
        QPointer<QWidget> into = target;
        if (auto* grid = qobject_cast<platform::TextGridView*>(target)) {
            const auto cell = visibleCell(grid);
            if (!cell)
                return;
            log(QStringLiteral("click a cell of %1 at %2,%3")
                    .arg(describe(grid))
                    .arg(cell->x())
                    .arg(cell->y()));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, *cell);
            // The click takes the focus from another control, and the program may answer that with
            // a box. The text must not be typed behind it.
            if (!grid || currentTop() != top)
                return;
            // F2 is the edit key of Qt's item views. Without it the text goes to whatever the
            // click left with the focus, so both ways into a cell are tried.
            if (chance(50)) {
                log(QStringLiteral("F2"));
                pressKey(top->windowHandle(), Qt::Key_F2, Qt::NoModifier);
            }
            // An open editor is a child of the grid and receives the text. If the grid itself has
            // the focus, the text goes to the grid; if the focus is elsewhere, the action ends
            // here.
            QWidget* focus = QApplication::focusWidget();
            if (focus && grid->isAncestorOf(focus))
                into = focus; // the cell's editor
            else if (focus != grid)
                return;
        } else if (QApplication::focusWidget() != target) {
            log(QStringLiteral("click into %1").arg(describe(target)));
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, somewhereIn(target));
            // The field may have been deleted, covered by a box or passed over for the focus; in
            // each case the keys would land in the wrong place.
            if (!into || currentTop() != top || QApplication::focusWidget() != into)
                return;
        }
        enter(top, into, text);
    }

    void enter(QWidget* top, QWidget* into, const QString& text)
    {
        // With everything selected the text replaces the old content. In the other 30% it is added
        // at the cursor, which mixes old and new and presses against the length limit.
        if (chance(70)) {
            log(QStringLiteral("Ctrl+A in %1").arg(describe(into)));
            QTest::keyClick(into, Qt::Key_A, Qt::ControlModifier);
        }
        // Key by key for short printable ASCII (the keys Qt Test knows), pasted otherwise.
        bool keys = text.size() <= 40;
        // One character outside printable ASCII sends the whole text through the clipboard, even
        // one as short as "1\t2".
        for (const QChar c : text)
            keys = keys && c.unicode() >= 0x20 && c.unicode() < 0x7f;
        // An empty text has no keys to type, so Delete stands for it: after Ctrl+A it clears the
        // content, otherwise it removes at most what is selected or the character behind the
        // cursor.
        if (text.isEmpty()) {
            log(QStringLiteral("Delete in %1").arg(describe(into)));
            QTest::keyClick(into, Qt::Key_Delete);
        } else if (keys && chance(60)) {
            log(QStringLiteral("type \"%1\" into %2").arg(shortened(text), describe(into)));
            QTest::keyClicks(into, text);
        } else {
            log(QStringLiteral("paste \"%1\" into %2").arg(shortened(text), describe(into)));
            // Ctrl+V is sent to the window and not to the widget, so it passes the shortcuts first
            // and then reaches the widget that has the focus.
            QGuiApplication::clipboard()->setText(text);
            pressKey(top->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        }
    }

    void key(QWidget* top)
    {
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* name;
        };
        static const Key keys[] = {
            { Qt::Key_Tab, Qt::NoModifier, "Tab" },
            { Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab" },
            { Qt::Key_Escape, Qt::NoModifier, "Escape" },
            { Qt::Key_Return, Qt::NoModifier, "Enter" },
            { Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter" },
            { Qt::Key_F2, Qt::NoModifier, "F2" },
            { Qt::Key_Up, Qt::NoModifier, "Up" },
            { Qt::Key_Down, Qt::NoModifier, "Down" },
            { Qt::Key_Left, Qt::NoModifier, "Left" },
            { Qt::Key_Right, Qt::NoModifier, "Right" },
            { Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home" },
            { Qt::Key_End, Qt::ControlModifier, "Ctrl+End" },
            { Qt::Key_Delete, Qt::NoModifier, "Delete" },
            { Qt::Key_Backspace, Qt::NoModifier, "Backspace" },
            { Qt::Key_Space, Qt::NoModifier, "Space" },
            { Qt::Key_A, Qt::ControlModifier, "Ctrl+A" },
            { Qt::Key_C, Qt::ControlModifier, "Ctrl+C" },
            { Qt::Key_X, Qt::ControlModifier, "Ctrl+X" },
            { Qt::Key_V, Qt::ControlModifier, "Ctrl+V" },
            { Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z" },
            { Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z" },
            { Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y" },
            { Qt::Key_Alt, Qt::AltModifier, "Alt" },
            { Qt::Key_Menu, Qt::NoModifier, "Menu" },
            { Qt::Key_F10, Qt::ShiftModifier, "Shift+F10" },
            { Qt::Key_F1, Qt::NoModifier, "F1" },
            { Qt::Key_F3, Qt::NoModifier, "F3" },
            { Qt::Key_F4, Qt::NoModifier, "F4" },
        };
        if (chance(40)) {
            altLetter(top);
            return;
        }
        const Key& key = keys[pick(int(std::size(keys)))];
        log(QStringLiteral("%1 in %2").arg(QLatin1String(key.name), describe(QApplication::focusWidget())));
        pressKey(top->windowHandle(), key.key, key.modifiers);
    }

    // A run of undos, or of redos, wherever the main window's focus is.
    void undoOrRedo(QWidget* top)
    {
        const bool undo = chance(60);
        const int times = 1 + pick(3);
        log(QStringLiteral("%1 × %2 in %3")
                .arg(times)
                .arg(undo ? QStringLiteral("Ctrl+Z") : QStringLiteral("Ctrl+Y"),
                    describe(QApplication::focusWidget())));
        for (int i = 0; i < times; ++i)
            pressKey(top->windowHandle(), undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
    }

    // Alt with a letter of one of the window's buttons, or with any other letter.
    void altLetter(QWidget* top)
    {
        QString letters;
        for (const QAbstractButton* button : top->findChildren<QAbstractButton*>()) {
            // In a button's text '&' marks the accelerator: "Sa&ve" yields "v". An '&' at the very
            // end marks nothing and is skipped.
            const int amp = int(button->text().indexOf(QLatin1Char('&')));
            if (amp >= 0 && amp + 1 < button->text().size())
                letters += button->text().at(amp + 1).toLower();
        }
        // Now and then any letter of the alphabet, so that letters without a button are tried as
        // well.
        if (letters.isEmpty() || chance(15))
            letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        const QChar letter = letters.at(pick(int(letters.size())));
        // Let through one time in twenty, the same share that a click on BitFechar and a close by
        // the title bar get in this window.
        if (top == FrmVelquor && letter == QLatin1Char('f') && chance(95))
            return;
        log(QStringLiteral("Alt+%1 in %2").arg(letter.toUpper()).arg(describe(top)));
        // The key codes of the letters are consecutive: 'c' gives Key_A + 2, which is Key_C.
        pressKey(top->windowHandle(), Qt::Key_A + (letter.unicode() - 'a'), Qt::AltModifier, QString(letter));
        // A button that took the letter clicks when its animation ends: wait for that, so that
        // a replay does the same, and act in whatever window the click opens meanwhile.
        const QPointer<QWidget> window = top;
        // Waits can nest: a click that opens a window lets steps run there, and one of them may
        // press an accelerator of its own. Each wait puts back the window it found.
        const QPointer<QWidget> waitingBefore = waitingOn_;
        waitingOn_ = top;
        // The wait runs an event loop in which further steps arrive. Counting it lets the depth
        // check in step() accept that loop; without it those steps would take it for one that is
        // ending, and none would act in a window the click opens.
        ++waits_;
        (void)QTest::qWaitFor([&] { return !window || !anyButtonDown(window); }, 5000);
        // Undone as soon as the wait returns, whether the button was released, the window deleted
        // or the five seconds were over.
        --waits_;
        waitingOn_ = waitingBefore;
    }

    // The experiment takes four steps in the right order (an order of 1 to 3, a count, leaving
    // the count, the button), which random actions seldom take: take them now and then, each
    // as a user would, and stop where a box has taken over.
    void experiment()
    {
        const QPointer<QWidget> main = FrmVelquor;
        // Asked after the steps that may bring up a box: the box would be on top then, and the
        // remaining clicks would go past it.
        const auto stillMain = [&] { return main && currentTop() == main; };
        auto* order = uitest::control<QLineEdit>(main, "EdtOrd1");
        auto* count = uitest::control<QLineEdit>(main, "EdtNume");
        auto* grid = uitest::control<platform::TextGridView>(main, "GridMat");
        auto* button = uitest::control<QAbstractButton>(main, "BitProMat");
        if (!order || !count || !grid || !button)
            return;
        log(QStringLiteral("the experiment: order, count, then BitProMat"));
        QTest::mouseClick(order, Qt::LeftButton);
        if (!stillMain() || QApplication::focusWidget() != order)
            return;
        QTest::keyClick(order, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(order, QString::number(1 + pick(3)));
        // Leaves the field as a user would, so that whatever the program does when the order is
        // left happens before the count is entered.
        pressKey(main->windowHandle(), Qt::Key_Tab, Qt::NoModifier);
        if (!stillMain())
            return;
        QTest::mouseClick(count, Qt::LeftButton);
        if (!stillMain() || QApplication::focusWidget() != count)
            return;
        QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
        // Nine times in ten the count is 1 to 50, which is quick; otherwise it is 1 to 9999, so
        // that the costly large runs come up without taking over the time.
        QTest::keyClicks(count, QString::number(1 + pick(chance(90) ? 50 : 9999)));
        // Clicking into the grid takes the focus from the count field, which the button needs to
        // have happened before it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        if (!stillMain())
            return;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // "Mostrar etapa", then "Conferir": the answer the window showed passes its own check.
    void showAndCheck()
    {
        QAbstractButton* show = FrmPraticar->BitMostrar();
        QAbstractButton* check = FrmPraticar->BitConferir();
        if (!show->isEnabled() || !check->isEnabled())
            return;
        log(QStringLiteral("FrmPraticar: BitMostrar, then BitConferir"));
        clicked_.insert(describe(show));
        clicked_.insert(describe(check));
        show->click();
        if (currentTop() != FrmPraticar || !check->isEnabled())
            return;
        check->click();
        const auto* said = FrmPraticar->findChild<QLabel*>(QStringLiteral("LblConta"));
        const QString text = said ? said->text() : QString();
        if (text.contains(QLatin1String("errad")) || text.startsWith(QChar(0x2717)))
            practiceProblem_ = QStringLiteral("the practice's own shown answer fails its check: \"%1\"")
                                   .arg(shortened(text));
    }

    void hover(QWidget* top)
    {
        QWidget* control = pickOf(usable(top));
        if (!control)
            return;
        const QPoint at = somewhereIn(control);
        log(QStringLiteral("move the mouse over %1").arg(describe(control)));
        // A move with no button held, sent to the control itself with the same point in its own
        // and in screen coordinates.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), control->mapToGlobal(QPointF(at)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control, &move);
    }

    void closeByTitleBar(QWidget* top)
    {
        if (top == FrmVelquor && chance(95))
            return;
        log(QStringLiteral("close %1 by its title bar").arg(describe(top)));
        // close() sends a close event, so the window's own handler runs and may refuse, as with a
        // real title bar.
        top->close();
    }

    // Must stay declared above texts_, which keeps a reference to it.
    std::mt19937_64 random_;
    Texts texts_;
    const std::uint64_t seed_;
    const qint64 milliseconds_;
    const qint64 maxSteps_;

    std::unique_ptr<uitest::Program> program_;
    QEventLoop loop_;
    QElapsedTimer clock_;
    QElapsedTimer sinceLastStep_;
    QElapsedTimer sinceLastAction_;
    std::atomic<qint64> steps_ { 0 }; // the watchdog names it too
    qint64 longestAnswer_ = 0;
    QString longestAfter_;
    int starts_ = 0;
    int depth_ = 0;
    int waits_ = 0;
    bool starting_ = false;
    bool ending_ = false;
    bool finished_ = false;
    QPointer<QWidget> waitingOn_;
    QSet<QWidget*> shownBefore_;
    QString failure_;
    QHash<QLineEdit*, int> maxLengths_;
    QMap<QString, int> boxesSeen_;
    QMap<QString, int> windowsOpened_;
    QMap<QString, int> actionsIn_; // by the window acted in
    QTemporaryDir sandbox_;
    QString practiceProblem_;

    // The main window's history as the last outermost step saw it, and the pictures before and
    // after each step pushed by one action alone, by the step's serial.
    struct Look {
        std::vector<std::uint64_t> serials;
        int index = 0;
        QString picture;
        bool settled = false;
    };
    const core::UndoHistory* history_ = nullptr;
    int startsSeen_ = 0;
    std::optional<Look> seen_;
    int nested_ = 0; // steps run in a modal loop since the last outermost one
    int undosCompared_ = 0;
    int redosCompared_ = 0;
    std::map<std::uint64_t, QString> before_;
    std::map<std::uint64_t, QString> after_;

    QMap<QString, int> warnings_;
    QSet<QString> controls_; // window.control, of every start
    QSet<QString> clicked_;
    const bool trace_ = qEnvironmentVariableIsSet("VELQUOR_MONKEY_TRACE");
    // One object at a time: run() sets the pointer, and clears it after the old handler is back.
    static inline Monkey* running_ = nullptr;
    static inline QtMessageHandler previousHandler_ = nullptr;

    // Guards recent_, the one container that both threads use; the other values they share are
    // atomic or constant.
    std::mutex logMutex_;
    std::deque<QString> recent_;
    std::thread watchdog_;
    std::atomic<bool> stopWatching_ { false };
    std::atomic<std::chrono::steady_clock::rep> heartbeat_ { 0 };
};

} // namespace

// Runs one Monkey for the seed, time and step count taken from the environment and fails with the
// first problem it reports.
class TestMonkey : public QObject {
    Q_OBJECT
private slots:
    void randomActions();
};

void TestMonkey::randomActions()
{
    const std::uint64_t seed = reference::testSeed();
    const qint64 seconds = settingOf("VELQUOR_MONKEY_SECONDS", 20);
    const qint64 steps = settingOf("VELQUOR_MONKEY_STEPS", 0);
    // Printed first, so that a crash too leaves the seed in the log.
    std::fprintf(stderr, "monkey: %s\n", reference::seedNote().c_str());
    // Flushed at once, so that the seed is out before the first action can bring the process down.
    std::fflush(stderr);

    // The setting is in seconds and the limit in milliseconds. Steps stay at 0 unless set, which
    // leaves the end to the time.
    Monkey monkey(seed, seconds * 1000, steps);
    const QString failure = monkey.run();
    // Printed before the verdict, because QVERIFY2 returns on failure and the summary would be
    // lost. noquote() keeps its line breaks readable.
    qInfo().noquote() << monkey.summary();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// Creates the QApplication and runs the slot. The moc file is included after it because classes
// with Q_OBJECT are declared in this .cpp and their generated code needs to see them.
QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
