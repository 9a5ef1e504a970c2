/*
 * A text browser shows the pages, steered by a contents list, history buttons and a search box.
 * The handlers only ask the browser to move; its signals then lead to pageShown, which brings the
 * list's selection into line. A search first steps through the matches on the current page and,
 * when there are none, narrows the contents list to the pages holding all the words. Both kinds of
 * search compare folded text. Rows are hidden rather than removed, and each carries its page's
 * name under Qt::UserRole.
 */
#include "ui/UAjuda.h"

#include "platform/desktop/helpkey.h"
#include "platform/desktop/placement.h"
#include "platform/widgets/pagebrowser.h"
#include "platform/widgets/speedbutton.h"
#include "ui/helptopics.h"
#include "ui_UAjuda.h"

#include <QFont>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace {

const QString kPagePrefix = QStringLiteral("qrc:/help/");
// The marker in the keyboard page's HTML that the page filter replaces with the table of keys.
const QString kKeysPlace = QStringLiteral("<!-- teclas -->");

// For "teclado" and no anchor this gives qrc:/help/teclado.html. The fragment is set only when
// there is one, since an empty but non-null string would leave a bare "#" on the URL, and showPage
// compares whole URLs.
QUrl pageUrl(const QString& page, const QString& anchor)
{
    QUrl url(kPagePrefix + page + QStringLiteral(".html"));
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

// Lower case without accents: "Números" and "numeros" find each other.
QString folded(const QString& text)
{
    // Form D splits an accented letter into its base and a combining mark: "ú" becomes "u" plus
    // U+0301, and the loop below drops the mark.
    const QString decomposed = text.toLower().normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out;
}

// The first place at or after `from` where `words` stands on the page, letter case and accents
// aside ("numeros" finds "números"); a null cursor when there is none. The page's plain text
// has one character per document position.
QTextCursor findFolded(QTextDocument* document, const QString& words, int from)
{
    const QString plain = document->toPlainText();
    // text and origin grow in step, one origin entry per folded character, so a match in text can
    // be traced back to the document even where folding changed the length.
    QString text;
    QList<int> origin; // the position each folded character comes from
    text.reserve(plain.size());
    origin.reserve(plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar c = plain.at(i);
        // ASCII carries no accents and is only lowered. A character that folds to nothing, such as
        // a lone combining mark, adds no entry; one that folds to several repeats its position for
        // each.
        const QString one = c.unicode() < 0x80 ? QString(c.toLower()) : folded(QString(c));
        text += one;
        for (qsizetype k = 0; k < one.size(); ++k)
            origin << int(i);
    }
    const QString wanted = folded(words);
    // origin is in ascending order, so a binary search turns the document position into an index
    // in text. When `from` lies beyond the last entry, start is the end of text and nothing is
    // found.
    const auto start = std::lower_bound(origin.begin(), origin.end(), from) - origin.begin();
    const qsizetype at = wanted.isEmpty() ? -1 : text.indexOf(wanted, start);
    if (at < 0)
        return {};
    QTextCursor found(document);
    found.setPosition(origin.at(at));
    // The end is one past the position of the last matched character. Where folding kept the
    // length, a 3-letter match at index 4 selects from position 4 to 7.
    found.setPosition(origin.at(at + wanted.size() - 1) + 1, QTextCursor::KeepAnchor);
    return found;
}

} // namespace

