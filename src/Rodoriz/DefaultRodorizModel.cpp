#include "DefaultRodorizModel.h"

namespace Rodoriz {

DefaultRodorizModel DefaultRodorizModel::make(const std::optional<QUrl>& modelUrl,
                                              const std::optional<QString>& relativeModelPath,
                                              const OrvSetup::FileSystem& fs)
{
    return make(ModelFile::modelFiles(modelUrl, fs), relativeModelPath);
}

DefaultRodorizModel DefaultRodorizModel::make(const std::vector<ModelFile>& files,
                                              const std::optional<QString>& relativeModelPath)
{
    DefaultRodorizModel model;
    auto& [items, selectedIndex] = model.modelConfig;
    for (const ModelFile& file : files) {
        // A location that is itself the model is the only choice, whatever path was chosen below an earlier one.
        if (!file.relativePath || file.relativePath == relativeModelPath)
            selectedIndex = static_cast<int>(items.size());
        items.push_back({file.fileUrl().toLocalFile()});
        model.mapping.emplace(items.back(), file);
    }
    // Before any choice, the only model is the one. A choice that is not among the rows is kept.
    if (!selectedIndex && !relativeModelPath && items.size() == 1)
        selectedIndex = 0;
    return model;
}

std::optional<ModelFile> DefaultRodorizModel::file(const Item& item) const
{
    const auto found = mapping.find(item);
    return found == mapping.end() ? std::nullopt : std::optional(found->second);
}

} // namespace Rodoriz
