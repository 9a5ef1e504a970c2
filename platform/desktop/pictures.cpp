#include "platform/desktop/pictures.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QIcon picture(const QString& path)
{
#if VELQUOR_SVG_PICTURES
    return QIcon(path + QStringLiteral(".svg"));
#else
    // <name>-<pixels>.png beside each other; QIcon chooses by size and pixel ratio.
    const QFileInfo info(path);
    const QDir folder = info.dir();
    QIcon icon;
    for (const QString& file : folder.entryList({ info.fileName() + QStringLiteral("-*.png") }, QDir::Files))
        icon.addFile(folder.filePath(file));
    return icon;
#endif
}

} // namespace platform
