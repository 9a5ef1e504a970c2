// The help window: F1 in every window opens it at that window's page, also above a modal
// window; its pages load, link to pages and anchors that exist, list every message box text and
// every key of the program; it reads and writes no file.

#include "platform/desktop/messages.h"
#include "platform/grid/textgridview.h"
#include "platform/widgets/hovernote.h"
#include "platform/widgets/pagebrowser.h"
#include "platform/widgets/speedbutton.h"
#include "tests/support/uitest.h"
#include "ui/UAbrir.h"
#include "ui/UAjuda.h"
#include "ui/UConfig.h"
#include "ui/UDetalhes.h"
#include "ui/UPassos.h"
#include "ui/UPraticar.h"
#include "ui/UProb.h"
#include "ui/USalvar.h"
#include "ui/USobre.h"
#include "ui/UVelquor.h"
#include "ui/helptopics.h"
#include "ui/windowset.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// The folders a program may write to, pointed at empty ones before the application exists.
const char* const kWritablePlaces[] = { "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
    "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "TMPDIR" };
// Points at the directory object owned by main(), which outlives the tests.
// writesNothingAnywhere() searches that directory.
QTemporaryDir* g_places = nullptr;

// Looks through all widgets, hidden ones included, so a help window that was closed but not
// destroyed is still found. Returns null until the help has been opened for the first time.
TFrmAjuda* help()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* window = qobject_cast<TFrmAjuda*>(widget))
            return window;
    return nullptr;
}

// Drops the tags and turns entities into characters, so a text can be searched for as the user
// reads it.
QString plainText(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// The page name "inicio" becomes qrc:/help/inicio.html, a resource compiled into the program.
QUrl pageUrl(const QString& page)
{
    return QUrl(QStringLiteral("qrc:/help/%1.html").arg(page));
}

// A page's HTML as the help shows it (the keys page with its generated tables).
QString pageHtml(const QString& page)
{
    platform::PageBrowser* browser = help() ? help()->TxtAjuda() : nullptr;
    // The browser belongs to the help window, so without one the help is opened first, on its
    // start page. An open help stays on the page it shows.
    if (!browser) {
        showHelp({ QStringLiteral("inicio"), {} });
        browser = help()->TxtAjuda();
    }
    return browser->pageHtml(pageUrl(page));
}

QSet<QString> anchorsOf(const QString& html)
{
    QSet<QString> anchors;
    // Two alternatives: the name of an <a> tag lands in group 1, the id of any tag in group 2. For
    // <h2 id="x"> group 1 is empty, so the loop takes "x" from group 2.
    static const QRegularExpression named(QStringLiteral("<a\\s[^>]*name=\"([^\"]+)\"|\\sid=\"([^\"]+)\""));
    for (auto match = named.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        anchors << (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
    }
    return anchors;
}

QStringList linksOf(const QString& html)
{
    QStringList links;
    // Takes each target just as it is written, so "#x" and "page.html#x" both come out whole; the
    // caller splits them.
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    for (auto match = href.globalMatch(html); match.hasNext();)
        links << match.next().captured(1);
    return links;
}

// F1 as the window system delivers it: to the window, which hands it to its focused widget.
void pressF1(QWidget* window)
{
    // A widget has a windowHandle() only once its native window exists, so the window must have
    // been shown before.
    QTest::keyClick(window->windowHandle(), Qt::Key_F1);
}

// The help shown at page#anchor, and taking keys: typed through its own window, they reach
// its search field (a window that a modal one blocks gets no keys).
void checkHelpAt(const QString& page, const QString& anchor)
{
    TFrmAjuda* window = help();
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->currentPage(), page);
    QCOMPARE(window->currentAnchor(), anchor);
    // Emptied first because a test may call this twice on the same window; otherwise the second
    // call would read "detdet".
    window->EdtBuscar()->clear();
    window->EdtBuscar()->setFocus();
    for (const char letter : { 'd', 'e', 't' })
        QTest::keyClick(window->windowHandle(), letter);
    QCOMPARE(window->EdtBuscar()->text(), QStringLiteral("det"));
}

QString normalisedKey(QString key)
{
    // Qt names the key Backtab when Shift is held, so "Shift+Backtab" becomes "Shift+Tab", the
    // form looked up in the program's list of keys.
    return key.replace(QStringLiteral("Backtab"), QStringLiteral("Tab"));
}

} // namespace

