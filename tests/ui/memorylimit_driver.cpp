// The program under an address-space limit, for tst_memorylimit: started with the huge grid
// (order 10, every cell 1 MiB of "0…01") and a small matrix in slot 1, it lowers its own limit
// to what it maps plus the room it is given, runs one command, lifts the limit again and looks
// at what the command left.
//
//     memorylimit_driver <command> <megabytes of room>
//
// Exit status 0: the program goes on (a small determinant after it is right), slot 1 is whole,
// and a command that said "Memória insuficiente…" left the window, the program's numbers, the
// undo history and the slots exactly as it found them. 1 otherwise, with what differed on
// standard error; a crash is the fault itself.

#include "platform/grid/textgridview.h"
#include "platform/widgets/speedbutton.h"
#include "state/estado.h"
#include "tests/support/uitest.h"
#include "ui/UAbrir.h"
#include "ui/UConfig.h"
#include "ui/UPraticar.h"
#include "ui/USalvar.h"
#include "ui/UVelquor.h"
#include "ui/windowset.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

// 1,048,576 characters a cell; with kOrder at 10 the 100 cells take about 100 MiB, which a command
// has to find room for when it copies the grid.
constexpr std::size_t kCellBytes = std::size_t(1) << 20;
constexpr int kOrder = 10;
// Must match the program's message to the letter: main() looks for this whole text among the boxes
// seen to decide whether the command was stopped.
const QString kNoMemory = QStringLiteral("Memória insuficiente: o comando foi interrompido.");

// Reads the process's virtual size, the quantity that RLIMIT_AS bounds. The kernel gives it in kB
// after the 7 characters of "VmSize:"; stoull skips the blanks and stops at the unit, so "VmSize:
// 2048 kB" becomes 2,097,152 bytes.
std::size_t mappedBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoull(line.substr(7)) * 1024;
    return 0;
}

// Run just before the limit goes on: the look that the command is compared with.
std::function<void()> g_beforeTheLimit;

// The limit on for `work` alone.
void limited(std::size_t room, const std::function<void()>& work)
{
    // Taken while memory is still free, since the snapshot allocates too, and before
    // mappedBytes(), so that what it maps is counted in the base and not against the room.
    if (g_beforeTheLimit)
        g_beforeTheLimit();
    rlimit limit {};
    getrlimit(RLIMIT_AS, &limit);
    const rlim_t hard = limit.rlim_max;
    // With 500 MiB mapped and 64 MiB of room the limit is 564 MiB. Memory that the allocator
    // already holds can still be reused without counting against it.
    limit.rlim_cur = rlim_t(mappedBytes() + room);
    setrlimit(RLIMIT_AS, &limit);
    work();
    // Only the soft limit was lowered, so an ordinary process may raise it again up to the hard
    // one. It ends at the hard limit, whatever the soft one was before.
    limit.rlim_cur = hard;
    setrlimit(RLIMIT_AS, &limit);
}

// Every box answered as it opens; their texts kept.
class Boxes : public QObject {
public:
    // A filter on the application sees the events of the widgets before they do, so boxes need not
    // be known in advance.
    Boxes() { qApp->installEventFilter(this); }
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                seen << box->text();
                // Queued, so that the box first finishes showing and is then accepted from an
                // event loop, not from inside its own Show event. This lets a command that waits
                // in the box go on without a user.
                QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
            }
        return false;
    }
};

// The modal window that opens next, closed as soon as it runs (after `inside`, if given).
void whenModal(std::function<void(QWidget*)> inside = {})
{
    // Must be armed before the command that opens the dialog, because that call returns only after
    // the dialog closes; the timer fires inside the dialog's own loop. With no modal window yet,
    // or with a message box, which Boxes answers, it arms itself again.
    QTimer::singleShot(0, [inside] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || qobject_cast<QMessageBox*>(modal)) {
            whenModal(inside);
            return;
        }
        if (inside)
            inside(modal);
        modal->close();
    });
}

