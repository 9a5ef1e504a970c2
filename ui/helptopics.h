#pragma once

// The help's tables, data only: its pages and their titles, what it shows for each window (its
// page, and in the main window the part of the page about the field that has the focus), and
// the program's keys, one list for the keys page and the tooltips that name them. The window
// set owns the help window (ui/windowset.h: showHelp, openHelp).

#include <QList>
#include <QString>

class QWidget;

// A page of the help (qrc:/help/<page>.html) and a place on it.
struct HelpTarget {
    QString page;
    QString anchor; // empty: the top of the page
};

// The pages in the order of the contents list, with their titles.
struct HelpPage {
    QString name;
    QString title;
};
QList<HelpPage> helpPages();
QString helpPageTitle(const QString& name); // empty for a page not in the list

// One row per window objectName, and per control of a window with a place of its own:
// { window, control (empty for the window itself), page, anchor }. A window added to the
// program gets its page with one row here and one page in resources/help/.
struct HelpTopic {
    const char* window;
    const char* control;
    const char* page;
    const char* anchor;
};
QList<HelpTopic> helpTopics();

// Where F1 in `window` leads, with `focus` the widget that has the focus there: the row of the
// focused control or of one of its parents, else the window's row, else the row of the window
// it was opened from; a message box leads to the messages page, anything else to the first page.
HelpTarget helpTarget(const QWidget* window, const QWidget* focus);

// A key of the program: `keys` as the keys page shows them (alternatives joined by " ou "),
// `window` the objectName of the window they work in (empty: every window), `what` they do, and
// `hint` a short name for the tooltips that point to them (empty: none).
struct KeyEntry {
    QString window;
    QString keys;
    QString what;
    QString hint;
};
QList<KeyEntry> programKeys();

// The tooltip lines that name the keys of what the main window leads to ("F3: passos da
// eliminação", …, "F1: ajuda"), one per line; keyHelpLine() is the last of them alone.
QString keyHintLines();
QString keyHelpLine();

// The keys page's tables, generated from programKeys(), one per window.
QString keysTableHtml();
