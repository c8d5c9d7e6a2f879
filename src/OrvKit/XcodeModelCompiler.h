#pragma once

#include "ModelCompiler.h"

namespace OrvKit {

/// Compiles by running `<command runner> momc <source> <destination>` as a child process.
/// A process that still runs when the application ends is stopped, and reports nothing.
class XcodeModelCompiler final : public ModelCompiler {
public:
    explicit XcodeModelCompiler(QUrl xcrunExecutableUrl);

    const QUrl& xcrunExecutableUrl() const { return _xcrunExecutableUrl; }

    void compile(const ModelCompilerRequest& request, Completion completion) override;

private:
    QUrl _xcrunExecutableUrl;
};

} // namespace OrvKit