class TestUAjuda : public uitest::ProgramTest {
    Q_OBJECT
private slots:
    void f1OpensTheWindowsPage_data();
    void f1OpensTheWindowsPage();
    void oneWindowBroughtForwardAtTheNewPage();
    void openHelpStaysUsableWhenAModalWindowOpens();
    void pagesLoadAndLinkToWhatExists();
    void everyMessageIsOnTheMessagesPage_data();
    void everyMessageIsOnTheMessagesPage();
    void everyKeyOfEveryWindowIsListed();
    void backForwardAndTheirKeys();
    void searchFindsOnThePageThenListsThePages();
    void tooltipsNameTheKeys();
    void writesNothingAnywhere();
};

void TestUAjuda::f1OpensTheWindowsPage_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("focus"); // in the main window
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("anchor");
    // Takes plain literals and fills all four columns. An empty focus belongs to the windows
    // opened as dialogs, and an empty anchor stands for the page as a whole.
    const auto row
        = [](const char* name, const char* window, const char* focus, const char* page, const char* anchor) {
              QTest::newRow(name) << QString::fromLatin1(window) << QString::fromLatin1(focus)
                                  << QString::fromLatin1(page) << QString::fromLatin1(anchor);
          };
    row("main, order field", "FrmVelquor", "EdtOrd1", "principal", "EdtOrd1");
    row("main, grid", "FrmVelquor", "GridMat", "principal", "GridMat");
    row("main, count field", "FrmVelquor", "EdtNume", "principal", "EdtNume");
    row("results", "FrmProb", "", "probabilidade", "");
    row("about", "FrmSobre", "", "sobre", "");
    row("settings", "FrmConfig", "", "config", "");
    row("save", "FrmSalvar", "", "salvar", "");
    row("open", "FrmAbrir", "", "abrir", "");
    row("steps", "FrmPassos", "", "passos", "");
    row("details", "FrmDetalhes", "", "detalhes", "");
    row("practice", "FrmPraticar", "", "praticar", "");
}

void TestUAjuda::f1OpensTheWindowsPage()
{
    QFETCH(QString, window);
    QFETCH(QString, focus);
    QFETCH(QString, page);
    QFETCH(QString, anchor);
    // The main window is not modal, so F1 can be pressed directly. The dialogs below need
    // whileModal().
    if (window == QLatin1String("FrmVelquor")) {
        // The order field is expected to have the focus from the start. The other two controls
        // come into play once an order has been entered.
        if (focus != QLatin1String("EdtOrd1"))
            uitest::enterOrder(QStringLiteral("3"));
        // The grid row needs no step of its own: after enterOrder() the focus is expected to be on
        // the grid already, which the next check confirms.
        if (focus == QLatin1String("EdtNume"))
            uitest::clickInto(FrmVelquor->EdtNume());
        // F1 takes its anchor from the focused control, so a wrong focus is reported here and not
        // as a wrong anchor later.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        pressF1(FrmVelquor);
        checkHelpAt(page, anchor);
        return;
    }
    QDialog* dialog = qobject_cast<QDialog*>(uitest::windowNamed(window));
    // These three dialogs are taken from their accessors or pointer, replacing whatever the search
    // by name gave. The check of objectName() below then holds for both ways.
    if (window == QLatin1String("FrmPassos"))
        dialog = FrmVelquor->FrmPassos();
    else if (window == QLatin1String("FrmDetalhes"))
        dialog = FrmProb->FrmDetalhes();
    else if (window == QLatin1String("FrmPraticar"))
        dialog = FrmPraticar;
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), window);
    // Runs exec() directly, without the button that opens the dialog in the program. That way the
    // test needs no matrix or results to get there.
    uitest::whileModal(
        dialog, [dialog] { dialog->exec(); },
        [&] {
            pressF1(dialog);
            checkHelpAt(page, anchor);
            QVERIFY(dialog->isVisible()); // the help is no modal window of its own
            // Hiding a dialog ends its exec(), which lets whileModal() return.
            dialog->hide();
        });
    // With the modal window gone the help goes on taking keys.
    checkHelpAt(page, anchor);
}

