#pragma once

#include "ModelCompiler.h"

#include <QPointer>
#include <QProcess>

#include <chrono>

namespace OrvKit {

/// Compiles by running `<command runner> momc <source> <destination>` as a child process.
/// A process that still runs after the time limit is stopped, and reports that nothing was written. One that still
/// runs when the application ends is stopped, and reports nothing.
class XcodeModelCompiler final : public ModelCompiler {
public:
    static constexpr std::chrono::milliseconds defaultTimeLimit = std::chrono::minutes(5);

    explicit XcodeModelCompiler(QUrl xcrunExecutableUrl, std::chrono::milliseconds timeLimit = defaultTimeLimit);

    const QUrl& xcrunExecutableUrl() const { return _xcrunExecutableUrl; }

    void compile(const ModelCompilerRequest& request, Completion completion) override;
    void cancel() override;

private:
    QUrl _xcrunExecutableUrl;
    std::chrono::milliseconds _timeLimit;
    std::vector<QPointer<QProcess>> _processes;
};

} // namespace OrvKit
