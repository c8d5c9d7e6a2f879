/*
 * Finds out what type of file the model URL points to and either loads it at once or has it
 * compiled to a temporary file and loads that. Both ways end in loadCompiledModel(), so a compiled
 * source gets the same rewriting as a ready model. Failures travel as an exception_ptr inside the
 * result and are not thrown at the caller. The compilers used are remembered so that cancel() can
 * reach them.
 */
#include "FileBasedModel.h"

#include "NSManagedObjectModel+Rewrite.h"

#include <Logbook/Logger.h>
#include <Persistence/values/NSError.h>

#include <QDir>
#include <QUuid>

namespace OrvKit {

using Persistence::NSError;

namespace {

void logFailure(const QUrl& modelUrl, const QString& reason)
{
    Logbook::logbook().write(
        QString("The model %1 cannot be opened: %2").arg(modelUrl.toString(QUrl::PreferLocalFile), reason));
}

// The log entry names the file, while the error carries the bare message, which
// CoreDataStackProvider compares with known texts.
ModelResult loggedFailure(const QUrl& modelUrl, const QString& message)
{
    logFailure(modelUrl, message);
    return std::make_exception_ptr(FileBasedModelError(message));
}

ModelResult loadCompiledModel(const QUrl& url)
{
    try {
        return transformedManagedObjectModel(*NSManagedObjectModel::contentsOf(url));
    } catch (const NSError& error) {
        // Persistence has logged it.
        return std::make_exception_ptr(FileBasedModelError(error.message()));
    }
}

// A new UUID for each compile keeps two compiles from writing to the same file.
QUrl makeTemporaryModelUrl()
{
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return QUrl::fromLocalFile(QDir::temp().absoluteFilePath(name + ".mom"));
}

} // namespace

FileBasedModel::FileBasedModel(std::shared_ptr<FileBasedModelFileSystem> fs, QUrl url,
                               std::optional<QString> relativePath)
    : _fs(std::move(fs))
    , _url(std::move(url))
    , _relativePath(std::move(relativePath))
{}

void FileBasedModel::provideModel(Completion completion)
{
    const QUrl url = modelUrl();
    std::optional<Keel::UTType> type;
    try {
        type = _fs->typeOfItem(url);
    } catch (const Keel::ExceptionError& error) {
        logFailure(url, error.message());
        // The exception_ptr keeps the exception alive after this catch block ends.
        completion(std::current_exception());
        return;
    }

    if (type->conformsTo(Keel::UTType::coreDataCompiledModel()))
        completion(loadCompiledModel(url));
    else if (type->conformsTo(Keel::UTType::coreDataModel()))
        compile(url, std::move(completion));
    else
        completion(loggedFailure(url, "unknown file type"));
}

// With the location /work/shop and the relative path a/b.mom the result is /work/shop/a/b.mom. A
// location that already ends in a slash gets no second one.
QUrl FileBasedModel::modelUrl() const
{
    if (!_relativePath || _relativePath->isEmpty())
        return _url;

    QUrl url = _url;
    const QString location = url.path();
    url.setPath(location + (location.endsWith('/') ? "" : "/") + *_relativePath);
    return url;
}

void FileBasedModel::compile(const QUrl& source, Completion completion) const
{
    // The delegate is held weakly, so it may be unset or gone; both end like a provider that has
    // no compiler.
    const auto compiler = _modelCompilerDelegate ? _modelCompilerDelegate->modelCompiler() : nullptr;
    if (!compiler) {
        completion(loggedFailure(source, "unable to compile because compiler could not be created. is it configured?"));
        return;
    }

    const ModelCompilerRequest request{source, makeTemporaryModelUrl()};
    // Recorded before the compile starts. The list is mutable because this method is const.
    _compilers.push_back(compiler);
    // The request is copied into the callback, which needs the destination on success and the
    // source on failure. It does not capture this, so it can run after the model object is gone.
    compiler->compile(request, [request, completion = std::move(completion)](bool wasWritten) {
        completion(wasWritten ? loadCompiledModel(request.destination)
                              : loggedFailure(request.source, "failed to compile"));
    });
}

void FileBasedModel::cancel()
{
    // The list is emptied before the first cancel, so the loop runs over its own copy, whatever a
    // completion does to this object meanwhile.
    for (const auto& compiler : std::exchange(_compilers, {}))
        compiler->cancel();
}

} // namespace OrvKit
