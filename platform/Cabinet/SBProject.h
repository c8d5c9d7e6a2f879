#pragma once

#include "SBColumnLayout.h"

namespace Cabinet {

/// A project: its name, where its model and its store are, and its column layouts.
class SBProject : public Record {
public:
    using Record::Record;

    std::optional<QUuid> id() const { return value<QUuid>("id"); }
    void setId(const std::optional<QUuid>& id) { setValue(id, "id"); }

    std::optional<QString> title() const { return value<QString>("title"); }
    void setTitle(const std::optional<QString>& title) { setValue(title, "title"); }

    std::optional<QUrl> modelUrl() const { return value<QUrl>("modelUrl"); }
    void setModelUrl(const std::optional<QUrl>& url) { setValue(url, "modelUrl"); }

    /// Nothing when modelUrl() is itself the model.
    std::optional<QString> relativeModelPath() const { return value<QString>("relativeModelPath"); }
    void setRelativeModelPath(const std::optional<QString>& path) { setValue(path, "relativeModelPath"); }

    std::optional<QUrl> storeUrl() const { return value<QUrl>("storeUrl"); }
    void setStoreUrl(const std::optional<QUrl>& url) { setValue(url, "storeUrl"); }

    std::vector<SBColumnLayout> columnLayouts() const { return members<SBColumnLayout>("columnLayouts"); }
    void addColumnLayout(const SBColumnLayout& layout) { appendMember(layout, "columnLayouts"); }
};

} // namespace Cabinet