void TestUAjuda::oneWindowBroughtForwardAtTheNewPage()
{
    pressF1(FrmVelquor);
    TFrmAjuda* first = help();
    QVERIFY(first);
    QCOMPARE(first->windowTitle(), QStringLiteral("Ajuda do Velquor"));
    QCOMPARE(first->objectName(), QStringLiteral("FrmAjuda"));
    QVERIFY(!first->isModal());
    // Equal minimum and maximum sizes would make a window of fixed size; the help can be resized.
    QVERIFY(first->minimumSize() != first->maximumSize());
    // The second F1 comes from a modal dialog. The help must move to that dialog's page in the
    // window that already exists, not in a new one.
    uitest::whileModal(
        FrmSobre, [] { FrmSobre->exec(); },
        [] {
            pressF1(FrmSobre);
            FrmSobre->hide();
        });
    QCOMPARE(help(), first);
    QCOMPARE(first->currentPage(), QStringLiteral("sobre"));
    // Counts hidden windows too, since allWidgets() lists them. A spare help window left behind
    // invisibly would make this 2.
    int windows = 0;
    for (QWidget* widget : QApplication::allWidgets())
        windows += qobject_cast<TFrmAjuda*>(widget) != nullptr;
    QCOMPARE(windows, 1);
    // F1 in the help itself: how to use it. Escape closes it.
    pressF1(first);
    QCOMPARE(first->currentPage(), QStringLiteral("ajuda"));
    // Sent to the help's own window, so it also shows that the help receives keys by itself.
    QTest::keyClick(first->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!first->isVisible());
}

void TestUAjuda::openHelpStaysUsableWhenAModalWindowOpens()
{
    // Here the help is open before the modal window. The test for each window's page covers the
    // opposite order.
    pressF1(FrmVelquor);
    checkHelpAt(QStringLiteral("principal"), QStringLiteral("EdtOrd1"));
    uitest::whileModal(
        FrmConfig, [] { FrmConfig->exec(); },
        [] {
            // The modal window keeps the activation; the help still takes its keys.
            QTRY_VERIFY(help()->windowHandle()->transientParent() == FrmConfig->windowHandle());
            // No F1 was pressed in the settings window, so the help must still show the main
            // window's page while it takes the letters.
            checkHelpAt(QStringLiteral("principal"), QStringLiteral("EdtOrd1"));
            FrmConfig->hide();
        });
}

void TestUAjuda::pagesLoadAndLinkToWhatExists()
{
    // Two passes are needed: the first collects the HTML and anchors of every page, the second
    // follows the links. A link may lead to a page that comes later in the list.
    QHash<QString, QSet<QString>> anchors;
    QHash<QString, QString> pages;
    QStringList names;
    for (const HelpPage& page : helpPages()) {
        const QString html = pageHtml(page.name);
        QVERIFY2(!html.isEmpty(), qPrintable(page.name));
        // Colours are the theme's: the pages set none.
        QVERIFY2(!html.contains(QLatin1String("color"), Qt::CaseInsensitive), qPrintable(page.name));
        QTextDocument document;
        document.setHtml(html);
        // The title inside the HTML has to match the one kept in helpPages(), which the contents
        // list is compared with in other tests.
        QCOMPARE(document.metaInformation(QTextDocument::DocumentTitle), page.title);
        pages.insert(page.name, html);
        anchors.insert(page.name, anchorsOf(html));
        names << page.name + QStringLiteral(".html");
    }
    // Every page compiled in is in the contents, and the other way round.
    QStringList compiled = QDir(QStringLiteral(":/help")).entryList(QDir::Files);
    // Both lists are sorted because helpPages() has an order of its own. Comparing them whole
    // catches a page missing on either side as well as a duplicate.
    compiled.sort();
    names.sort();
    QCOMPARE(compiled, names);
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
        for (const QString& link : linksOf(it.value())) {
            const QString where = it.key() + QStringLiteral(" → ") + link;
            QVERIFY2(!link.contains(QLatin1Char(':')), qPrintable(where)); // nothing outside the help
            // "page.html#x" splits into "page.html" and "x"; "#x" gives an empty target, which
            // stands for the page that holds the link.
            QString target = link.section(QLatin1Char('#'), 0, 0);
            const QString anchor = link.section(QLatin1Char('#'), 1);
            // Cuts the five characters of ".html", since the maps are keyed by the bare page name.
            // The next check makes sure that the ending really was ".html".
            target = target.isEmpty() ? it.key() : target.chopped(5);
            QVERIFY2(link.section(QLatin1Char('#'), 0, 0).isEmpty()
                    || link.section(QLatin1Char('#'), 0, 0).endsWith(QLatin1String(".html")),
                qPrintable(where));
            QVERIFY2(pages.contains(target), qPrintable(where));
            // A link without an anchor leads to the top of its page and needs no further check.
            QVERIFY2(anchor.isEmpty() || anchors.value(target).contains(anchor), qPrintable(where));
        }
    }
    // The table behind F1 is checked like the links: each entry must name a page that exists and
    // an anchor found on it.
    for (const HelpTopic& topic : helpTopics()) {
        const QString where = QLatin1String(topic.window) + QLatin1Char('.') + QLatin1String(topic.control);
        QVERIFY2(pages.contains(QLatin1String(topic.page)), qPrintable(where));
        // The anchor is a C string, so !*topic.anchor is true when its first character is the
        // ending NUL. An empty anchor is allowed, a null pointer is not.
        QVERIFY2(
            !*topic.anchor || anchors.value(QLatin1String(topic.page)).contains(QLatin1String(topic.anchor)),
            qPrintable(where));
    }
    // F1 on the determinant field, which takes no focus of its own, has its place too.
    QCOMPARE(helpTarget(FrmVelquor, FrmVelquor->EdtDete()).anchor, QStringLiteral("EdtDete"));
}