// Keeps the length and hash of each text instead of the text, so a snapshot of the 100 MiB grid
// stays small. The hashes can be compared only within one run of the process.
QString cellsLook(const core::TextGrid& grid)
{
    QString look;
    for (int row = 0; row < grid.storedRowCount(); ++row)
        for (int col = 0; col < grid.storedColCount(); ++col) {
            const std::string& text = grid.cell(col, row);
            look += QStringLiteral("%1:%2 ").arg(text.size()).arg(std::hash<std::string>()(text));
        }
    return look;
}

QString slotLook(int k)
{
    const core::Slot& slot = Estado.MatSalvas.slot(k);
    QString look = QString::fromStdString(slot.summary());
    for (const auto& row : slot.cells)
        for (const std::string& text : row)
            look += QStringLiteral(" %1:%2").arg(text.size()).arg(std::hash<std::string>()(text));
    return look;
}

// All that a command may change, by name.
std::map<QString, QString> look()
{
    // Each part is copied into a string under its own name, so later changes to the program cannot
    // alter the snapshot and a difference can be reported by name.
    platform::TextGridView* grid = FrmVelquor->GridMat();
    const core::TextGrid& store = grid->store();
    std::map<QString, QString> parts;
    parts[QStringLiteral("fields")] = QStringList { FrmVelquor->EdtOrd1()->text(), FrmVelquor->EdtOrd2()->text(),
        FrmVelquor->EdtNume()->text(), FrmVelquor->EdtDete()->text(), FrmVelquor->acceptedOrder() }
                                           .join(u'|');
    parts[QStringLiteral("counts")] = QStringLiteral("%1x%2").arg(store.colCount()).arg(store.rowCount());
    parts[QStringLiteral("buttons")] = uitest::buttonStates() + (grid->isEnabled() ? u'+' : u'-');
    parts[QStringLiteral("cells")] = cellsLook(store);
    parts[QStringLiteral("history")]
        = QStringLiteral("%1/%2").arg(grid->undoHistory()->index()).arg(grid->undoHistory()->count());
    // Semente belongs to the comparison: a stopped command must leave it where it was.
    parts[QStringLiteral("numbers")] = QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                                           .arg(Estado.OrdemAtual)
                                           .arg(Estado.QtdInv)
                                           .arg(Estado.QtdNInv)
                                           .arg(Estado.NumMatrizes)
                                           .arg(Estado.Multiplicador)
                                           .arg(Estado.DetTeste)
                                           .arg(Semente);
    for (int k = 1; k <= NUM_SLOTS; ++k)
        parts[QStringLiteral("slot %1").arg(k)] = slotLook(k);
    return parts;
}

void takeOrder(const QString& order)
{
    FrmVelquor->EdtOrd1()->setText(order);
    // setText() does not move the focus, so the exit handler is called by hand for the order to
    // take effect.
    FrmVelquor->EdtOrd1Exit();
}

void fillHuge()
{
    core::TextGrid& store = FrmVelquor->GridMat()->store();
    std::string cell(kCellBytes - 1, '0');
    cell += '1';
    core::TextGrid::Batch batch(store);
    for (int row = 0; row < kOrder; ++row)
        for (int col = 0; col < kOrder; ++col)
            store.setCell(col, row, cell);
}

void putHugeBlockOnTheClipboard()
{
    // QString holds two bytes a character, so the joined block takes about 200 MiB. Callers build
    // it before the limit goes on.
    const QString cell = QString(qsizetype(kCellBytes - 1), u'0') + u'1';
    QStringList lines;
    for (int row = 0; row < kOrder; ++row)
        lines << QStringList(kOrder, cell).join(u'\t');
    QApplication::clipboard()->setText(lines.join(u'\n'));
}

