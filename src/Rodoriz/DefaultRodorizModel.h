#pragma once

#include "ModelFile.h"

#include <OrvSetup/ModelConfigurationVC.h>

#include <unordered_map>

namespace Rodoriz {

/// The models a project can choose from: the chooser's rows, and the file that each stands for.
struct DefaultRodorizModel {
    using Item = OrvSetup::ModelConfigurationVC::Configuration::Item;

    OrvSetup::ModelConfigurationVC::Configuration modelConfig;
    std::unordered_map<Item, ModelFile> mapping;

    /// One row for each model at the location, titled with its path. Throws when ModelFile::modelFiles() does.
    static DefaultRodorizModel make(const std::optional<QUrl>& modelUrl,
                                    const std::optional<QString>& relativeModelPath, const OrvSetup::FileSystem& fs);
    /// The same for models found before.
    static DefaultRodorizModel make(const std::vector<ModelFile>& files,
                                    const std::optional<QString>& relativeModelPath);

    /// Nothing for a row of other choices.
    std::optional<ModelFile> file(const Item& item) const;
};

} // namespace Rodoriz
