// The help as a user meets it, on the offscreen platform: F1 in the main window until the help
// is shown and painted at the field's page, the first time (the window made and its page read)
// and again (brought forward at another page); the search of the help's pages for words, the
// first time (every page read) and again; the next match on the page shown.

#include "bench/harness.h"
#include "bench/program.h"
#include "platform/grid/textgridview.h"
#include "ui/UAjuda.h"
#include "ui/UVelquor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

const bench::Style kStyle { 58, 2, "ms" };

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

TFrmAjuda* help()
{
    const auto found = FrmVelquor->findChildren<TFrmAjuda*>();
    return found.isEmpty() ? nullptr : found.first();
}

// F1 to `field`, as the window system hands it over, and the help shown and painted.
double pressF1(QWidget* field)
{
    field->setFocus();
    QCoreApplication::processEvents();
    const auto start = Clock::now();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
    if (TFrmAjuda* window = help())
        window->repaint();
    QCoreApplication::processEvents();
    return millisecondsSince(start);
}

} // namespace

int main(int argc, char* argv[])
{
    bench::Program program(argc, argv);

    const double first = pressF1(FrmVelquor->EdtOrd1());
    TFrmAjuda* window = help();
    if (!window || !window->isVisible() || window->currentPage() != QLatin1String("principal")) {
        bench::print("the help did not open at the main window's page");
        return 1;
    }
    double again = 1e300;
    for (int i = 0; i < 20; ++i) {
        window->showPage(QStringLiteral("numeros"));
        window->hide();
        QCoreApplication::processEvents();
        again = std::min(again, pressF1(FrmVelquor->EdtOrd1()));
    }

    const QString words = QStringLiteral("matriz determinante");
    auto start = Clock::now();
    const QStringList found = window->pagesWith(words);
    const double firstSearch = millisecondsSince(start);
    double search = 1e300;
    for (int i = 0; i < 200; ++i) {
        start = Clock::now();
        const QStringList pages = window->pagesWith(QStringLiteral("separador decimal vírgula"));
        search = std::min(search, millisecondsSince(start));
        if (pages.isEmpty())
            return 1;
    }

    // Enter in the search field on the longest page: the next match there.
    window->showPage(QStringLiteral("mensagens"));
    window->EdtBuscar()->setText(QStringLiteral("matriz"));
    double onPage = 1e300;
    for (int i = 0; i < 200; ++i) {
        start = Clock::now();
        window->EdtBuscarReturn();
        onPage = std::min(onPage, millisecondsSince(start));
    }

    bool ok = true;
    ok &= bench::report(kStyle, "F1 to the help shown, first time (window made)", first, 100);
    ok &= bench::report(kStyle, "F1 to the help shown, again at another page", again, 100);
    ok &= bench::report(kStyle, "search over every page, first time (pages read)", firstSearch, 100);
    ok &= bench::report(kStyle, "search over every page", search, 10);
    ok &= bench::report(kStyle, "next match on the page shown (Enter in Buscar)", onPage, 10);
    bench::print("  pages with \"%s\": %lld", qPrintable(words), static_cast<long long>(found.size()));
    return ok ? 0 : 1;
}