void TestUAjuda::everyMessageIsOnTheMessagesPage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("pt_BR") << "pt_BR";
    QTest::newRow("en_US") << "en_US";
}

void TestUAjuda::everyMessageIsOnTheMessagesPage()
{
    QFETCH(QString, locale);
    // A default-built QLocale is a copy of the current default, kept so it can be put back.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    // The page and the messages are both fetched while the row's locale is the default, so any
    // part of them that follows the locale has to agree.
    const QString page = plainText(pageHtml(QStringLiteral("mensagens")));
    // Gathers all the missing texts, so one run names every gap and not just the first.
    QStringList missing;
    for (const platform::messages::BoxMessage& message : platform::messages::all())
        if (!page.contains(message.text))
            missing << message.text;
    // Put back before the check, because a failing QVERIFY2 returns at once and would leave the
    // locale changed for later tests.
    QLocale::setDefault(before);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(" | "))));
}

void TestUAjuda::everyKeyOfEveryWindowIsListed()
{
    // Opens the help first; otherwise help() in the list below would be null.
    pressF1(FrmVelquor);
    QList<QWidget*> windows { FrmVelquor, FrmProb, FrmSobre, FrmConfig, FrmSalvar, FrmAbrir,
        FrmVelquor->FrmPassos(), FrmProb->FrmDetalhes(), FrmPraticar, help() };
    const QList<KeyEntry> keys = programKeys();
    // A key counts as listed if its entry names this window or no window at all, which means
    // everywhere. One entry may hold several keys: "X ou Y" is split and matches either, but never
    // a mere part of a name such as F1 in F12.
    const auto listed = [&](const QString& window, const QString& key) {
        return std::any_of(keys.begin(), keys.end(), [&](const KeyEntry& entry) {
            return (entry.window == window || entry.window.isEmpty())
                && entry.keys.split(QStringLiteral(" ou ")).contains(key);
        });
    };
    QStringList missing;
    for (QWidget* window : windows) {
        QStringList found;
        // findChildren() also descends into windows that have this one as parent. Comparing
        // window() leaves their buttons to their own turn in the loop.
        for (auto* button : window->findChildren<QAbstractButton*>())
            if (button->window() == window && !button->shortcut().isEmpty())
                found << button->shortcut().toString(QKeySequence::PortableText);
        // Disabled for good: the actions of the read-only preview grid.
        for (auto* action : window->findChildren<QAction*>())
            if (!action->shortcut().isEmpty() && action->isEnabled())
                found << action->shortcut().toString(QKeySequence::PortableText);
        // A window may also carry actions that are not its children, which the search above does
        // not find. A key found both ways is reported once, since duplicates are removed later.
        for (auto* action : window->actions())
            if (!action->shortcut().isEmpty() && action->isEnabled())
                found << action->shortcut().toString(QKeySequence::PortableText);
        for (auto* shortcut : window->findChildren<QShortcut*>())
            if (shortcut->parent() == window || static_cast<QWidget*>(shortcut->parent())->window() == window)
                found << shortcut->key().toString(QKeySequence::PortableText);
        // PortableText does not depend on the language, so the keys found can be compared with
        // fixed names.
        for (const QString& key : found)
            if (!listed(window->objectName(), normalisedKey(key)))
                missing << window->objectName() + QStringLiteral(": ") + key;
    }
    // A key added to a window belongs in programKeys() (ui/helptopics.cpp).
    missing.removeDuplicates();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(" | "))));
    // The other direction: each entry of the list, with its keys and their description, must be
    // readable on the keyboard page.
    const QString page = plainText(pageHtml(QStringLiteral("teclado")));
    for (const KeyEntry& entry : keys)
        QVERIFY2(page.contains(entry.keys) && page.contains(entry.what), qPrintable(entry.keys));
}