// The set-up each command starts from: slot 1 holds a small matrix, slot 2 the huge one, the
// grid the huge one at order 10. `command` runs under the limit.
std::function<void(std::size_t)> commandNamed(const QString& name)
{
    // For commands that need no preparation beyond what main() has done; the others prepare first
    // and call limited() themselves.
    const auto limitedClick = [](std::function<void()> click) {
        return [click](std::size_t room) { limited(room, click); };
    };
    if (name == QLatin1String("DetMat"))
        return limitedClick([] { FrmVelquor->BitDetMatClick(); });
    if (name == QLatin1String("DetMat-triangular"))
        return [](std::size_t room) {
            // Set outside the limit, so the snapshot already includes its effect; main() clears it
            // again before its last determinant.
            Estado.ExibirTriangular = true;
            limited(room, [] { FrmVelquor->BitDetMatClick(); });
        };
    if (name == QLatin1String("paste"))
        return [](std::size_t room) {
            // Leaves a grid of order 2 with the 10 by 10 block on the clipboard, so the paste from
            // cell (0, 0) meets data far larger than the grid.
            FrmVelquor->BitLimparClick();
            takeOrder(QStringLiteral("2"));
            putHugeBlockOnTheClipboard();
            platform::TextGridView* grid = FrmVelquor->GridMat();
            grid->setCurrentIndex(grid->model()->index(0, 0));
            auto* paste = grid->findChild<QAction*>(QStringLiteral("pasteAction"));
            limited(room, [paste] { paste->trigger(); });
        };
    if (name == QLatin1String("fill"))
        return [](std::size_t room) {
            FrmConfig->findChild<QRadioButton*>(QStringLiteral("RdgTipoReal"))->setChecked(true);
            limited(room, [] { FrmVelquor->BitRandMatClick(); });
        };
    if (name == QLatin1String("F3"))
        return [](std::size_t room) {
            whenModal();
            limited(room, [] { FrmVelquor->MnuPassos()->trigger(); });
        };
    if (name == QLatin1String("F4"))
        return [](std::size_t room) {
            whenModal();
            limited(room, [] { FrmVelquor->MnuPraticar()->trigger(); });
        };
    if (name == QLatin1String("Conferir"))
        return [](std::size_t room) {
            // Here the dialog opens without a limit, and only the check inside it runs under one.
            // limited() is therefore called from within the dialog's loop, and the snapshot is
            // taken while the dialog is open.
            whenModal([room](QWidget*) {
                FrmPraticar->BitMostrarClick();
                limited(room, [] { FrmPraticar->BitConferirClick(); });
            });
            FrmVelquor->MnuPraticar()->trigger();
        };
    if (name == QLatin1String("experiment"))
        return [](std::size_t room) {
            FrmConfig->findChild<QRadioButton*>(QStringLiteral("RdgTipoInteiro"))->setChecked(true);
            // Set before the snapshot, which therefore already shows "3" and "50" in the fields;
            // the order field's exit handler is not called here.
            FrmVelquor->EdtOrd1()->setText(QStringLiteral("3"));
            FrmVelquor->EdtNume()->setText(QStringLiteral("50"));
            whenModal();
            limited(room, [] { FrmVelquor->BitProMatClick(); });
        };
    // Slot 3 is used because main() has filled slots 1 and 2; the grid still holds the huge
    // matrix, so the save has to store it once more.
    if (name == QLatin1String("save"))
        return limitedClick([] { FrmSalvar->CheckBoxClick(3); });
    if (name == QLatin1String("load"))
        return [](std::size_t room) {
            // Shrinks the grid first, so that loading slot 2 has to bring the huge matrix back
            // under the limit.
            FrmVelquor->BitLimparClick();
            takeOrder(QStringLiteral("2"));
            Estado.MatSelecionada = 2;
            limited(room, [] { FrmAbrir->BitAbrirClick(); });
        };
    if (name == QLatin1String("undo"))
        return [](std::size_t room) {
            // The clearing runs without a limit; undoing it must then restore the huge cells
            // within the room given.
            FrmVelquor->BitLimparClick();
            limited(room, [] { FrmVelquor->GridMat()->undo(); });
        };
    if (name == QLatin1String("redo"))
        return [](std::size_t room) {
            // Redo needs an undone step, so the clearing is made and taken back first and is
            // repeated under the limit.
            FrmVelquor->BitLimparClick();
            FrmVelquor->GridMat()->undo();
            limited(room, [] { FrmVelquor->GridMat()->redo(); });
        };
    // An empty function marks an unknown name; main() tests for it before it opens the program.
    return {};
}

