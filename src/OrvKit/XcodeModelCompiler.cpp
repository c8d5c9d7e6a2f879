#include "XcodeModelCompiler.h"

#include <Logbook/Logger.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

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
    CompilerProcess(ModelCompiler::Completion completion, std::chrono::milliseconds timeLimit)
        : QProcess(QCoreApplication::instance())
        , _completion(std::move(completion))
    {
        QTimer::singleShot(timeLimit, this, [this, timeLimit] {
            Logbook::logbook().write(QString("The model compiler %1 was stopped after %2 seconds.")
                                         .arg(program())
                                         .arg(std::chrono::duration_cast<std::chrono::seconds>(timeLimit).count()));
            kill();
        });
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
        // In a later turn of the event loop, as the caller expects.
        if (auto* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                application, [completion = std::move(_completion), wasWritten] { completion(wasWritten); },
                Qt::QueuedConnection);
        deleteLater();
    }

    ModelCompiler::Completion _completion;
};

} // namespace

XcodeModelCompiler::XcodeModelCompiler(QUrl xcrunExecutableUrl, std::chrono::milliseconds timeLimit)
    : _xcrunExecutableUrl(std::move(xcrunExecutableUrl))
    , _timeLimit(timeLimit)
{}

void XcodeModelCompiler::compile(const ModelCompilerRequest& request, Completion completion)
{
    auto* process = new CompilerProcess(std::move(completion), _timeLimit);
    std::erase(_processes, nullptr);
    _processes.emplace_back(process);
    process->start(absolutePath(_xcrunExecutableUrl),
                   {"momc", absolutePath(request.source), absolutePath(request.destination)});
}

void XcodeModelCompiler::cancel()
{
    for (const QPointer<QProcess>& process : std::exchange(_processes, {})) {
        if (process)
            process->kill();
    }
}

} // namespace OrvKit
