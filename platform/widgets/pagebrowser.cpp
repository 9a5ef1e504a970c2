#include "platform/widgets/pagebrowser.h"

#include "platform/widgets/contrast.h"

#include <QEvent>
#include <QFile>
#include <QTextDocument>

#include <utility>

namespace platform {

namespace {

// qrc:/help/x.html and :/help/x.html name the same resource; nothing else is opened.
QString resourcePath(const QUrl& url)
{
    if (url.scheme() != QLatin1String("qrc"))
        return {};
    return QLatin1Char(':') + url.path();
}

} // namespace

PageBrowser::PageBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    setReadOnly(true);
    setOpenLinks(true);
    setOpenExternalLinks(false);
    followPalette();
}

void PageBrowser::setPageFilter(PageFilter filter)
{
    filter_ = std::move(filter);
}

QString PageBrowser::pageHtml(const QUrl& url) const
{
    const QString path = resourcePath(url);
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(file.readAll());
    return filter_ ? filter_(path, html) : html;
}

QVariant PageBrowser::loadResource(int type, const QUrl& relative)
{
    // A link within the pages names its page relative to the one shown.
    const QUrl name = relative.isRelative() ? source().resolved(relative) : relative;
    if (type == QTextDocument::HtmlResource) {
        const QString html = pageHtml(name);
        return html.isEmpty() ? QVariant() : QVariant(html);
    }
    const QString path = resourcePath(name);
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void PageBrowser::changeEvent(QEvent* event)
{
    QTextBrowser::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        followPalette();
}

// The pages carry no colours of their own: text, background and links are the theme's, and
// a link colour that does not stand out from the background gives way to black or white.
void PageBrowser::followPalette()
{
    const QPalette p = palette();
    const QColor base = p.color(QPalette::Base);
    const QColor text = readableInk(base, p.color(QPalette::Text));
    const QColor link = readableInk(base, p.color(QPalette::Link));
    document()->setDefaultStyleSheet(
        QStringLiteral("a { color: %1; } h1, h2, h3 { color: %2; } code { font-family: monospace; } "
                       "dd { margin-bottom: 6px; }")
            .arg(link.name(), text.name()));
    // The style sheet applies as a page is read: the page shown is read again.
    if (!source().isEmpty())
        reload();
}

} // namespace platform
