#include "PathControl.h"

#include "PlainText.h"

#include <Keel/Callback.h>

namespace Loom {
namespace {

constexpr qsizetype longestTrail = 3;

QString trail(const QUrl& url)
{
    const QStringList components = url.path().split(u'/', Qt::SkipEmptyParts);
    return components.last(std::min(components.size(), longestTrail)).join("  ›  ");
}

} // namespace

PathControl::PathControl()
{
    onAction = [this] { chooseFile(); };
    setTitleAlignment(Qt::AlignLeft);
    setElideMode(Qt::ElideLeft);
    setPlaceholder("Choose…");
}

void PathControl::setUrl(std::optional<QUrl> url)
{
    _url = std::move(url);
    setTitle(_url ? trail(*_url) : _placeholder);
    setTitleColor(_url ? Colors::label() : Colors::secondaryLabel());
    setIcon((_url ? Symbol("doc") : Symbol("folder")).icon(Colors::secondaryLabel()));
    setToolTip(_url ? plainToolTip(_url->toDisplayString(QUrl::PreferLocalFile)) : QString());
}

void PathControl::setPlaceholder(const QString& placeholder)
{
    _placeholder = placeholder;
    setUrl(_url);
}

void PathControl::chooseFile()
{
    OpenPanel panel = openPanel;
    panel.location = _url.value_or(panel.location);
    panel.beginSheetModal(this, [this](const std::optional<QUrl>& file) {
        if (!file)
            return;
        setUrl(file);
        Keel::notify(onUrl, *file);
    });
}

} // namespace Loom
