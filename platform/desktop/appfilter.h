#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>

namespace platform {

// Installs a `Filter` (a QObject with an eventFilter) on the application, once per application
// object, found again by `name`: a test may create a second application, and a pointer kept
// from an earlier one would dangle once that application is gone.
template <class Filter> void installOncePerApplication(QCoreApplication& app, const char* name)
{
    const QString objectName = QString::fromLatin1(name);
    if (app.findChild<QObject*>(objectName, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new Filter(&app);
    filter->setObjectName(objectName);
    app.installEventFilter(filter);
}

} // namespace platform
