/*
 * Turns a project record into the contents of the setup screen and into the reason why the project
 * cannot be opened. modelChoices searches the model location, through a given file system or the
 * shared cache, and its result feeds both projectVCConfiguration and reasonItCannotOpen. A search
 * that fails with an ExceptionError gives empty choices, so callers see a project without model
 * versions instead of an exception.
 */
#include "SBProject+Setup.h"

#include <Keel/ExceptionError.h>
#include <Loom/Symbol.h>

#include <QFileInfo>

namespace Rodoriz {

namespace {

QIcon iconOfItem(const QString& path)
{
    // Looks at the real disk, even when the caller searched for models through another
    // OrvSetup::FileSystem.
    const QFileInfo item(path);
    if (!item.exists())
        return {};
    return (item.isDir() ? Loom::Symbol("folder") : Loom::Symbol("doc")).icon();
}

std::vector<OrvSetup::StoreItem> storeItems(const std::optional<QUrl>& storeUrl)
{
    if (!storeUrl)
        return {};
    std::vector<OrvSetup::StoreItem> items{{"/", iconOfItem("/")}};
    QString path;
    // The path grows with the components, so that each gets the icon of its own place. For
    // /data/shop.sqlite the items are "/", "data" with the icon of /data, and "shop.sqlite" with
    // the icon of the whole path.
    for (const QString& component : storeUrl->toLocalFile().split('/', Qt::SkipEmptyParts)) {
        path += '/' + component;
        items.push_back({component, iconOfItem(path)});
    }
    return items;
}

/// The folder that holds the store, or else the model, which may be a folder itself.
std::optional<QUrl> fileFolder(const Cabinet::SBProject& project)
{
    // The model counts only when there is no store at all; a store that is not a local file gives
    // no folder. For /data/shop.sqlite the result is /data.
    const auto file = project.storeUrl() ? project.storeUrl() : project.modelUrl();
    if (!file || !file->isLocalFile())
        return std::nullopt;
    return QUrl::fromLocalFile(QFileInfo(file->toLocalFile()).absolutePath());
}

/// “A”, “A” and “B”, “A”, “B” and “C”.
QString quotedList(QStringList names)
{
    for (QString& name : names)
        name = "“" + name + "”";
    // Needs at least one name. The caller has returned already when there are no rows.
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(", ") + " and " + last;
}

} // namespace

std::optional<QString> reasonItCannotOpen(const Cabinet::SBProject& project, const DefaultRodorizModel& choices)
{
    // The checks run from the model to the store and the first that fails gives the answer. The
    // later ones rely on this one, as they read the model URL.
    if (!project.modelUrl())
        return "No model has been added to the project.\n"
               "Drop one on the model list, or choose one with “Choose Model…”.";
    const auto& rows = choices.modelConfig.items;
    if (rows.empty())
        return "There is no model at “" + project.modelUrl()->toString(QUrl::PreferLocalFile) + "”.";
    if (!choices.modelConfig.indexOfSelectedItem) {
        QStringList versions;
        // A version without a relative path is listed by its row title.
        for (const auto& row : rows)
            versions.append(choices.file(row).value().relativePath.value_or(row.title));
        return "No version of the model has been chosen.\nThe model location holds " + quotedList(versions)
               + ".\nChoose the one that the store was written with.";
    }
    if (!project.storeUrl())
        return "No store has been chosen for the project.";
    return std::nullopt;
}

DefaultRodorizModel modelChoices(const Cabinet::SBProject& project, const OrvSetup::FileSystem& fs)
{
    try {
        return DefaultRodorizModel::make(project.modelUrl(), project.relativeModelPath(), fs);
    } catch (const Keel::ExceptionError&) {
        // With no rows, reasonItCannotOpen reports that there is no model at the location.
        return {};
    }
}

DefaultRodorizModel modelChoices(const Cabinet::SBProject& project, ModelFileCache::Listing listing)
{
    // The cache takes the URL itself, not an optional, so a project without a model has to be
    // handled before the call.
    if (!project.modelUrl())
        return {};
    try {
        return DefaultRodorizModel::make(ModelFileCache::shared().modelFiles(*project.modelUrl(), listing),
                                         project.relativeModelPath());
    } catch (const Keel::ExceptionError&) {
        return {};
    }
}

OrvSetup::OrvSetupVC::Configuration projectVCConfiguration(const Cabinet::SBProject& project,
                                                           const OrvSetup::FileSystem& fs)
{
    return projectVCConfiguration(project, modelChoices(project, fs));
}

OrvSetup::OrvSetupVC::Configuration projectVCConfiguration(const Cabinet::SBProject& project,
                                                           const DefaultRodorizModel& choices)
{
    return {choices.modelConfig.items, choices.modelConfig.indexOfSelectedItem, storeItems(project.storeUrl()),
            fileFolder(project)};
}

} // namespace Rodoriz