int fail(const QString& problem)
{
    std::fprintf(stderr, "%s\n", qPrintable(problem));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 3)
        return fail(QStringLiteral("usage: memorylimit_driver <command> <megabytes of room>"));
    const QString name = QString::fromLocal8Bit(argv[1]);
    // Megabytes to bytes: "64" becomes 67,108,864.
    const std::size_t room = std::size_t(std::stoull(argv[2])) << 20;
    const auto command = commandNamed(name);
    if (!command)
        return fail(QStringLiteral("no command ") + name);

    uitest::Program program;
    // Created before the set-up, so that a box opened by the steps below is answered as well.
    Boxes boxes;
    takeOrder(QStringLiteral("2"));
    uitest::setCells({ { QStringLiteral("2"), QStringLiteral("1") }, { QStringLiteral("4"), QStringLiteral("3") } });
    // Saved while the grid still holds the small matrix. The order then grows to 10, and the huge
    // matrix goes to slot 2 and stays in the grid.
    FrmSalvar->CheckBoxClick(1);
    takeOrder(QString::number(kOrder));
    fillHuge();
    FrmSalvar->CheckBoxClick(2);
    const QString smallSlot = slotLook(1);

    // The look just before the limit, after the set-up that the command does unlimited.
    std::map<QString, QString> before;
    // Called by limited(), so boxes from the command's own preparation are dropped and do not
    // count as its outcome. It refers to locals of main() and is cleared once the command is over.
    g_beforeTheLimit = [&] {
        before = look();
        boxes.seen.clear();
    };
    command(room);
    // Delivers what the command left queued before its result is judged.
    QCoreApplication::processEvents();
    g_beforeTheLimit = nullptr;

    const bool stopped = boxes.seen.contains(kNoMemory);
    std::printf("%s with %s MiB of room: %s\n", qPrintable(name), argv[2],
        stopped ? "stopped for want of memory" : qPrintable(QStringLiteral("ran (%1)").arg(boxes.seen.join(u';'))));
    // A command that ran to its end is meant to change things, so the comparison applies to a
    // stopped one alone. look() builds the same part names both times, which at() relies on; the
    // texts are cut to 300 characters because the cells part is long.
    if (stopped) {
        const auto after = look();
        for (const auto& [part, was] : before)
            if (after.at(part) != was)
                return fail(QStringLiteral("%1 changed:\n  before %2\n  after  %3")
                                .arg(part, was.left(300), after.at(part).left(300)));
    }
    // Checked whether the command ran or was stopped, as none of the commands is meant to write
    // slot 1.
    if (slotLook(1) != smallSlot)
        return fail(QStringLiteral("slot 1 changed: ") + slotLook(1));

    // The program goes on.
    QCoreApplication::processEvents();
    // Closing one modal window can uncover another beneath it, hence the loop.
    while (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    Estado.ExibirTriangular = false;
    FrmVelquor->BitLimparClick();
    takeOrder(QStringLiteral("2"));
    uitest::setCells({ { QStringLiteral("2"), QStringLiteral("1") }, { QStringLiteral("4"), QStringLiteral("3") } });
    FrmVelquor->BitDetMatClick();
    // 2 × 3 − 1 × 4 = 2. The small matrix goes through order, cells and determinant again, which
    // shows that the program still works after the limit.
    if (FrmVelquor->EdtDete()->text() != QLatin1String("2"))
        return fail(QStringLiteral("the determinant of 2 1 / 4 3 afterwards: ") + FrmVelquor->EdtDete()->text());
    return 0;
}