void TestUAjuda::backForwardAndTheirKeys()
{
    showHelp({ QStringLiteral("inicio"), {} });
    TFrmAjuda* window = help();
    // The Alt keys below need an active window.
    uitest::activate(window);
    // The start page is the first in the history, so there is nothing to go back to yet.
    QVERIFY(!window->BitVoltar()->isEnabled());
    // The "&" marks the accelerator: Alt+V goes back and Alt+A forward, the two keys pressed
    // further down.
    QCOMPARE(window->BitVoltar()->text(), QStringLiteral("&Voltar"));
    QCOMPARE(window->BitAvancar()->text(), QStringLiteral("&Avançar"));
    for (QToolButton* button :
        { static_cast<QToolButton*>(window->BitVoltar()), static_cast<QToolButton*>(window->BitAvancar()) })
        QVERIFY(!button->icon().pixmap(16, 16).isNull()); // its picture compiled in
    // A click on a link of the page.
    platform::PageBrowser* browser = window->TxtAjuda();
    // find() returns a cursor that selects the words it found, or a null cursor if the page lacks
    // them.
    const QTextCursor link = browser->document()->find(QStringLiteral("Os números"));
    QVERIFY(!link.isNull());
    QTextCursor inside(link);
    // Two characters into the words, so the click falls on the link itself and not on its edge.
    inside.setPosition(link.selectionStart() + 2);
    // cursorRect() is measured in the viewport, so the click goes there and not to the browser
    // widget around it.
    QTest::mouseClick(
        browser->viewport(), Qt::LeftButton, Qt::NoModifier, browser->cursorRect(inside).center());
    QCOMPARE(window->currentPage(), QStringLiteral("numeros"));
    // The contents list has to follow when a link changes the page.
    QCOMPARE(window->LstTopicos()->currentItem()->text(), helpPageTitle(QStringLiteral("numeros")));
    uitest::pressAlt(window, 'v');
    QCOMPARE(window->currentPage(), QStringLiteral("inicio"));
    QVERIFY(window->BitAvancar()->isEnabled());
    uitest::pressAlt(window, 'a');
    QCOMPARE(window->currentPage(), QStringLiteral("numeros"));
    // The contents list opens a page.
    QListWidget* list = window->LstTopicos();
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == helpPageTitle(QStringLiteral("mensagens"))) {
            // The item is clicked where it is drawn; its rectangle too is in viewport coordinates.
            const QRect place = list->visualItemRect(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
        }
    QCOMPARE(window->currentPage(), QStringLiteral("mensagens"));
}

