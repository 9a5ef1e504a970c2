// The memory a huge grid costs: order 10, a block of 10 × 10 cells of 1 MiB pasted into it,
// then DetMat, the steps window twice and Limpar, on the offscreen platform. Each command's
// peak (the resident set's high-water mark, reset before it) is taken over the program
// holding an empty grid (freed memory given back before each), and so is what each leaves;
// the paste's peak also leaves out the clipboard's own copy of the text,
// which belongs to whoever copied it. Linux only: the figures come from /proc/self.

#include "bench/boxes.h"
#include "bench/harness.h"
#include "bench/program.h"
#include "platform/grid/textgridview.h"
#include "platform/widgets/speedbutton.h"
#include "ui/UPassos.h"
#include "ui/UVelquor.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

constexpr qsizetype kCellBytes = qsizetype(1) << 20;
constexpr int kOrder = 10;
constexpr double kMegabyte = 1e6;
constexpr double kSlackMegabytes = 60;

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"), or -1.
double statusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ':', 0) == 0)
            return std::stod(line.substr(field.size() + 1)) * 1024;
    return -1;
}

// Freed memory given back first, so that the high-water mark starts from what is in use.
bool resetPeak()
{
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return bool(clear);
}

// The window that the command opens modally, closed once it is shown.
void closeModalWhenShown()
{
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        else
            closeModalWhenShown();
    });
}

struct Figure {
    const char* what;
    double peak; // over the empty program, in bytes
    double after;
};

Figure measure(const char* what, double base, double excluded, const std::function<void()>& command)
{
    resetPeak();
    command();
    QCoreApplication::processEvents();
    malloc_trim(0);
    return { what, statusBytes("VmHWM") - base - excluded, statusBytes("VmRSS") - base };
}

} // namespace

int main(int argc, char* argv[])
{
    bench::Program program(argc, argv);
    bench::AnswerBoxes answer(bench::AnswerBoxes::When::Shown);
    if (!resetPeak() || statusBytes("VmHWM") < 0) {
        bench::print("no /proc/self: the memory figures need Linux");
        return 0;
    }

    FrmVelquor->EdtOrd1()->setText(QString::number(kOrder));
    FrmVelquor->EdtOrd1Exit();
    platform::TextGridView* grid = FrmVelquor->GridMat();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QCoreApplication::processEvents();
    const double base = statusBytes("VmRSS");

    {
        // "0…01": each cell reads as 1, so the determinant stops at its first zero pivot.
        const QString cell = QString(kCellBytes - 1, u'0') + u'1';
        QString text;
        text.reserve((kCellBytes + 1) * kOrder * kOrder);
        for (int row = 0; row < kOrder; ++row)
            for (int col = 0; col < kOrder; ++col)
                text += cell + (col + 1 < kOrder ? u'\t' : u'\n');
        QApplication::clipboard()->setText(text);
    }
    const double clipboard = statusBytes("VmRSS") - base;
    const double gridText = double(kCellBytes) * kOrder * kOrder;

    auto* paste = grid->findChild<QAction*>(QStringLiteral("pasteAction"));
    const Figure pasted = measure("paste", base, clipboard, [paste] { paste->trigger(); });
    QApplication::clipboard()->clear(); // the user copies something else
    const Figure figures[] = {
        pasted,
        measure("DetMat", base, 0, [] { FrmVelquor->BitDetMat()->click(); }),
        measure("F3", base, 0,
            [] {
                closeModalWhenShown();
                FrmVelquor->MnuPassos()->trigger();
            }),
        measure("F3 again", base, 0,
            [] {
                closeModalWhenShown();
                FrmVelquor->MnuPassos()->trigger();
            }),
        measure("Limpar", base, 0, [] { FrmVelquor->BitLimpar()->click(); }),
    };

    const double target = 3 * gridText + kSlackMegabytes * kMegabyte;
    double worst = 0;
    bench::print("grid text %.0f MB, clipboard %.0f MB (left out of the paste's peak)", gridText / kMegabyte,
        clipboard / kMegabyte);
    for (const Figure& figure : figures) {
        bench::print("%-10s peak %7.1f MB   after %7.1f MB", figure.what, figure.peak / kMegabyte,
            figure.after / kMegabyte);
        worst = std::max(worst, figure.peak);
    }
    const bool ok = worst <= target;
    bench::print("%-58s %7.1f MB   target <= %.0f MB   %s", "100 MiB grid, peak over its commands",
        worst / kMegabyte, target / kMegabyte, ok ? "ok" : "MISSED");
    return ok ? 0 : 1;
}
