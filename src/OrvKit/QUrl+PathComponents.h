#pragma once

#include <QStringList>
#include <QUrl>

namespace OrvKit {

/// The names in the URL's path. A leading slash is a component of its own.
inline QStringList pathComponents(const QUrl& url)
{
    const QString path = url.path();
    QStringList components = path.split('/', Qt::SkipEmptyParts);
    if (path.startsWith('/'))
        components.prepend("/");
    return components;
}

} // namespace OrvKit