TFrmAjuda::TFrmAjuda(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TFrmAjuda>())
{
    ui->setupUi(this);
    // A window of its own, resizable, that leaves the program when the main window closes.
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_QuitOnClose, false);
    platform::stayUsableAboveModals(this);
    // Pages are read, not laid out to the pixel: a regular sans serif of 10 points, larger than
    // the windows' narrow 8-point font.
    QFont reading = ui->TxtAjuda->font();
    reading.setFamilies({ QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
        QStringLiteral("Segoe UI"), QStringLiteral("Arial") });
    reading.setStyleHint(QFont::SansSerif);
    reading.setPointSize(10);
    ui->TxtAjuda->setFont(reading);
    // The browser already has its own copy of the font at 10 points, so this change reaches only
    // the contents list.
    reading.setPointSize(9);
    ui->LstTopicos->setFont(reading);
    // Only the pane at index 1 has a stretch factor, so it takes the extra width when the window
    // grows; the sizes below are the starting split.
    ui->Divisao->setStretchFactor(1, 1);
    ui->Divisao->setSizes({ 190, 560 });

    // The test is on the end of the path, so only the keyboard page gets the table of keys; other
    // pages pass through unchanged.
    ui->TxtAjuda->setPageFilter([](const QString& path, const QString& html) {
        return path.endsWith(QLatin1String("/teclado.html"))
            ? QString(html).replace(kKeysPlace, keysTableHtml())
            : html;
    });
    listAllPages();

    connect(ui->BitVoltar, &QToolButton::clicked, this, &TFrmAjuda::BitVoltarClick);
    connect(ui->BitAvancar, &QToolButton::clicked, this, &TFrmAjuda::BitAvancarClick);
    connect(ui->TxtAjuda, &QTextBrowser::backwardAvailable, ui->BitVoltar, &QWidget::setEnabled);
    connect(ui->TxtAjuda, &QTextBrowser::forwardAvailable, ui->BitAvancar, &QWidget::setEnabled);
    // One move can raise both signals. pageShown only sets the selection, so running it twice
    // gives the same result.
    connect(ui->TxtAjuda, &QTextBrowser::sourceChanged, this, &TFrmAjuda::pageShown);
    connect(ui->TxtAjuda, &QTextBrowser::historyChanged, this, &TFrmAjuda::pageShown);
    connect(ui->EdtBuscar, &QLineEdit::returnPressed, this, &TFrmAjuda::EdtBuscarReturn);
    // Emptying the search box restores the full list at once, without waiting for Return.
    connect(ui->EdtBuscar, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            listAllPages();
    });
    // Activation covers the keyboard, clicking the mouse. Where one gesture raises both, the
    // second call finds the page already shown.
    connect(ui->LstTopicos, &QListWidget::itemActivated, this, &TFrmAjuda::LstTopicosClick);
    connect(ui->LstTopicos, &QListWidget::itemClicked, this, &TFrmAjuda::LstTopicosClick);
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    // There is no history yet; from the first move on, the browser's two signals above switch the
    // buttons.
    ui->BitVoltar->setEnabled(false);
    ui->BitAvancar->setEnabled(false);

    platform::centreOnScreen(this);
}

TFrmAjuda::~TFrmAjuda() = default;

platform::PageBrowser* TFrmAjuda::TxtAjuda() const
{
    return ui->TxtAjuda;
}
platform::SpeedButton* TFrmAjuda::BitVoltar() const
{
    return ui->BitVoltar;
}
platform::SpeedButton* TFrmAjuda::BitAvancar() const
{
    return ui->BitAvancar;
}
QLineEdit* TFrmAjuda::EdtBuscar() const
{
    return ui->EdtBuscar;
}
QListWidget* TFrmAjuda::LstTopicos() const
{
    return ui->LstTopicos;
}
QLabel* TFrmAjuda::LblBusca() const
{
    return ui->LblBusca;
}

// A name without a title falls back to "inicio". When the URL is already the source, it is not set
// again, and the page scrolls only if an anchor was given.
void TFrmAjuda::showPage(const QString& page, const QString& anchor)
{
    const QUrl url = pageUrl(helpPageTitle(page).isEmpty() ? QStringLiteral("inicio") : page, anchor);
    if (ui->TxtAjuda->source() != url)
        ui->TxtAjuda->setSource(url);
    else if (!anchor.isEmpty())
        ui->TxtAjuda->scrollToAnchor(anchor);
}

QString TFrmAjuda::currentPage() const
{
    // The last path segment, "teclado.html", loses 5 characters and becomes "teclado"; a fragment
    // is not part of path(). Before the first page is set, the result is empty.
    QString name = ui->TxtAjuda->source().path().section(QLatin1Char('/'), -1);
    name.chop(5); // ".html"
    return name;
}

QString TFrmAjuda::currentAnchor() const
{
    return ui->TxtAjuda->source().fragment();
}