void TestUAjuda::searchFindsOnThePageThenListsThePages()
{
    showHelp({ QStringLiteral("numeros"), {} });
    TFrmAjuda* window = help();
    QCOMPARE(window->EdtBuscar()->placeholderText(), QStringLiteral("Buscar"));
    // Accents and letter case aside.
    QVERIFY(window->pagesWith(QStringLiteral("EXPOENTE numeros")).contains(QStringLiteral("numeros")));
    // A word found on no page gives an empty list, not every page.
    QCOMPARE(window->pagesWith(QStringLiteral("xyzzy")), QStringList());
    QTest::keyClicks(window->EdtBuscar(), QStringLiteral("separador"));
    QTest::keyClick(window->EdtBuscar(), Qt::Key_Return);
    // Remembers where the first match starts. The second Return must select a later one, which
    // shows that repeating the search moves on instead of finding the same place.
    const int first = window->TxtAjuda()->textCursor().selectionStart();
    QVERIFY(window->TxtAjuda()->textCursor().hasSelection());
    QTest::keyClick(window->EdtBuscar(), Qt::Key_Return);
    QVERIFY(window->TxtAjuda()->textCursor().selectionStart() > first);
    // Without the accents a student may leave out: "numeros" finds "números" on the page.
    window->EdtBuscar()->setText(QStringLiteral("NUMEROS"));
    QTest::keyClick(window->EdtBuscar(), Qt::Key_Return);
    // The selection holds the page's own spelling, so the search ignored accents and case without
    // altering the text.
    QCOMPARE(window->TxtAjuda()->textCursor().selectedText(), QStringLiteral("números"));
    // Words not on this page: the list keeps the pages that hold them.
    window->EdtBuscar()->setText(QStringLiteral("Alt+V"));
    QTest::keyClick(window->EdtBuscar(), Qt::Key_Return);
    // Pages without a match are hidden and not removed, so the ones still shown are picked out by
    // isHidden().
    QStringList shown;
    for (int row = 0; row < window->LstTopicos()->count(); ++row)
        if (!window->LstTopicos()->item(row)->isHidden())
            shown << window->LstTopicos()->item(row)->text();
    QVERIFY(shown.contains(helpPageTitle(QStringLiteral("teclado"))));
    // The page on display is itself filtered out, because it does not hold "Alt+V".
    QVERIFY(!shown.contains(helpPageTitle(QStringLiteral("numeros"))));
    QVERIFY(!window->LblBusca()->text().isEmpty());
    // Emptying the field has to bring the whole list back without another Return.
    window->EdtBuscar()->clear();
    for (int row = 0; row < window->LstTopicos()->count(); ++row)
        QVERIFY(!window->LstTopicos()->item(row)->isHidden());
}

void TestUAjuda::tooltipsNameTheKeys()
{
    auto* det = FrmVelquor->BitDetMat();
    // The tool tip property keeps the bare sentence. The lines about keys are added by
    // hoverText(), so they must not turn up here.
    QCOMPARE(det->toolTip(), QStringLiteral("Determinante da matriz informada"));
    QCOMPARE(platform::hoverText(det),
        QStringLiteral(
            "Determinante da matriz informada\nF3: passos da eliminação\nF4: praticar\nF1: ajuda"));
    // The grid has a note of its own, of which just the closing lines about keys are fixed here.
    QVERIFY(FrmVelquor->GridMat()->hoverNote().endsWith(
        QStringLiteral("F3: passos da eliminação\nF4: praticar\nF1: ajuda")));
    QWidget* panel = uitest::control(FrmProb, "Panel1");
    // A panel in another window: its text must begin with its own tool tip and end with the line
    // about F1.
    QVERIFY(platform::hoverText(panel).endsWith(QStringLiteral("\nF1: ajuda")));
    QVERIFY(platform::hoverText(panel).startsWith(panel->toolTip()));
}

void TestUAjuda::writesNothingAnywhere()
{
    showHelp({ QStringLiteral("inicio"), {} });
    TFrmAjuda* window = help();
    // Visits every page, then searches and closes the help, so that anything it might store on the
    // way has had its chance.
    for (const HelpPage& page : helpPages()) {
        window->showPage(page.name);
        QCOMPARE(window->currentPage(), page.name);
    }
    window->EdtBuscar()->setText(QStringLiteral("matriz"));
    QTest::keyClick(window->EdtBuscar(), Qt::Key_Return);
    QVERIFY(!window->pagesWith(QStringLiteral("matriz")).isEmpty());
    window->close();
    // Lets work queued by the closing run before the folders are searched.
    QCoreApplication::processEvents();
    QStringList written;
    // The Hidden flag matters: without it, names beginning with a dot, as settings folders often
    // have, would be passed over.
    for (QDirIterator it(g_places->path(),
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
             QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        // Skips just the folders that main() made directly under the temporary directory. HOME
        // itself is passed over, while HOME/x, or a plain file placed next to HOME, counts as
        // written.
        if (!QFileInfo(path).isDir() || QFileInfo(path).path() != g_places->path())
            written << path;
    }
    QCOMPARE(written, QStringList());
}

int main(int argc, char* argv[])
{
    // Declared before the application, so it is destroyed after it, and the folders still exist
    // while the application shuts down.
    QTemporaryDir places;
    g_places = &places;
    for (const char* name : kWritablePlaces) {
        const QString path = places.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        // Access for the owner alone is what XDG_RUNTIME_DIR requires; Qt checks the permissions
        // of that folder.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // encodeName() turns the path into the bytes the file system uses. The variables have to
        // be set before QApplication, which may already look up these places.
        qputenv(name, QFile::encodeName(path));
    }
    QApplication app(argc, argv);
    TestUAjuda test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_uajuda.moc"
