#include "XcodeModelCompiler.h"

#include <Keel/Callback.h>
#include <Logbook/Logger.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace OrvKit {

namespace {

/// A relative path could begin with a dash and be read as an option, or be looked up in PATH.
QString absolutePath(const QUrl& url)
{
    return QFileInfo(url.toLocalFile()).absoluteFilePath();
}

/// One run of the compiler. It belongs to the application until it has reported.
class CompilerProcess final : public QProcess {
public:
    explicit CompilerProcess(ModelCompiler::Completion completion)
        : QProcess(QCoreApplication::instance())
        , _completion(std::move(completion))
    {
        setProcessChannelMode(ForwardedChannels);
        setInputChannelMode(ForwardedInputChannel);
        connect(this, &QProcess::errorOccurred, this, [this](ProcessError error) {
            // Every other error is followed by `finished`.
            if (error != FailedToStart)
                return;
            Logbook::logbook().write(QString("The model compiler %1 cannot be run: %2").arg(program(), errorString()));
            report(false);
        });
        connect(this, &QProcess::finished, this,
                [this](int status, ExitStatus reason) { report(status == 0 && reason == NormalExit); });
    }

    ~CompilerProcess() override
    {
        if (state() == NotRunning)
            return;
        disconnect();
        kill();
        waitForFinished();
    }

private:
    void report(bool wasWritten)
    {
        Keel::later([completion = std::move(_completion), wasWritten] { completion(wasWritten); });
        deleteLater();
    }

    ModelCompiler::Completion _completion;
};

} // namespace

XcodeModelCompiler::XcodeModelCompiler(QUrl xcrunExecutableUrl)
    : _xcrunExecutableUrl(std::move(xcrunExecutableUrl))
{}

void XcodeModelCompiler::compile(const ModelCompilerRequest& request, Completion completion)
{
    auto* process = new CompilerProcess(std::move(completion));
    process->start(absolutePath(_xcrunExecutableUrl),
                   {"momc", absolutePath(request.source), absolutePath(request.destination)});
}

} // namespace OrvKit