QStringList TFrmAjuda::pagesWith(const QString& words) const
{
    const QList<HelpPage> pages = helpPages();
    // Filled once, in the order of helpPages(): the loop below uses the same index for both lists,
    // so that order must not change during the run. The text is taken from a parsed document, so
    // tags are not searched.
    if (pageTexts_.isEmpty()) {
        QTextDocument document;
        for (const HelpPage& page : pages) {
            document.setHtml(ui->TxtAjuda->pageHtml(pageUrl(page.name, {})));
            pageTexts_ << folded(document.toPlainText());
        }
    }
    // Each word is looked for separately, in any order and also inside longer words. Blank input
    // returns early because all_of over no words is true and would list every page.
    const QStringList wanted = folded(words).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList found;
    if (wanted.isEmpty())
        return found;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QString& text = pageTexts_.at(i);
        if (std::all_of(wanted.begin(), wanted.end(), [&](const QString& w) { return text.contains(w); }))
            found << pages.at(i).name;
    }
    return found;
}

void TFrmAjuda::BitVoltarClick()
{
    ui->TxtAjuda->backward();
}

void TFrmAjuda::BitAvancarClick()
{
    ui->TxtAjuda->forward();
}

void TFrmAjuda::EdtBuscarReturn()
{
    const QString words = ui->EdtBuscar->text().simplified();
    if (words.isEmpty()) {
        listAllPages();
        return;
    }
    // The next match on this page, from the top again after the last one.
    QTextDocument* page = ui->TxtAjuda->document();
    // Each match becomes the selection, so the next Return resumes at its end. A lone match at 10
    // to 15 is found again: nothing from 15 on, then the search from 0 reaches it.
    QTextCursor found = findFolded(page, words, ui->TxtAjuda->textCursor().selectionEnd());
    if (found.isNull())
        found = findFolded(page, words, 0);
    if (!found.isNull()) {
        ui->TxtAjuda->setTextCursor(found);
        ui->TxtAjuda->ensureCursorVisible();
        ui->LblBusca->clear();
        return;
    }
    // Not on this page: the contents list shows only the pages that hold the words.
    const QStringList pages = pagesWith(words);
    // The flag is set both ways, so rows hidden by the previous search come back if they match
    // this one.
    for (int row = 0; row < ui->LstTopicos->count(); ++row) {
        QListWidgetItem* item = ui->LstTopicos->item(row);
        item->setHidden(!pages.contains(item->data(Qt::UserRole).toString()));
    }
    // The current page can be in the list although nothing was found on it: findFolded wants the
    // words together as typed, pagesWith takes them one by one.
    ui->LblBusca->setText(pages.isEmpty() ? QStringLiteral("Nenhuma página contém \"%1\".").arg(words)
            : pages.contains(currentPage())
            ? QStringLiteral(
                "\"%1\" não aparece junto nesta página; as páginas da lista têm todas as palavras.")
                  .arg(words)
            : QStringLiteral("\"%1\" não está nesta página; está nas páginas da lista.").arg(words));
}

void TFrmAjuda::LstTopicosClick()
{
    // With no current row there is nothing to open.
    if (QListWidgetItem* item = ui->LstTopicos->currentItem())
        showPage(item->data(Qt::UserRole).toString());
}

void TFrmAjuda::pageShown()
{
    const QString page = currentPage();
    for (int row = 0; row < ui->LstTopicos->count(); ++row) {
        QListWidgetItem* item = ui->LstTopicos->item(row);
        if (item->data(Qt::UserRole).toString() == page) {
            // Keeps the list from reporting a selection that was made from code, not by the user.
            const QSignalBlocker quiet(ui->LstTopicos);
            ui->LstTopicos->setCurrentItem(item);
        }
    }
}

void TFrmAjuda::listAllPages()
{
    // The items are made once and belong to the list widget; later calls only unhide them and
    // clear the message.
    if (ui->LstTopicos->count() == 0) {
        for (const HelpPage& page : helpPages()) {
            auto* item = new QListWidgetItem(page.title, ui->LstTopicos);
            item->setData(Qt::UserRole, page.name);
        }
    }
    for (int row = 0; row < ui->LstTopicos->count(); ++row)
        ui->LstTopicos->item(row)->setHidden(false);
    ui->LblBusca->clear();
}
